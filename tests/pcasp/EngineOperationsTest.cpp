// Engine operations that read nothing beyond the creation, over databases without rows: a
// single entity and no state table, so every state keeps its own tables.
#include "data/error/Errors.h"
#include "pcasp/TPCASP.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qarvel;

namespace {

// Data access that returns an empty result set for any PCASP or VORN query, so the engine works
// only from what its constructor is given.
class NoRows : public pcasp::IPCASPDataAccess {
public:
    fb::ResultSet openPCASP(const QString&) override { return {}; }
    fb::ResultSet openVORN(const QString&) override { return {}; }
};

// Builds an engine for one state and year over NoRows; the last argument, -1, is passed through
// unchanged.
std::shared_ptr<pcasp::TPCASP> engineWithoutRows(const char* uf, const char* year) {
    return std::make_shared<pcasp::TPCASP>(uf, year, std::make_shared<NoRows>(), -1);
}

// Returns the text of the AppError the call throws, or an empty string when it throws nothing;
// other exceptions are not caught.
QString errorText(const std::function<void()>& work) {
    try {
        work();
    } catch (const data::AppError& e) {
        return e.text();
    }
    return QString();
}

} // namespace

// The second argument picks one of three forms. A lists column names, S is a select list, and G
// joins the same columns with || into one key. ISF falls back from CONDIA_TCE.ISF to
// CONPLA_TCE.IDENTIFICADOR_SUP_FINAN through COALESCE.
TEST(TPCASP, BalanceMatrixColumns) {
    const QString isf =
        QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");

    // Every class of a state without a table of its own.
    const auto sc = engineWithoutRows("SC", "2023");
    // A state without its own table gives the same three columns for any class, here 0, 5 and 17.
    for (int accountClass : {0, 5, 17}) {
        EXPECT_EQ(sc->balanceMatrixColumns(accountClass, "A").toStringList(),
                  (QStringList{"UG", "BALCO", "ISF"}));
        EXPECT_EQ(sc->balanceMatrixColumns(accountClass, "S").toString(),
                  "CONDIA_TCE.UG,CONDIA_TCE.BALCO, " + isf + " AS ISF ");
        EXPECT_EQ(sc->balanceMatrixColumns(accountClass, "G").toString(),
                  "CONDIA_TCE.UG||CONDIA_TCE.BALCO||" + isf);
    }

    // RO from 2021 has its own layout, in which the columns depend on the account class. In the S
    // form, ANO_CONTRATO and ANO_CONV are renamed so they match ANO_CONTRATO_TCE and
    // ANO_CONVENIO_TCE in the A list.
    const auto ro = engineWithoutRows("RO", "2021");
    EXPECT_EQ(ro->balanceMatrixColumns(14, "A").toStringList(),
              (QStringList{"UG", "BALCO", "CONTRATO", "ANO_CONTRATO_TCE", "CONVENIO",
                           "ANO_CONVENIO_TCE", "FORN_TIPO", "FORN_IDENT"}));
    EXPECT_EQ(ro->balanceMatrixColumns(14, "S").toString(),
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.CONTRATO, CONDIA_TCE.ANO_CONTRATO AS "
              "ANO_CONTRATO_TCE, CONDIA_TCE.CONVENIO, CONDIA_TCE.ANO_CONV AS ANO_CONVENIO_TCE, "
              "CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT ");
    EXPECT_EQ(ro->balanceMatrixColumns(3, "S").toString(),
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, " + isf +
                  " AS ISF, CONDIA_TCE.CDCATEC, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.FONINDUSO, "
                  "CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO ");
    const std::pair<int, QStringList> names[] = {
        {0, {"UG", "BALCO", "ISF"}},
        {1, {"UG", "BALCO", "ISF", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "CODRE"}},
        {4, {"UG", "BALCO", "DESALD"}},
        {8, {"UG", "BALCO", "ISF", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "TIPO_MOV"}},
        {9, {"UG", "BALCO"}},
        {11, {"UG", "BALCO", "DIVIDA"}},
        {16, {"UG", "BALCO", "ANO_DOC", "FORN_TIPO", "FORN_IDENT"}},
    };
    for (const auto& [accountClass, expected] : names)
        EXPECT_EQ(ro->balanceMatrixColumns(accountClass, "A").toStringList(), expected)
            << accountClass;
    // An invalid result, not an error, marks a form or class with no layout: RO class 3 has no G
    // form, and class 18 has no layout at all.
    EXPECT_FALSE(ro->balanceMatrixColumns(3, "G").isValid());
    EXPECT_FALSE(ro->balanceMatrixColumns(18, "A").isValid());

    // Other state tables and RO's earlier ranges are not available.
    const std::pair<const char*, const char*> others[] = {
        {"RO", "2020"}, {"BA", "2023"}, {"SP", "2023"}};
    // These combinations throw instead, with text saying the layouts are not available in this
    // version.
    for (const auto& [uf, year] : others)
        EXPECT_TRUE(errorText([&] {
                        engineWithoutRows(uf, year)->balanceMatrixColumns(1, "A");
                    }).contains(QString::fromUtf8("não estão disponíveis nesta versão")))
            << uf << ' ' << year;
}

// Each listed operation throws an AppError whose text opens and closes with fixed phrases around a
// quoted part.
TEST(TPCASP, OperationsNotAvailableSaySo) {
    const auto engine = engineWithoutRows("RO", "2023");
    const std::function<void()> calls[] = {
        [&] { engine->expenseAccounts("3.1.90.11"); },
        [&] { engine->revenueAccounts("1.1.1.2"); },
        [&] { engine->balanceMatrixColumnsByYear(1, "A"); },
        [&] { engine->balanceMatrixJoinsByYear(1); },
        [&] { engine->auxiliaryFile("X"); },
        [&] { engine->expenseCategoryCondition("3.1.90.11", "01"); },
        [&] { engine->pandemicAndAmendmentCondition("B", "A", nullptr, 0); },
        [&] { engine->groupedBudgetLinkCondition("B", "A", nullptr, 0); },
        [&] { engine->openUnits(3); },
        [&] { engine->sourceComplementCode("1.500"); },
        [&] { engine->planCode("111110000"); },
        [&] { engine->revenueCodeClass("1.1.1.2"); },
    };
    // errorText returns an empty string when nothing is thrown, so an operation that stops
    // throwing also fails the check.
    for (const auto& call : calls) {
        const QString text = errorText(call);
        EXPECT_TRUE(
            text.startsWith(QString::fromUtf8("A operação do plano de contas \"")) &&
            text.endsWith(QString::fromUtf8("\" não está disponível nesta versão do QARVEL.")))
            << text;
    }
}
