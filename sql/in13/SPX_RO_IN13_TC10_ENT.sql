CREATE OR ALTER PROCEDURE SPX_RO_IN13_TC10_ENT (
    IN_ENTIDADE INTEGER,
    IN_ANEXO VARCHAR(1),
    IN_VINGRUPO VARCHAR(3),
    IN_VINCODIGO VARCHAR(3))
RETURNS (
    OUT_CNPJ VARCHAR(18),
    OUT_FORNECEDOR VARCHAR(50),
    OUT_PROCESSO VARCHAR(20),
    OUT_EMPENHO VARCHAR(20),
    OUT_FONTERECURSO VARCHAR(40),
    OUT_UNIDADE VARCHAR(70),
    OUT_VLINSCRITO NUMERIC(15,2),
    OUT_BANCO VARCHAR(3),
    OUT_AGENCIA VARCHAR(6),
    OUT_CONTA VARCHAR(12))
AS
DECLARE VARIABLE V_EXERCICIO INTEGER;
DECLARE VARIABLE V_ALOCA SMALLINT;
DECLARE VARIABLE V_VINGRUPO VARCHAR(3);
DECLARE VARIABLE V_VINCODIGO VARCHAR(3);
DECLARE VARIABLE V_EMPENHADO NUMERIC(18,2);
DECLARE VARIABLE V_LIQUIDADO NUMERIC(18,2);
DECLARE VARIABLE V_PAGO NUMERIC(18,2);
DECLARE VARIABLE V_RESTO NUMERIC(18,2);
DECLARE VARIABLE V_ULTIMO_VINCULO VARCHAR(6);
DECLARE VARIABLE V_ULTIMA_CONTA VARCHAR(12);
DECLARE VARIABLE V_SALDO NUMERIC(18,2);
DECLARE VARIABLE V_BANCO VARCHAR(3);
DECLARE VARIABLE V_AGENCIA VARCHAR(6);
DECLARE VARIABLE V_CONTA VARCHAR(12);
DECLARE VARIABLE V_ACHOU SMALLINT;
DECLARE VARIABLE V_ESGOTADO SMALLINT;
BEGIN
    SELECT FIRST 1 CAST(MEXER AS INTEGER) FROM CADCLI INTO :V_EXERCICIO;
    -- Processed payables are backed by bank balances only in the last year of a term of office.
    V_ALOCA = IIF(IN_ANEXO = 'A' AND V_EXERCICIO IN (2000, 2004, 2008, 2012, 2016, 2020), 1, 0);
    V_ULTIMO_VINCULO = NULL;
    V_ULTIMA_CONTA = '';
    V_SALDO = 0;

    FOR SELECT G.VINGRUPO, G.VINCODIGO, G.EMPENHADO, G.LIQUIDADO, G.PAGO,
               F.INSMF, F.NOME, E.PROC,
               -- A commitment without a type keeps its number and year.
               E.NEMPG || '/' || EXTRACT(YEAR FROM E.DATAE) || COALESCE('-' || E.TPEM, ''),
               G.FONGRUPO || G.FONCODIGO || G.FONDETALHE,
               U.CODLO || ' - ' || SUBSTRING(U.NOME FROM 1 FOR 50)
        FROM (SELECT S.VINGRUPO, S.VINCODIGO, D.PODER, D.ORGAO, D.UNIDADE, S.CODIF, S.PKEMP,
                     -- Short source codes take leading zeros; longer ones stay whole. Not LPAD
                     -- with a computed length: typed 32K wide, the grouping would sort that.
                     D.FONGRUPO,
                     IIF(CHAR_LENGTH(D.FONCODIGO) < 3, LPAD(D.FONCODIGO, 3, '0'), D.FONCODIGO)
                         AS FONCODIGO,
                     LPAD(D.FONDETALHE, 4, '0') AS FONDETALHE,
                     SUM(COALESCE(S.VADEM, 0) + COALESCE(S.VADEMANULA, 0)) AS EMPENHADO,
                     SUM(COALESCE(S.VALIQ, 0) + COALESCE(S.VALIQANULA, 0)) AS LIQUIDADO,
                     SUM(COALESCE(S.VAPAG, 0) + COALESCE(S.VAPAGANULA, 0)) AS PAGO
              FROM CALCULA_SITUACAO_COM_ANULACAO('31.12.' || :V_EXERCICIO) S
              INNER JOIN DESDIS D ON D.FICHA = S.FICHA
              INNER JOIN DESPES C ON C.PKEMP = S.PKEMP
              WHERE (D.EXTRA = 'N' OR D.BALCO STARTING WITH '3211')
                AND C.TPEM IS DISTINCT FROM 'RD' AND C.TPEM IS DISTINCT FROM 'DA'
                AND D.EMPRESA = :IN_ENTIDADE
                AND (COALESCE(:IN_VINGRUPO, '') = '' OR S.VINGRUPO = :IN_VINGRUPO)
                AND (COALESCE(:IN_VINCODIGO, '') = '' OR S.VINCODIGO = :IN_VINCODIGO)
              GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
              HAVING ROUND(SUM(COALESCE(S.VADEM, 0) + COALESCE(S.VADEMANULA, 0)) -
                           SUM(COALESCE(S.VAPAG, 0) + COALESCE(S.VAPAGANULA, 0)), 2) <> 0) G
        INNER JOIN DESPES E ON E.PKEMP = G.PKEMP
        LEFT JOIN DESFOR F ON F.CODIF = G.CODIF
        LEFT JOIN TABUNIDADE U
            ON U.PODER = G.PODER AND U.ORGAO = G.ORGAO AND U.UNIDADE = G.UNIDADE
        ORDER BY G.VINGRUPO, G.VINCODIGO, G.PODER, G.ORGAO, G.UNIDADE, G.CODIF, G.PKEMP,
                 G.FONGRUPO, G.FONCODIGO, G.FONDETALHE
        INTO :V_VINGRUPO, :V_VINCODIGO, :V_EMPENHADO, :V_LIQUIDADO, :V_PAGO,
             :OUT_CNPJ, :OUT_FORNECEDOR, :OUT_PROCESSO, :OUT_EMPENHO, :OUT_FONTERECURSO,
             :OUT_UNIDADE
    DO
    BEGIN
        V_RESTO = IIF(IN_ANEXO = 'A', V_LIQUIDADO - V_PAGO, V_EMPENHADO - V_LIQUIDADO);
        OUT_BANCO = NULL;
        OUT_AGENCIA = NULL;
        OUT_CONTA = NULL;
        IF (V_ALOCA = 0) THEN
        BEGIN
            OUT_VLINSCRITO = V_RESTO;
            IF (V_RESTO <> 0) THEN
                SUSPEND;
        END
        ELSE
        BEGIN
            -- A link's accounts serve its payables in account order; a partly used balance
            -- carries over to the next payable of the same link.
            IF (V_ULTIMO_VINCULO IS DISTINCT FROM V_VINGRUPO || V_VINCODIGO) THEN
            BEGIN
                V_ULTIMO_VINCULO = V_VINGRUPO || V_VINCODIGO;
                V_ULTIMA_CONTA = '';
                V_SALDO = 0;
                V_ESGOTADO = 0;
            END
            WHILE (V_RESTO <> 0) DO
            BEGIN
                OUT_VLINSCRITO = 0;
                IF (V_SALDO <= 0) THEN
                BEGIN
                    V_BANCO = NULL;
                    V_AGENCIA = NULL;
                    V_CONTA = NULL;
                    V_SALDO = 0;
                    V_ACHOU = 0;
                    -- Once a link's accounts are used up its payables go unbacked.
                    IF (V_ESGOTADO = 0) THEN
                        FOR SELECT FIRST 1 B.BANCO, B.AGENCIA, B.CONTA, B.SALDO
                            FROM DESCON B
                            WHERE B.VINGRUPO = :V_VINGRUPO AND B.VINCODIGO = :V_VINCODIGO
                              AND B.SALDO > 0 AND B.CONTA > :V_ULTIMA_CONTA
                              AND B.EMPRESA = :IN_ENTIDADE
                            ORDER BY B.CONTA
                            INTO :V_BANCO, :V_AGENCIA, :V_CONTA, :V_SALDO
                        DO
                            V_ACHOU = 1;
                    IF (V_ACHOU = 0) THEN
                    BEGIN
                        OUT_VLINSCRITO = V_RESTO;
                        V_RESTO = 0;
                        V_ESGOTADO = 1;
                    END
                    ELSE
                        V_ULTIMA_CONTA = V_CONTA;
                END
                IF (V_SALDO > 0) THEN
                BEGIN
                    IF (V_RESTO <= V_SALDO) THEN
                    BEGIN
                        OUT_VLINSCRITO = V_RESTO;
                        V_RESTO = 0;
                        V_SALDO = V_SALDO - OUT_VLINSCRITO;
                    END
                    ELSE
                    BEGIN
                        OUT_VLINSCRITO = V_SALDO;
                        V_RESTO = V_RESTO - V_SALDO;
                        V_SALDO = 0;
                        IF (OUT_EMPENHO NOT LIKE '%*') THEN
                            OUT_EMPENHO = OUT_EMPENHO || '*';
                    END
                END
                OUT_BANCO = V_BANCO;
                OUT_AGENCIA = V_AGENCIA;
                OUT_CONTA = V_CONTA;
                IF (OUT_VLINSCRITO <> 0) THEN
                    SUSPEND;
            END
        END
    END
END ^
