/*
 * Declares Annex 12 as a monthly register annex over the funded-debt rows. Principal, charges and
 * interest are each split into value, cancelled, paid and still payable, followed by the current
 * balance and deposit columns. The statement receives the reference date and an optional entity
 * restriction.
 */
#include "annexes/in13/TDmAnexo12.h"

namespace qarvel::annexes {

TDmAnexo12::TDmAnexo12(ModuleContext& context)
    : RegisterAnnex(context, declaration(), Period::Month) {}

AnnexDeclaration TDmAnexo12::declaration() {
    return declare("TDmAnexo12", "QARVEL_12.RTM", 12, "cdsAnexo12", "ppDBAnexo12",
                   "/* DIVIDA FUNDADA */  ",
                   {integerField("PKDIV"),           integerField("LEI"),
                    dateField("LEI_DATA"),           textField("CONTRATO", 7),
                    textField("CREDOR", 50),         textField("UNIDADECONVERSAO", 1),
                    moneyField("VLR_PRINC"),         moneyField("VLR_PRINC_CANC"),
                    moneyField("VLR_PRINC_PAGO"),    moneyField("VLR_PRINC_APAGAR"),
                    moneyField("VLR_ENCARGOS"),      moneyField("VLR_ENCARGOS_CANC"),
                    moneyField("VLR_ENCARGOS_PAGO"), moneyField("VLR_ENCARGOS_APAGAR"),
                    moneyField("VLR_JUROS"),         moneyField("VLR_JUROS_CANC"),
                    moneyField("VLR_JUROS_PAGO"),    moneyField("VLR_JUROS_APAGAR"),
                    moneyField("SALDO_ATUAL"),       moneyField("BAIXA_DEPOSITO"),
                    moneyField("SALDO_DEPOSITO")});
}

void TDmAnexo12::addStatementValues(StatementValues& values) const {
    // The reference date is written day first, as dd.MM.yyyy.
    values.insert(QStringLiteral("d"), SqlFragment::date(referenceDate(), "dd.MM.yyyy"));
    // Without an entity code, E is an empty fragment and adds no company restriction. With code 3,
    // E becomes " where a.EMPRESA = 3".
    const std::optional<qint64> entity = entityCode();
    values.insert(QStringLiteral("E"),
                  entity ? SqlFragment::code(" where a.EMPRESA = ") + SqlFragment::number(*entity)
                         : SqlFragment());
}

} // namespace qarvel::annexes
