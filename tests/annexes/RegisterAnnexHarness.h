/*
 * Builds shared fixtures for the register annex tests: inline writers that each insert one row
 * into a register table through a Scenario, and Harness, which writes a 2023 client plus the
 * test's own scenario and then opens the connection. Harness::module creates any annex module with
 * month, month name, entity and link fields set, the print time fixed, and printed pages captured
 * into pages for printedTexts to read.
 */
#pragma once

#include "annexes/common/AnnexModule.h"
#include "data/RunContext.h"
#include "dataset/Dataset.h"
#include "fixture/Scenario.h"
#include "tests/support/DataModules.h"

#include <QDate>

#include <functional>
#include <memory>

// What the tests of the debt, asset and transfer annexes share: rows of their registers written
// by column, and modules handed the fields the generation flow hands them.
namespace qarvel::test::registers {

// Thin wrappers so that the row literals read without the fixture prefix.
inline fb::Value money(const char* value) {
    return fixture::money(value);
}

inline fb::Value day(int year, int month, int dayOfMonth) {
    return fixture::date(year, month, dayOfMonth);
}

// Each field goes into the DIVIDA column of the same meaning in debt(); codif carries a creditor
// code, as writeRegisters pairs 501 with creditor 501.
struct Debt {
    int pkdiv;
    int empresa;
    int lei;
    QDate leiData;
    const char* contrato;
    int codif;
};

inline void debt(fixture::Scenario& s, const Debt& d) {
    s.rows().insert("DIVIDA", {{"PKDIV", fixture::integer(d.pkdiv)},
                               {"EMPRESA", fixture::integer(d.empresa)},
                               {"LEI", fixture::integer(d.lei)},
                               {"LEI_DATA", fb::Value::date(d.leiData)},
                               {"CONTRATO", fixture::text(d.contrato)},
                               {"CODIF", fixture::integer(d.codif)}});
}

// An instalment; an invalid date leaves its column null.
struct Instalment {
    int pkdiv;
    const char* principal;
    const char* charges;
    const char* interest;
    QDate cancelled;
    QDate paid;
    // The deposit defaults to the text "0", so it is stored as zero money rather than null, unlike
    // the dates.
    const char* deposit = "0";
    QDate deposited = QDate();
    QDate depositDrawn = QDate();
};

inline void instalment(fixture::Scenario& s, const Instalment& p) {
    // The counter is static, so keys keep rising across every scenario in the process and are
    // never reused; movement and transfer work the same way.
    static int next = 0;
    const auto dateOrNull = [](const QDate& d) {
        return d.isValid() ? fb::Value::date(d) : fb::Value();
    };
    s.rows().insert("DIVIDA_PARCELA", {{"PKPARCELA", fixture::integer(++next)},
                                       {"PKDIV", fixture::integer(p.pkdiv)},
                                       {"VLR_PRINC", money(p.principal)},
                                       {"VLR_ENCARGOS", money(p.charges)},
                                       {"VLR_JUROS", money(p.interest)},
                                       {"DATA_CANC", dateOrNull(p.cancelled)},
                                       {"DATA_PAGTO", dateOrNull(p.paid)},
                                       {"VLR_DEPOSITO", money(p.deposit)},
                                       {"DATA_DEPOSITO", dateOrNull(p.deposited)},
                                       {"DATA_BAIXA_DEPOSITO", dateOrNull(p.depositDrawn)}});
}

struct Asset {
    int code;
    int empresa;
    const char* group;
    const char* plate;
    QString description;
    double acquisition;
    const char* invoice; // nullptr leaves it null
    const char* account;
};

// The acquisition value is written as a real through fb::Value::real, not through money().
inline void asset(fixture::Scenario& s, const Asset& a) {
    s.rows().insert("PT_CADPAT", {{"CODIGO_PAT", fixture::integer(a.code)},
                                  {"EMPRESA_PAT", fixture::integer(a.empresa)},
                                  {"CODIGO_GRU_PAT", fixture::text(a.group)},
                                  {"CHAPA_PAT", fixture::text(a.plate)},
                                  {"DISCR_PAT", fixture::text(a.description)},
                                  {"VALAQU_PAT", fb::Value::real(a.acquisition)},
                                  {"NOTA_PAT", a.invoice ? fixture::text(a.invoice) : fb::Value()},
                                  {"CODIGO_CPL_PAT", fixture::text(a.account)}});
}

inline void movement(fixture::Scenario& s, int asset, const char* kind, const QDate& date,
                     const char* value, const char* hash = "1") {
    static int next = 0;
    s.rows().insert("PT_MOVBEM", {{"CODIGO_MOV", fixture::integer(++next)},
                                  {"CODIGO_PAT_MOV", fixture::integer(asset)},
                                  {"TIPO_MOV", fixture::text(kind)},
                                  {"DATA_MOV", fb::Value::date(date)},
                                  {"VALOR_MOV", money(value)},
                                  {"HASH_SINC", fixture::text(hash)}});
}

// A transfer; a null cheque stays null.
inline void transfer(fixture::Scenario& s, int from, int to, const QDate& date, const char* value,
                     const char* cheque, const QString& nature) {
    static int next = 0;
    s.rows().insert("TRANSFENTIDADE", {{"PKTRANSF", fixture::integer(++next)},
                                       {"ENTIDADEORIGEM", fixture::integer(from)},
                                       {"ENTIDADEDESTINO", fixture::integer(to)},
                                       {"DTLAN", fb::Value::date(date)},
                                       {"VALOR", money(value)},
                                       {"CHEQUE", cheque ? fixture::text(cheque) : fb::Value()},
                                       {"HISTO", fixture::text(nature)}});
}

// A fresh exercise 2023 with the scenario written, and modules handed a month and a selection
// as the generation flow hands them; the pages printed are kept.
struct Harness : DataModules {
    // The scenario runs inside the same write, after the client, so its rows belong to that 2023
    // client; the connection opens only once the writing is done.
    explicit Harness(const std::function<void(fixture::Scenario&)>& scenario) {
        test.write([&scenario](fixture::Scenario& s) {
            s.client(2023, "Porto Velho", "RO", "PREFEITURA");
            scenario(s);
        });
        dm.Conexao.open();
        // dmTce is set to match the client just written; the header tests look for the client name
        // set here.
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "Porto Velho";
        dmTce.NomeCli = "PREFEITURA MUNICIPAL DE PORTO VELHO";
    }

