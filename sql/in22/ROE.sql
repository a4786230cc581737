CREATE OR ALTER PROCEDURE ROE (
    TIPO VARCHAR(2),
    SUBFUNCAO VARCHAR(4),
    INICIO DATE,
    FIM DATE)
RETURNS (
    PROGRAMA VARCHAR(4),
    PROJATIV VARCHAR(4),
    CATEC VARCHAR(12),
    EMPMES NUMERIC(14,2),
    EMPANO NUMERIC(14,2),
    LIQMES NUMERIC(14,2),
    LIQANO NUMERIC(14,2),
    PAGOMES NUMERIC(14,2),
    PAGOANO NUMERIC(14,2),
    CONTA VARCHAR(16),
    DTPAG DATE)
AS
DECLARE VARIABLE V_ANO_INICIO DATE;
BEGIN
    V_ANO_INICIO = INICIO - EXTRACT(YEARDAY FROM INICIO);
    -- Allotments of the expense type, or of the sub-function when one is given. Reservation
    -- commitments ('RD') hold appropriation without spending it: the committed values leave
    -- them out as they stand at the end of the period. Groups without a programme, action or
    -- nature (the payables of earlier years) are keyed by the placeholders, in the
    -- corrections and the payments too.
    FOR SELECT N.PROGRAMA, N.PROJATIV, N.CATEC,
               N.EMPMES - COALESCE(R.RD_MES, 0), N.EMPANO - COALESCE(R.RD_ANO, 0),
               N.LIQMES, N.LIQANO, N.PAGOMES, N.PAGOANO
        FROM (SELECT COALESCE(D.PROGRAMA, '9999') AS PROGRAMA,
                     COALESCE(D.PROJATIV, '9999') AS PROJATIV,
                     COALESCE(D.CATEC, 'EXTRA') AS CATEC,
                     SUM(S.EMPMES) AS EMPMES, SUM(S.EMPATUAL) AS EMPANO,
                     SUM(S.LIQMES) AS LIQMES, SUM(S.LIQATUAL) AS LIQANO,
                     SUM(S.PAGOMES) AS PAGOMES, SUM(S.PAGOATUAL) AS PAGOANO
              FROM DESPESA_NIVEL(:INICIO, :FIM) S
              INNER JOIN DESDIS D ON D.FICHA = S.FICHA
              WHERE (D.EXTRA = 'N' OR D.BALCO LIKE '3211%')
                AND (D.TIPO = :TIPO OR D.SUBFUNCAO = :SUBFUNCAO)
                AND EXISTS (SELECT 1 FROM VINCODIGO L
                            WHERE L.VINGRUPO = D.VINGRUPO AND L.VINCODIGO = D.VINCODIGO)
              GROUP BY 1, 2, 3
              HAVING SUM(S.EMPATUAL) <> 0 OR SUM(S.LIQATUAL) <> 0
                  OR SUM(S.PAGOATUAL) <> 0) N
        LEFT JOIN (SELECT COALESCE(D.PROGRAMA, '9999') AS PROGRAMA,
                          COALESCE(D.PROJATIV, '9999') AS PROJATIV,
                          COALESCE(D.CATEC, 'EXTRA') AS CATEC,
                          SUM(IIF(C.DATAE >= :INICIO, C.VADEM, 0)) AS RD_MES,
                          SUM(C.VADEM) AS RD_ANO
                   FROM CALCULA_SITUACAO(:FIM) C
                   INNER JOIN DESDIS D ON D.FICHA = C.FICHA
                   WHERE C.TPEM = 'RD' AND C.DATAE BETWEEN :V_ANO_INICIO AND :FIM
                     AND (D.EXTRA = 'N' OR D.BALCO LIKE '3211%')
                     AND (D.TIPO = :TIPO OR D.SUBFUNCAO = :SUBFUNCAO)
                     AND EXISTS (SELECT 1 FROM VINCODIGO L
                                 WHERE L.VINGRUPO = D.VINGRUPO AND L.VINCODIGO = D.VINCODIGO)
                   GROUP BY 1, 2, 3) R
            ON R.PROGRAMA = N.PROGRAMA AND R.PROJATIV = N.PROJATIV AND R.CATEC = N.CATEC
        ORDER BY N.PROGRAMA, N.PROJATIV, N.CATEC
        INTO :PROGRAMA, :PROJATIV, :CATEC, :EMPMES, :EMPANO, :LIQMES, :LIQANO, :PAGOMES, :PAGOANO
    DO
    BEGIN
        CONTA = NULL;
        DTPAG = NULL;
        SUSPEND;
        -- Then what the group paid in the period, per bank account and day.
        EMPMES = NULL;
        EMPANO = NULL;
        LIQMES = NULL;
        LIQANO = NULL;
        PAGOANO = NULL;
        FOR SELECT B.CONTAC, P.DTLAN, SUM(P.VALOR)
            FROM RATEIO_PAGAMENTO P
            INNER JOIN DESPES E ON E.PKEMP = P.PKEMP
            INNER JOIN DESDIS D ON D.FICHA = E.FICHA
            LEFT JOIN DESCON B ON B.CONTA = P.CONTA
            WHERE P.DTLAN BETWEEN :INICIO AND :FIM
              AND (D.EXTRA = 'N' OR D.BALCO LIKE '3211%')
              AND (D.TIPO = :TIPO OR D.SUBFUNCAO = :SUBFUNCAO)
              AND EXISTS (SELECT 1 FROM VINCODIGO L
                          WHERE L.VINGRUPO = D.VINGRUPO AND L.VINCODIGO = D.VINCODIGO)
              AND COALESCE(D.PROGRAMA, '9999') = :PROGRAMA
              AND COALESCE(D.PROJATIV, '9999') = :PROJATIV
              AND COALESCE(D.CATEC, 'EXTRA') = :CATEC
            GROUP BY P.DTLAN, B.CONTAC
            ORDER BY P.DTLAN, B.CONTAC
            INTO :CONTA, :DTPAG, :PAGOMES
        DO
            SUSPEND;
    END
END ^
