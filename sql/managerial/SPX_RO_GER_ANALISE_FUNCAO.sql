CREATE OR ALTER PROCEDURE SPX_RO_GER_ANALISE_FUNCAO (
    DTINICIAL DATE,
    DTFINAL DATE)
RETURNS (
    FUNCAO VARCHAR(2),
    FUNCAONOME VARCHAR(60),
    PROJATIV VARCHAR(4),
    PROJATIVNOME VARCHAR(120),
    VLFIXADO NUMERIC(12,2),
    VLALTERADO NUMERIC(12,2),
    VLATUALIZADO NUMERIC(12,2),
    VLEMPENHADO NUMERIC(12,2),
    VLLIQUIDADO NUMERIC(12,2),
    VLPAGO NUMERIC(12,2),
    PCEMPENHADO NUMERIC(12,2),
    PCLIQUIDADO NUMERIC(12,2),
    PCPAGO NUMERIC(12,2))
AS
BEGIN
    IF (DTINICIAL IS NULL OR DTFINAL IS NULL) THEN
        EXCEPTION ERRO 'Faltam parametros!';
    -- One row per function and action of the ordinary budget, even without execution.
    -- The allotments' appropriations and their changes, commitments, liquidations and payments
    -- of the period are read once each and added up by group. Reservation commitments ('RD')
    -- and the commitments that refer to one (their annulments) count nowhere; a commitment that
    -- refers to no other (PKEMPA null) is an ordinary one and counts.
    FOR SELECT D.FUNCAO, D.PROJATIV,
               SUM(X.FIXADO), SUM(X.ALTERADO), SUM(X.EMPENHADO), SUM(X.LIQUIDADO), SUM(X.PAGO)
        FROM (SELECT A.FICHA, COALESCE(A.DOTAC, 0) AS FIXADO, CAST(0 AS NUMERIC(15,2)) AS ALTERADO,
                     CAST(0 AS NUMERIC(15,2)) AS EMPENHADO, CAST(0 AS NUMERIC(15,2)) AS LIQUIDADO,
                     CAST(0 AS NUMERIC(15,2)) AS PAGO
              FROM DESDIS A
              UNION ALL
              SELECT A.FICHA, 0, A.VALOR, 0, 0, 0
              FROM DESALD A
              WHERE A.DTLAN BETWEEN :DTINICIAL AND :DTFINAL
              UNION ALL
              SELECT A.FICHA, 0, 0, A.VADEM, 0, 0
              FROM DESPES A
              WHERE A.DATAE BETWEEN :DTINICIAL AND :DTFINAL
                AND (A.TPEM IS NULL OR A.TPEM <> 'RD')
                AND NOT EXISTS (SELECT 1 FROM DESPES R WHERE R.PKEMP = A.PKEMPA AND R.TPEM = 'RD')
              UNION ALL
              SELECT A.FICHA, 0, 0, 0, L.VADEM, 0
              FROM VIEWLIQ L
              INNER JOIN DESPES A ON A.PKEMP = L.PKEMP
              WHERE L.DATAE BETWEEN :DTINICIAL AND :DTFINAL
                AND (A.TPEM IS NULL OR A.TPEM <> 'RD')
                AND NOT EXISTS (SELECT 1 FROM DESPES R WHERE R.PKEMP = A.PKEMPA AND R.TPEM = 'RD')
              UNION ALL
              SELECT A.FICHA, 0, 0, 0, 0, P.VALOR
              FROM RATEIO_PAGAMENTO P
              INNER JOIN DESPES A ON A.PKEMP = P.PKEMP
              WHERE P.DTLAN BETWEEN :DTINICIAL AND :DTFINAL
                AND (A.TPEM IS NULL OR A.TPEM <> 'RD')
                AND NOT EXISTS (SELECT 1 FROM DESPES R WHERE R.PKEMP = A.PKEMPA AND R.TPEM = 'RD')
             ) X
        INNER JOIN DESDIS D ON D.FICHA = X.FICHA
        WHERE D.EXTRA = 'N'
        GROUP BY 1, 2
        ORDER BY 1, 2
        INTO :FUNCAO, :PROJATIV, :VLFIXADO, :VLALTERADO, :VLEMPENHADO, :VLLIQUIDADO,
             :VLPAGO
    DO
    BEGIN
        FUNCAONOME = NULL; PROJATIVNOME = NULL;
        SELECT NOME FROM TABFUNCAO WHERE FUNCAO = :FUNCAO
            INTO :FUNCAONOME;
        SELECT NOME FROM TABPROJATIV WHERE PROJATIV = :PROJATIV
            INTO :PROJATIVNOME;
        VLATUALIZADO = VLFIXADO + VLALTERADO;
        PCEMPENHADO = IIF(VLATUALIZADO > 0, VLEMPENHADO * 100 / VLATUALIZADO, 0);
        PCLIQUIDADO = IIF(VLEMPENHADO > 0, VLLIQUIDADO * 100 / VLEMPENHADO, 0);
        PCPAGO = IIF(VLLIQUIDADO > 0, VLPAGO * 100 / VLLIQUIDADO, 0);
        SUSPEND;
    END
END ^
