#include "annexes/in13/TDmAnexo9.h"

#include "data/error/Errors.h"

namespace qarvel::annexes {

namespace {

// The statement compares these codes as numbers, unquoted: only digits may reach it.
SqlFragment checkedCode(const QString& typed, const QString& what) {
    const QString code = typed.trimmed();
    bool ok = !code.isEmpty() && code.size() <= 9;
    for (const QChar c : code)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("%1 \"%2\" não é um número: o Anexo 09 não pode ser "
                                            "gerado.")
                                 .arg(what, typed));
    return SqlFragment::number(code.toLongLong());
}

} // namespace

TDmAnexo9::TDmAnexo9(ModuleContext& context) : MonthlyListModule(context, declaration()) {}

AnnexDeclaration TDmAnexo9::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo9"), QStringLiteral("QARVEL_09.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"), QStringLiteral("QARVEL Anexo 9"));
    // The advances' accounting documents are not joined, as the statement once did: none of
    // their columns is printed, and an accounting of several documents listed its advance
    // once per document.
    d.statement(QStringLiteral("cdsAnexo9"),
                QStringLiteral("/* ADIANTAMENTOS E DIÁRIAS CONCEDIDOS */  "))
        .withFields({textField("PROCESSO", 20), textField("TIPO", 12), moneyField("VALOR"),
                     dateField("DATACONCESSAO"), dateField("DATAPRESTACAO"),
                     textField("RESPONSAVEL", 50)});
    d.main(QStringLiteral("cdsAnexo9"), QStringLiteral("ppDBPipeline1"));
    d.header.placeLabel = QStringLiteral("cidade");
    return d;
}

// The entity restricts both parts through the allotment (E); the link group and code restrict
// the advance's commitment (D) and the per-diem commitment (A), each exactly.
void TDmAnexo9::addStatementValues(StatementValues& values) const {
    SqlFragment entity;
    if (!ENTIDADE.trimmed().isEmpty())
        entity = SqlFragment::code(" AND E.EMPRESA = ") +
                 checkedCode(ENTIDADE, QStringLiteral("O código da entidade"));
    SqlFragment advances = entity;
    SqlFragment perDiem = entity;
    if (!VINGRUPO.trimmed().isEmpty()) {
        const SqlFragment group = checkedCode(VINGRUPO, QStringLiteral("O grupo de vínculo"));
        advances += SqlFragment::code(" AND D.VINGRUPO = ") + group;
        perDiem += SqlFragment::code(" AND A.VINGRUPO = ") + group;
    }
    if (!VINCODIGO.trimmed().isEmpty()) {
        const SqlFragment code = checkedCode(VINCODIGO, QStringLiteral("O código de vínculo"));
        advances += SqlFragment::code(" AND D.VINCODIGO = ") + code;
        perDiem += SqlFragment::code(" AND A.VINCODIGO = ") + code;
    }
    values.insert(QStringLiteral("FILTRO_ADIANTAMENTO"), advances);
    values.insert(QStringLiteral("FILTRO_DIARIA"), perDiem);
}

} // namespace qarvel::annexes
