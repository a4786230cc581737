#include "annexes/in13/TDmAnexo05.h"

#include "dataset/SqlFill.h"

namespace qarvel::annexes {

namespace {

using dataset::FieldDef;
using dataset::FieldType;

FieldDef text(const char* name, int size) {
    return FieldDef{QString::fromLatin1(name), FieldType::String, size, 0, false};
}

FieldDef money(const char* name) {
    return FieldDef{QString::fromLatin1(name), FieldType::Currency, 0, 0, false};
}

const QString kRd = QStringLiteral(
    " AND NOT TPEM='RD' AND  ((PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD')) or "
    "(pkempa is null )) ");
const QString kChangeTail = QStringLiteral(" group by desald.ficha order by desald.ficha ");

} // namespace

TDmAnexo05::TDmAnexo05(ModuleContext& context)
    : AnnexModule(context, QStringLiteral(":/layouts/QARVEL_05.RTM")) {
    declareFields();
    relatorio().setPipeline(QStringLiteral("ppDBPipeline1"), &qrContas);
    zeroWhenEmpty(
        {QStringLiteral("ppDBText16"), QStringLiteral("ppDBText17"), QStringLiteral("ppDBText19"),
         QStringLiteral("ppDBText20"), QStringLiteral("ppDBText21"), QStringLiteral("ppDBText22"),
         QStringLiteral("ppDBText23"), QStringLiteral("ppDBText24"), QStringLiteral("ppDBText25"),
         QStringLiteral("ppDBText26"), QStringLiteral("ppDBText27"), QStringLiteral("ppDBText33"),
         QStringLiteral("ppDBText34")});
}

void TDmAnexo05::declareFields() {
    // The body's code is the branch and the body together ("01002"), so it gets their width.
    for (const FieldDef& def :
         {text("CODLO", 7), text("PODER", 2), text("NPODER", 60), text("ORGAO", 5),
          text("NORGAO", 60), text("NUNIDADE", 60), text("FUNCAO", 2), text("NFUNCAO", 60),
          text("PROJATIV", 4), text("NPROJATIV", 60),
          FieldDef{QStringLiteral("FICHA"), FieldType::Integer, 0, 0, false}, text("NACAO", 60),
          text("CFPRO", 21), text("SUBFUNCAO", 3), text("PROGRAMA", 4), text("NSUBFUNCAO", 60),
          text("CATEC", 12), money("dotac")})
        qrContas.addField(def);

    const struct {
        const char* field;
        dataset::Dataset* source;
        const char* result;
    } lookups[] = {
        {"SuplePosAnt", &qrSuplePosAnt, "SuplePosAnt"},
        {"SupleNegAnt", &qrSupleNegAnt, "SupleNegAnt"},
        {"SuplePosMes", &qrSuplePosMes, "SuplePosMes"},
        {"SupleNegMes", &qrSupleNegMes, "SupleNegMes"},
        {"EmpMes", &qrEmpMes, "EmpMes"},
        {"EmpAcu", &qrEmpAcu, "EmpAcu"},
        {"PAGOMES", &QRPAGOMES, "PAGOMES"},
        {"PAGOACU", &QRPAGOACU, "PAGOACU"},
        {"LIQMES", &qrliqmes, "LIQMES"},
        {"LIQACU", &qrliqAcu, "LIQACU"},
        {"ANUMES", &QRANUMES, "ANUMES"},
        {"ANUACU", &QRANUANO, "ANUANO"},
        {"RESERVALIQMES", &QrReservaMes, "RESERVALIQMES"},
        {"RESERVALIQANO", &QrReservaAno, "RESERVALIQANO"},
        {"RESERVAEMPMES", &QRRESERVAEMPMES, "RESERVAEMPMES"},
        {"RESERVAEMPANO", &QRRESERVAEMPANO, "RESERVAEMPANO"},
    };
    for (const auto& lookup : lookups)
        qrContas.addLookupField(money(lookup.field),
                                dataset::LookupDef{QStringLiteral("FICHA"), lookup.source,
                                                   QStringLiteral("FICHA"),
                                                   QString::fromLatin1(lookup.result)});

    for (const char* name : {"DotacaoAtu", "Suplementacao", "SuplementacaoAcu", "SaldoDisponivel",
                             "RestosPagar", "RESMES", "RESACU", "apagarliq", "apagarNliq"})
        qrContas.addCalculatedField(money(name));
    qrContas.onCalcFields = [this](dataset::Dataset& row) {
        qrContasCalcFields(row);
    };

    QrReservaMes.addCalculatedField(money("RESERVALIQMES"));
    QrReservaMes.onCalcFields = [](dataset::Dataset& row) {
        row.fieldByName(QStringLiteral("RESERVALIQMES"))
            .setAsMoney(row.fieldByName(QStringLiteral("RESERVAMES")).asMoney() -
                        row.fieldByName(QStringLiteral("EMPENHADORESMES")).asMoney());
    };
    QrReservaAno.addCalculatedField(money("RESERVALIQANO"));
    QrReservaAno.onCalcFields = [](dataset::Dataset& row) {
        row.fieldByName(QStringLiteral("RESERVALIQANO"))
            .setAsMoney(row.fieldByName(QStringLiteral("RESERVAANO")).asMoney() -
                        row.fieldByName(QStringLiteral("EMPENHADORESANO")).asMoney());
    };
}

void TDmAnexo05::qrContasCalcFields(dataset::Dataset& row) {
    const auto get = [&row](const char* name) {
        return row.fieldByName(QString::fromLatin1(name)).asMoney();
    };
    const auto set = [&row](const char* name, format::Money value) {
        row.fieldByName(QString::fromLatin1(name)).setAsMoney(value);
    };
    const format::Money dotacaoAtu = get("dotac") + get("SuplePosAnt") + get("SupleNegAnt") +
                                     get("SuplePosMes") + get("SupleNegMes");
    set("DotacaoAtu", dotacaoAtu);
    set("Suplementacao", get("SuplePosMes") + get("SupleNegMes"));
    set("SuplementacaoAcu",
        get("SuplePosMes") + get("SupleNegMes") + get("SuplePosAnt") + get("SupleNegAnt"));
    const format::Money resAcu = get("RESERVAEMPANO") + get("RESERVALIQANO");
    set("RESMES", get("RESERVAEMPMES") + get("RESERVALIQMES"));
    set("RESACU", resAcu);
    set("SaldoDisponivel", dotacaoAtu - get("ANUACU") - resAcu - get("EmpAcu"));
    const format::Money restosPagar = get("EmpAcu") - get("PAGOACU") + get("ANUACU");
    set("RestosPagar", restosPagar);
    const format::Money apagarLiq = get("LIQACU") - get("PAGOACU");
    set("apagarliq", apagarLiq);
    set("apagarNliq", restosPagar - apagarLiq);
}

QStringList TDmAnexo05::buildStatements() const {
    const QString m = QString::number(Tag);
    const QString desdisFilter = filterAndList(QStringLiteral("DESDIS"), QStringLiteral("DESDIS"));
    const QString J =
        desdisFilter.isEmpty()
            ? QString()
            : QStringLiteral(" INNER JOIN DESDIS ON DESDIS.FICHA=DESALD.FICHA ") + desdisFilter;
    const auto F = [this](const QString& prefix) {
        return filterAndList(QStringLiteral("DESDIS"), prefix);
    };
    const auto reserved = [&](const QString& name, const QString& op) {
        return QStringLiteral("select A.ficha, sum(A.VADEM) as ") + name +
               QStringLiteral(" from DESPES A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE  "
                              "extract(month from A.DATAE) ") +
               op + QStringLiteral(" ") + m + F(QStringLiteral("A")) +
               QStringLiteral(" AND (A.TPEM='RD' OR A.PKEMPA IN (SELECT PKEMP FROM DESPES WHERE "
                              "TPEM='RD'))  AND DESDIS.EXTRA = 'N' group by A.ficha");
    };
    const auto reservation = [&](const QString& op, const QString& reserved,
                                 const QString& committed) {
        return QStringLiteral("SELECT A.FICHA,  COALESCE((SELECT SUM(B.VALOR) FROM RESERVA B WHERE "
                              "(B.FICHA = A.FICHA) AND (EXTRACT(MONTH FROM B.DATA) ") +
               op + QStringLiteral(" ") + m + QStringLiteral(")), 0) AS ") + reserved +
               QStringLiteral(", ") +
               QStringLiteral(" COALESCE((SELECT SUM(C.VADEM) FROM DESPES C WHERE (C.FICHA = "
                              "A.FICHA) AND (EXTRACT(MONTH FROM C.DATAE) ") +
               op + QStringLiteral(" ") + m +
               QStringLiteral(") AND (C.RESERVA IS NOT NULL)), 0) AS ") + committed +
               QStringLiteral(" ") + QStringLiteral(" FROM DESDIS A ") +
               QStringLiteral(" inner join desdis on desdis.ficha = a.ficha ") +
               QStringLiteral(" WHERE ") + QStringLiteral("  A.EXTRA = 'N' ") +
               F(QStringLiteral("A")) + QStringLiteral("GROUP BY A.FICHA");
    };
    const auto annulled = [&](const QString& name, const QString& op) {
        return QStringLiteral("select A.ficha, sum(A.VADEM) as ") + name +
               QStringLiteral(" from DESPES A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE "
                              "A.VADEM<0 AND  extract(month from A.DATAE) ") +
               op + QStringLiteral(" ") + m + F(QStringLiteral("A")) +
               QStringLiteral(" AND A.TPEM <> 'RD' AND A.PKEMPA NOT IN (SELECT PKEMP FROM DESPES B "
                              "WHERE TPEM='RD') AND DESDIS.EXTRA = 'N' group by A.ficha");
    };
    return {
        QStringLiteral("select desald.ficha, sum(valor) as SuplePosAnt from desald ") + J +
            QStringLiteral(" where VALOR>0  and extract(month from dtlan)< ") + m + kChangeTail,
        QStringLiteral("select desald.ficha, sum(valor) as SupleNegAnt from desald ") + J +
            QStringLiteral(" where VALOR<0  and extract(month from dtlan)< ") + m + kChangeTail,
        QStringLiteral("select desald.ficha, sum(valor) as SuplePosMes from desald ") + J +
            QStringLiteral(" where VALOR>0  and  extract(month from dtlan)= ") + m + kChangeTail,
        QStringLiteral("select desald.ficha, sum(valor) as SupleNegMes from desald ") + J +
            QStringLiteral(" where VALOR<0  and  extract(month from dtlan)= ") + m + kChangeTail,
        QStringLiteral("select despes.ficha, sum(vadem) as EmpMes from despes inner join desdis on "
                       "desdis.ficha = despes.ficha where despes.vadem>0 and extract(month from "
                       "datae)= ") +
            m + F(QStringLiteral("DESPES")) + kRd + QStringLiteral(" group by ficha"),
        QStringLiteral("select despes.ficha, sum(vadem) as EmpAcu from despes inner join desdis on "
                       "desdis.ficha = despes.ficha where despes.vadem>0 and extract(month from "
                       "datae)<= ") +
            m + F(QStringLiteral("DESPES")) + kRd + QStringLiteral(" group by ficha "),
        QStringLiteral("select VIEWVAPAG.ficha, sum(VIEWVAPAG.VAPAG) as PAGOMes from VIEWVAPAG "
                       "INNER JOIN DESDIS ON DESDIS.FICHA = VIEWVAPAG.FICHA WHERE  extract(month "
                       "from VIEWVAPAG.DTPAG) = ") +
            m + F(QStringLiteral("VIEWVAPAG")) +
            QStringLiteral("  AND DESDIS.EXTRA = 'N' group by VIEWVAPAG.ficha"),
        QStringLiteral("select VIEWVAPAG.ficha, sum(VIEWVAPAG.VAPAG) as PAGOACU from VIEWVAPAG "
                       "INNER JOIN DESDIS ON DESDIS.FICHA=VIEWVAPAG.FICHA WHERE EXTRACT(MONTH FROM "
                       "VIEWVAPAG.DTPAG)<=") +
            m + F(QStringLiteral("VIEWVAPAG")) +
            QStringLiteral("  AND DESDIS.EXTRA='N' group by VIEWVAPAG.ficha "),
        QStringLiteral("select DESPES.ficha, sum(A.VADEM) as LIQMes from VIEWLIQ A INNER JOIN "
                       "DESPES ON (DESPES.PKEMP = A.PKEMP)INNER JOIN DESDIS ON (DESDIS.FICHA = "
                       "DESPES.FICHA) WHERE  extract(month from A.DATAE) = ") +
            m + F(QStringLiteral("DESDIS")) +
            QStringLiteral("  AND DESDIS.EXTRA = 'N' group by DESPES.ficha"),
        QStringLiteral("select DESPES.ficha, sum(A.VADEM) as LIQACU from VIEWLIQ A INNER JOIN "
                       "DESPES ON (DESPES.PKEMP = A.PKEMP)INNER JOIN DESDIS ON (DESDIS.FICHA = "
                       "DESPES.FICHA) WHERE  extract(month from A.DATAE) <= ") +
            m + F(QStringLiteral("DESDIS")) +
            QStringLiteral("  AND DESDIS.EXTRA = 'N' group by DESPES.ficha"),
        reserved(QStringLiteral("RESERVAEMPMes"), QStringLiteral("=")),
        reserved(QStringLiteral("RESERVAEMPANO"), QStringLiteral("<=")),
        reservation(QStringLiteral("="), QStringLiteral("RESERVAMES"),
                    QStringLiteral("EMPENHADORESMES")),
        reservation(QStringLiteral("<="), QStringLiteral("RESERVAANO"),
                    QStringLiteral("EMPENHADORESANO")),
        annulled(QStringLiteral("ANUMes"), QStringLiteral("=")),
        annulled(QStringLiteral("ANUANO"), QStringLiteral("<=")),
        QStringLiteral("select A.codlo, A.poder, A.npoder, A.poder||A.orgao orgao, A.norgao, "
                       "A.nunidade, A.funcao, A.nfuncao, A.projativ, A.nprojativ,      A.ficha, "
                       "A.cfpro, A.nacao, A.subfuncao, A.nsubfuncao, A.programa, A.nprograma, "
                       "A.catec, A.dotac from viewdesdis A inner join desdis on desdis.ficha = "
                       "A.ficha where A.extra = 'N'  ") +
            F(QStringLiteral("A")) + QStringLiteral(" order by A.codlo, A.cfpro, A.catec "),
    };
}

void TDmAnexo05::open(dataset::Dataset& dataset, const QString& sql) {
    dataset.close();
    dataset::fillFromResult(dataset, context().dm.Conexao.select(sql));
    sqlStatement(sql);
}

void TDmAnexo05::Imprimir() {
    sqlHeader(QStringLiteral("Inst. Normativa 013/2004"), QStringLiteral("QARVEL Anexo 5"));
    m_statements = buildStatements();
    dataset::Dataset* const datasets[] = {
        &qrSuplePosAnt,   &qrSupleNegAnt,   &qrSuplePosMes, &qrSupleNegMes, &qrEmpMes,
        &qrEmpAcu,        &QRPAGOMES,       &QRPAGOACU,     &qrliqmes,      &qrliqAcu,
        &QRRESERVAEMPMES, &QRRESERVAEMPANO, &QrReservaMes,  &QrReservaAno,  &QRANUMES,
        &QRANUANO,        &qrContas};
    for (int i = 0; i < m_statements.size(); ++i)
        open(*datasets[i], m_statements[i]);

    setLabel(QStringLiteral("Nome"), headerName());
    setLabel(QStringLiteral("MesRef"), MES + u'/' + dmTce().Mexer);
    setLabel(QStringLiteral("Cidade"), placeLine());
    applySignatures(ENTIDADE);
    print();
    sqlShow();
}

} // namespace qarvel::annexes