    // `month` 0 is a command run without a month: Tag 0 and no month name.
    template <typename Module>
    std::unique_ptr<Module> module(int month, const QString& entity = QString(),
                                   const QString& group = QString(),
                                   const QString& code = QString()) {
        // Module must be constructible from the shared ModuleContext.
        auto m = std::make_unique<Module>(context);
        m->Tag = month;
        // Months 1 to 12 take the name at index month - 1, so 3 gives the third name; any other
        // value leaves NOMEMES empty.
        m->NOMEMES =
            month >= 1 && month <= 12 ? data::RunContext::monthNames().value(month - 1) : QString();
        m->ENTIDADE = entity;
        m->VINGRUPO = group;
        m->VINCODIGO = code;
        // A fixed print time keeps the page text independent of the clock.
        m->relatorio().setPrintTime(QDateTime(QDate(2023, 12, 14), QTime(10, 0)));
        // The presenter stores the printed pages instead of showing them, so pages always holds
        // the last print.
        m->relatorio().setScreenPresenter(
            [this](report::Report&, const report::PageSet& printed) { pages = printed; });
        return m;
    }

    // A money field of the main dataset's row `row`, as plain text with two decimals.
    static QString moneyAt(const annexes::AnnexModule& module, int row, const char* field) {
        // The module hands back a const dataset, and walking rows needs a mutable one; the cursor
        // is left on the row read.
        auto& rows = const_cast<dataset::Dataset&>(*module.mainDataset());
        rows.first();
        // Example: row 2 means first and then two calls to next, which lands on the third row.
        for (int i = 0; i < row; ++i)
            rows.next();
        return rows.fieldByName(field).asMoney().toCentsString();
    }

    // Every text the last print laid out, page after page.
    QStringList printedTexts() const {
        QStringList texts;
        for (int page = 0; page < pages.pageCount(); ++page)
            texts += pages.texts(page);
        return texts;
    }

    format::Formatter formatter;
    // context takes dm, dmTce and ui from the DataModules base and formatter from the member above
    // it, so formatter must stay declared first.
    annexes::ModuleContext context{dm, dmTce, ui, formatter, {}};
    report::PageSet pages;
};

} // namespace qarvel::test::registers
