CREATE OR ALTER PROCEDURE SPX_RO_IN22_TC08A (
    INICIO DATE,
    FIM DATE)
RETURNS (
    PROJATIV VARCHAR(4),
    PROJATIVNOME VARCHAR(120),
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
    -- FUNDEB's teaching-staff share (60 %) spent on pay, by action and nature. The
    -- reservation commitments ('RD'), left out of the committed values as they stand at the end
    -- of the period, and the payments are looked up among the share's allotments ('FM').
    FOR SELECT N.PROJATIV, T.NOME, N.CATEC,
               N.EMPMES - COALESCE(R.RD_MES, 0), N.EMPANO - COALESCE(R.RD_ANO, 0),
               N.LIQMES, N.LIQANO, N.PAGOMES, N.PAGOANO
        FROM (SELECT D.PROJATIV, D.CATEC,
                     COALESCE(SUM(S.EMPMES), 0) AS EMPMES, COALESCE(SUM(S.EMPATUAL), 0) AS EMPANO,
                     COALESCE(SUM(S.LIQMES), 0) AS LIQMES, COALESCE(SUM(S.LIQATUAL), 0) AS LIQANO,
                     COALESCE(SUM(S.PAGOMES), 0) AS PAGOMES,
                     COALESCE(SUM(S.PAGOATUAL), 0) AS PAGOANO
              FROM DESPESA_NIVEL(:INICIO, :FIM) S
              INNER JOIN DESDIS D ON D.FICHA = S.FICHA
              WHERE D.EXTRA = 'N'
                AND (D.FONTE_STN LIKE '_.112%' OR D.FONTE_STN LIKE '_.114%'
                     OR D.FONTE_STN LIKE '_.116.0060' OR D.FONTE_STN LIKE '_.117.0060')
                AND (D.CATEC LIKE '3.1.9%' OR D.CATEC LIKE '3.3.90.46%')
              GROUP BY 1, 2
              HAVING SUM(S.EMPATUAL) <> 0 OR SUM(S.LIQATUAL) <> 0
                  OR SUM(S.PAGOATUAL) <> 0) N
        LEFT JOIN (SELECT D.PROJATIV, D.CATEC,
                          SUM(IIF(C.DATAE >= :INICIO, C.VADEM, 0)) AS RD_MES,
                          SUM(C.VADEM) AS RD_ANO
                   FROM CALCULA_SITUACAO(:FIM) C
                   INNER JOIN DESDIS D ON D.FICHA = C.FICHA
                   WHERE C.TPEM = 'RD' AND C.DATAE BETWEEN :V_ANO_INICIO AND :FIM
                     AND D.EXTRA = 'N'
                     AND D.TIPO = 'FM'
                   GROUP BY 1, 2) R
            ON R.PROJATIV IS NOT DISTINCT FROM N.PROJATIV
           AND R.CATEC IS NOT DISTINCT FROM N.CATEC
        LEFT JOIN TABPROJATIV T ON T.PROJATIV = N.PROJATIV
        ORDER BY N.PROJATIV, N.CATEC
        INTO :PROJATIV, :PROJATIVNOME, :CATEC, :EMPMES, :EMPANO, :LIQMES, :LIQANO, :PAGOMES,
             :PAGOANO
    DO
    BEGIN
        CONTA = NULL;
        DTPAG = NULL;
        SUSPEND;
        -- Then what the group paid in the period, per bank account and day, reservation
        -- commitments left out.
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
              AND D.EXTRA = 'N'
                     AND D.TIPO = 'FM'
              AND COALESCE(E.TPEM, '') <> 'RD'
              AND D.PROJATIV IS NOT DISTINCT FROM :PROJATIV
              AND D.CATEC IS NOT DISTINCT FROM :CATEC
            GROUP BY P.DTLAN, B.CONTAC
            ORDER BY P.DTLAN, B.CONTAC
            INTO :CONTA, :DTPAG, :PAGOMES
        DO
            SUSPEND;
    END
END ^
