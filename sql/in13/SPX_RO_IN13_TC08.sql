CREATE OR ALTER PROCEDURE SPX_RO_IN13_TC08 (
    IN_VINGRUPO VARCHAR(3),
    IN_VINCODIGO VARCHAR(3),
    IN_DTFINAL DATE)
RETURNS (
    OUT_RESPONSAVEL VARCHAR(50),
    OUT_PROCESSO VARCHAR(20),
    OUT_DTRESPONSABILIDADE DATE,
    OUT_NTRESPONSABILIDADE VARCHAR(50),
    OUT_CONCEDIDO DOUBLE PRECISION,
    OUT_PRESTADO DOUBLE PRECISION,
    OUT_INSCRITO DOUBLE PRECISION,
    OUT_DTRESSARCIMENTO DATE,
    OUT_NTRESSARCIMENTO VARCHAR(30))
AS
DECLARE VARIABLE V_PKEMP INTEGER;
DECLARE VARIABLE V_LIGADO INTEGER;
DECLARE VARIABLE V_NEMPG INTEGER;
DECLARE VARIABLE V_CATEC VARCHAR(12);
DECLARE VARIABLE V_CONCEDIDO NUMERIC(18,2);
DECLARE VARIABLE V_PRESTADO NUMERIC(18,2);
BEGIN
    -- The accounted total of an advance record must be the sum of its documents.
    UPDATE DESPESAD A
    SET TOTALPRESTACAO = (SELECT COALESCE(SUM(X.TOTAL), 0) FROM DESPESADDOC X
                          WHERE X.PKEMP = A.PKEMP)
    WHERE ROUND(COALESCE(A.TOTALPRESTACAO, 0), 2) <>
          (SELECT COALESCE(SUM(X.TOTAL), 0) FROM DESPESADDOC X WHERE X.PKEMP = A.PKEMP);

    -- An advance accounted after the end date was still outstanding at that date, so a past
    -- month regenerated lists it as it stood then.
    FOR SELECT E.PKEMP, E.NEMPG, E.DATAE, E.PROC, F.NOME, D.CATEC, A.DTNATUREZA, A.NATUREZA
        FROM DESPES E
        INNER JOIN DESPESAD A ON A.PKEMP = E.PKEMP
        INNER JOIN DESDIS D ON D.FICHA = E.FICHA
        LEFT JOIN DESFOR F ON F.CODIF = E.CODIF
        WHERE E.TPEM = 'AD' AND E.DATAE <= :IN_DTFINAL
          AND (A.DTPRESTACAO IS NULL OR A.DTPRESTACAO > :IN_DTFINAL)
          AND (COALESCE(:IN_VINGRUPO, '') = '' OR E.VINGRUPO = :IN_VINGRUPO)
          AND (COALESCE(:IN_VINCODIGO, '') = '' OR E.VINCODIGO = :IN_VINCODIGO)
        ORDER BY E.DATAE, E.NEMPG
        INTO :V_PKEMP, :V_NEMPG, :OUT_DTRESPONSABILIDADE, :OUT_PROCESSO, :OUT_RESPONSAVEL,
             :V_CATEC, :OUT_DTRESSARCIMENTO, :OUT_NTRESSARCIMENTO
    DO
    BEGIN
        IF (V_CATEC STARTING WITH '3.3.90.14') THEN
            OUT_NTRESPONSABILIDADE = 'Diaria - Pessoal Civil ';
        ELSE
            OUT_NTRESPONSABILIDADE = 'Adiantamento/Suprimento ';
        OUT_NTRESPONSABILIDADE = OUT_NTRESPONSABILIDADE || '(' || V_NEMPG || '/' ||
                                 EXTRACT(YEAR FROM OUT_DTRESPONSABILIDADE) || ')';

        -- The advance and the commitments linked to it count together; one commitment at a
        -- time, so that payments and documents are read by commitment. A sum over no
        -- documents is 0: an advance with none yet is outstanding in full.
        V_CONCEDIDO = 0;
        V_PRESTADO = 0;
        FOR SELECT L.PKEMP FROM DESPES L
            WHERE L.PKEMP = :V_PKEMP OR L.PKEMPA = :V_PKEMP
            INTO :V_LIGADO
        DO
        BEGIN
            -- "+ 0" keeps an index on the payment date out of the plan: merged with the
            -- commitment's index it would walk every payment up to the date, per commitment.
            V_CONCEDIDO = V_CONCEDIDO +
                          COALESCE((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R
                                    WHERE R.PKEMP = :V_LIGADO AND R.DTLAN + 0 <= :IN_DTFINAL), 0);
            V_PRESTADO = V_PRESTADO +
                         COALESCE((SELECT SUM(X.TOTAL) FROM DESPESADDOC X
                                   WHERE X.PKEMP = :V_LIGADO AND X.DATA <= :IN_DTFINAL), 0);
        END

        IF (OUT_DTRESSARCIMENTO > IN_DTFINAL) THEN
        BEGIN
            OUT_DTRESSARCIMENTO = NULL;
            OUT_NTRESSARCIMENTO = NULL;
        END
        OUT_CONCEDIDO = V_CONCEDIDO;
        OUT_PRESTADO = V_PRESTADO;
        OUT_INSCRITO = V_CONCEDIDO - V_PRESTADO;
        IF (ROUND(V_CONCEDIDO - V_PRESTADO, 2) <> 0) THEN
            SUSPEND;
    END
END ^
