CREATE OR ALTER PROCEDURE ROS (
    INICIO DATE,
    FIM DATE)
RETURNS (
    CFPRO VARCHAR(21),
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
    -- Health allotments by functional code and nature; the payables of earlier years
    -- gather under the nature 'EXTRA' of their code, in the corrections and the payments too.
    -- Reservation commitments ('RD') leave the committed values as they stand at the end of
    -- the period.
    FOR SELECT N.CFPRO, N.CATEC,
               N.EMPMES - COALESCE(R.RD_MES, 0), N.EMPANO - COALESCE(R.RD_ANO, 0),
               N.LIQMES, N.LIQANO, N.PAGOMES, N.PAGOANO
        FROM (SELECT D.CFPRO,
                     IIF(D.BALCO LIKE '3211%', 'EXTRA', D.CATEC) AS CATEC,
                     SUM(S.EMPMES) AS EMPMES, SUM(S.EMPATUAL) AS EMPANO,
                     SUM(S.LIQMES) AS LIQMES, SUM(S.LIQATUAL) AS LIQANO,
                     SUM(S.PAGOMES) AS PAGOMES, SUM(S.PAGOATUAL) AS PAGOANO
              FROM DESPESA_NIVEL(:INICIO, :FIM) S
              INNER JOIN DESDIS D ON D.FICHA = S.FICHA
              WHERE (D.EXTRA = 'N' OR D.BALCO LIKE '3211%')
                AND D.FUNCAO = '10' AND D.TIPO = 'SD'
              GROUP BY 1, 2
              HAVING SUM(S.EMPATUAL) <> 0 OR SUM(S.LIQATUAL) <> 0
                  OR SUM(S.PAGOATUAL) <> 0) N
        LEFT JOIN (SELECT D.CFPRO,
                          IIF(D.BALCO LIKE '3211%', 'EXTRA', D.CATEC) AS CATEC,
                          SUM(IIF(C.DATAE >= :INICIO, C.VADEM, 0)) AS RD_MES,
                          SUM(C.VADEM) AS RD_ANO
                   FROM CALCULA_SITUACAO(:FIM) C
                   INNER JOIN DESDIS D ON D.FICHA = C.FICHA
                   WHERE C.TPEM = 'RD' AND C.DATAE BETWEEN :V_ANO_INICIO AND :FIM
                     AND (D.EXTRA = 'N' OR D.BALCO LIKE '3211%')
                     AND D.FUNCAO = '10' AND D.TIPO = 'SD'
                   GROUP BY 1, 2) R
            ON R.CFPRO IS NOT DISTINCT FROM N.CFPRO AND R.CATEC IS NOT DISTINCT FROM N.CATEC
        ORDER BY N.CFPRO, N.CATEC
        INTO :CFPRO, :CATEC, :EMPMES, :EMPANO, :LIQMES, :LIQANO, :PAGOMES, :PAGOANO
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
              AND D.TIPO = 'SD'
              AND D.CFPRO IS NOT DISTINCT FROM :CFPRO
              AND IIF(D.BALCO LIKE '3211%', 'EXTRA', D.CATEC) IS NOT DISTINCT FROM :CATEC
            GROUP BY P.DTLAN, B.CONTAC
            ORDER BY P.DTLAN, B.CONTAC
            INTO :CONTA, :DTPAG, :PAGOMES
        DO
            SUSPEND;
    END
END ^
