CREATE OR ALTER PROCEDURE SPX_RO_IN14_TC06 (
    IN_VINGRUPO VARCHAR(3),
    IN_VINCODIGO VARCHAR(3))
RETURNS (
    OUT_CNPJ VARCHAR(18),
    OUT_FORNECEDOR VARCHAR(50),
    OUT_PROCESSO VARCHAR(20),
    OUT_EMPENHO VARCHAR(20),
    OUT_DATA DATE,
    OUT_FUNCIONAL VARCHAR(21),
    OUT_FONTERECURSO VARCHAR(40),
    OUT_UNIDADE VARCHAR(60),
    OUT_VLINSCRITO NUMERIC(15,2),
    OUT_BANCO VARCHAR(3),
    OUT_AGENCIA VARCHAR(6),
    OUT_CONTA VARCHAR(12))
AS
DECLARE VARIABLE V_EXERCICIO INTEGER;
DECLARE VARIABLE V_VINGRUPO VARCHAR(3);
DECLARE VARIABLE V_VINCODIGO VARCHAR(3);
DECLARE VARIABLE V_VINCULONOME VARCHAR(40);
DECLARE VARIABLE V_TIPO VARCHAR(2);
DECLARE VARIABLE V_EMPENHADO NUMERIC(18,2);
DECLARE VARIABLE V_PAGO NUMERIC(18,2);
DECLARE VARIABLE V_RESTO NUMERIC(18,2);
DECLARE VARIABLE V_ULTIMO_VINCULO VARCHAR(6);
DECLARE VARIABLE V_ULTIMA_CONTA VARCHAR(12);
DECLARE VARIABLE V_SALDO NUMERIC(18,2);
DECLARE VARIABLE V_BANCO VARCHAR(3);
DECLARE VARIABLE V_AGENCIA VARCHAR(6);
DECLARE VARIABLE V_CHAVE VARCHAR(12);
BEGIN
    SELECT FIRST 1 CAST(MEXER AS INTEGER) FROM CADCLI INTO :V_EXERCICIO;
    V_ULTIMO_VINCULO = NULL;
    V_ULTIMA_CONTA = '';
    V_SALDO = 0;

    -- Education resources other than FUNDEB: ordinary allotments by their own coding, and
    -- payables of earlier years by the coding their commitment had when it was made.
    FOR SELECT G.VINGRUPO, G.VINCODIGO, G.EMPENHADO, G.PAGO, G.CFPRO,
               F.INSMF, F.NOME, E.PROC,
               E.NEMPG || '/' || EXTRACT(YEAR FROM E.DATAE) || '-' || COALESCE(E.TPEM, ''),
               E.DATAE, T.TIPO, V.VINCODIGONOME,
               U.CODLO || ' - ' || SUBSTRING(U.NOME FROM 1 FOR 50)
        FROM (SELECT A.VINGRUPO, A.VINCODIGO, B.PODER, B.ORGAO, B.UNIDADE, B.CFPRO, A.CODIF,
                     A.PKEMP, SUM(COALESCE(A.VADEM, 0)) AS EMPENHADO,
                     SUM(COALESCE(A.VAPAG, 0)) AS PAGO
              FROM CALCULA_SITUACAO('31.12.' || :V_EXERCICIO) A
              INNER JOIN DESDIS B ON B.FICHA = A.FICHA
              INNER JOIN DESPES C ON C.PKEMP = A.PKEMP
              WHERE ((B.CFPRO STARTING WITH '12.365' OR B.CFPRO STARTING WITH '12.367'
                      OR B.CFPRO STARTING WITH '12.368' OR B.CFPRO STARTING WITH '12.122')
                     AND B.TIPO_VORN IN ('CR', 'PE')
                     AND (B.FONTE_STN STARTING WITH '1.111'
                          OR (B.FONTE_STN LIKE '_.001%' AND B.TIPO_MSC = 'ED'))
                  OR B.BALCO STARTING WITH '3211'
                     AND (C.CFPRO_ANT STARTING WITH '12.365' OR C.CFPRO_ANT STARTING WITH '12.367'
                          OR C.CFPRO_ANT STARTING WITH '12.368'
                          OR C.CFPRO_ANT STARTING WITH '12.122')
                     AND C.TIPO_VORN IN ('CR', 'PE')
                     AND (C.FONTE_STN STARTING WITH '1.111'
                          OR (C.FONTE_STN LIKE '_.001%' AND C.TIPO_MSC = 'ED'))
                  OR (B.CFPRO STARTING WITH '12.361' OR B.CFPRO STARTING WITH '12.366'
                      OR ((B.CFPRO STARTING WITH '12.367' OR B.CFPRO STARTING WITH '12.368'
                           OR B.CFPRO STARTING WITH '12.122')
                          AND B.TIPO_VORN = 'EF'))
                     AND (B.FONTE_STN STARTING WITH '1.111'
                          OR (B.FONTE_STN LIKE '_.001%' AND B.TIPO_MSC = 'ED'))
                  OR B.BALCO STARTING WITH '3211'
                     AND (C.CFPRO_ANT STARTING WITH '12.361' OR C.CFPRO_ANT STARTING WITH '12.366'
                          OR ((C.CFPRO_ANT STARTING WITH '12.367'
                               OR C.CFPRO_ANT STARTING WITH '12.368'
                               OR C.CFPRO_ANT STARTING WITH '12.122')
                              AND C.TIPO_VORN = 'EF'))
                     AND (C.FONTE_STN STARTING WITH '1.111'
                          OR (C.FONTE_STN LIKE '_.001%' AND C.TIPO_MSC = 'ED')))
                AND (COALESCE(:IN_VINGRUPO, '') = '' OR A.VINGRUPO = :IN_VINGRUPO)
                AND (COALESCE(:IN_VINCODIGO, '') = '' OR A.VINCODIGO = :IN_VINCODIGO)
              GROUP BY 1, 2, 3, 4, 5, 6, 7, 8
              HAVING ROUND(SUM(COALESCE(A.VADEM, 0)) - SUM(COALESCE(A.VAPAG, 0)), 2) <> 0) G
        INNER JOIN DESPES E ON E.PKEMP = G.PKEMP
        LEFT JOIN DESDIS T ON T.FICHA = E.FICHA
        LEFT JOIN DESFOR F ON F.CODIF = G.CODIF
        LEFT JOIN TABUNIDADE U
            ON U.PODER = G.PODER AND U.ORGAO = G.ORGAO AND U.UNIDADE = G.UNIDADE
        LEFT JOIN VINCODIGO V ON V.VINGRUPO = G.VINGRUPO AND V.VINCODIGO = G.VINCODIGO
        ORDER BY G.VINGRUPO, G.VINCODIGO, G.PODER, G.ORGAO, G.UNIDADE, G.CFPRO, G.CODIF, G.PKEMP
        INTO :V_VINGRUPO, :V_VINCODIGO, :V_EMPENHADO, :V_PAGO, :OUT_FUNCIONAL,
             :OUT_CNPJ, :OUT_FORNECEDOR, :OUT_PROCESSO, :OUT_EMPENHO,
             :OUT_DATA, :V_TIPO, :V_VINCULONOME, :OUT_UNIDADE
    DO
    BEGIN
        IF (V_EXERCICIO <= 2005) THEN
            OUT_FONTERECURSO = V_VINCULONOME;
        ELSE
            OUT_FONTERECURSO = CASE V_TIPO
                                   WHEN 'EI' THEN 'EI - ENSINO INFANTIL'
                                   WHEN 'EF' THEN 'EF - ENSINO FUNDAMENTAL'
                                   ELSE 'EO - ENSINO OUTROS'
                               END;
        V_RESTO = ROUND(V_EMPENHADO - V_PAGO, 2);
        -- A link's accounts back its commitments in account order; a partly used balance
        -- carries over to the next commitment of the same link.
        IF (V_ULTIMO_VINCULO IS DISTINCT FROM V_VINGRUPO || V_VINCODIGO) THEN
        BEGIN
            V_ULTIMO_VINCULO = V_VINGRUPO || V_VINCODIGO;
            V_ULTIMA_CONTA = '';
            V_SALDO = 0;
        END
        WHILE (V_RESTO <> 0) DO
        BEGIN
            OUT_VLINSCRITO = 0;
            -- A null balance marks a link whose accounts are used up: its commitments go
            -- unbacked without looking for accounts again.
            IF (V_SALDO <= 0) THEN
            BEGIN
                V_BANCO = NULL;
                V_AGENCIA = NULL;
                OUT_CONTA = NULL;
                V_CHAVE = NULL;
                V_SALDO = NULL;
                SELECT FIRST 1 B.BANCO, B.AGENCIA, B.CONTA, B.CONTA, B.SALDO
                FROM DESCON B
                WHERE B.VINGRUPO = :V_VINGRUPO AND B.VINCODIGO = :V_VINCODIGO
                  AND B.CONTA > :V_ULTIMA_CONTA AND B.SALDO > 0
                  AND EXISTS (SELECT 1 FROM VINCODIGO L
                              WHERE L.VINGRUPO = B.VINGRUPO AND L.VINCODIGO = B.VINCODIGO)
                ORDER BY B.CONTA
                INTO :V_BANCO, :V_AGENCIA, :OUT_CONTA, :V_CHAVE, :V_SALDO;
            END
            IF (V_CHAVE IS NULL) THEN
            BEGIN
                OUT_VLINSCRITO = V_RESTO;
                V_RESTO = 0;
            END
            ELSE
                V_ULTIMA_CONTA = V_CHAVE;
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
                    V_RESTO = V_RESTO - OUT_VLINSCRITO;
                    V_SALDO = 0;
                    IF (OUT_EMPENHO NOT LIKE '%*') THEN
                        OUT_EMPENHO = OUT_EMPENHO || '*';
                END
            END
            OUT_BANCO = V_BANCO;
            OUT_AGENCIA = V_AGENCIA;
            IF (OUT_VLINSCRITO <> 0) THEN
                SUSPEND;
        END
    END
END ^
