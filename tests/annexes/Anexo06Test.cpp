/*
 * Tests annex 6, whose data is typed into a register file. The first time a month is opened, the
 * file is created and pre-filled from bids and contracts; later openings keep what was typed, and
 * the report prints only from that file. Typed writes a scenario and opens the database. open()
 * loads one month through TypedDataRegister, which the tests close with FecharXML before the file
 * is reopened or read. print() builds a fresh TDmAnexo06_2009 on each call and captures its pages
 * through the screen presenter.
 */
#include "annexes/in13/TDmAnexo06_2009.h"
#include "annexes/in13/TypedDataRegister.h"
#include "data/RunContext.h"
#include "report/core/LayoutCheck.h"
#include "tests/annexes/RegisterPackets.h"
#include "tests/support/DataModules.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// A null modality is stored as a null LICIT, which the pre-fill turns into code OU.
void bid(fixture::Scenario& s, int numlic, const char* process, const QVariant& modality,
         const char* number, QDate adjudicated, QDate closed, const char* description) {
    s.rows().insert(
        "CADLIC", {{"NUMLIC", fixture::integer(numlic)},
                   {"PROCESSO", fixture::text(process)},
                   {"LICIT", modality.isNull() ? fb::Value() : fixture::text(modality.toString())},
                   {"PROCLIC", fixture::text(number)},
                   {"DTADJ", fb::Value::date(adjudicated)},
                   {"DTENC", fb::Value::date(closed)},
                   {"DISCR", fixture::text(description)}});
}

// SUBEM is the lot, CODIF the creditor and VATO1 the item value. Only the first lot counts toward
// a bid's pre-filled value.
void item(fixture::Scenario& s, int numlic, int item, int lot, int codif, const char* value) {
    s.rows().insert("CADPRO", {{"NUMLIC", fixture::integer(numlic)},
                               {"ITEM", fixture::integer(item)},
                               {"SUBEM", fixture::integer(lot)},
                               {"CODIF", fixture::integer(codif)},
                               {"VATO1", fixture::money(value)}});
}

// March of 2023: a contract signed in March on a bid closed in February and amended twice,
// two bids closed in March (one without a modality text) with items of two lots, and what
// falls in April.
void writeScenario(fixture::Scenario& s) {
    s.client(2023, "Porto Velho", "RO", "PREFEITURA");
    s.entity(1, "PREFEITURA", 1);
    s.creditor(1, "CONSTRUTORA ALFA LTDA", "1");
    s.creditor(2, "BETA COMERCIO", "2");
    bid(s, 10, "10/2023", QString::fromUtf8("Pregão Eletrônico"), "001/2023", QDate(2023, 3, 5),
        QDate(2023, 3, 3), "MERENDA ESCOLAR");
    bid(s, 11, "11/2023", QString::fromUtf8("TOMADA DE PREÇOS"), "002/2023", QDate(2023, 2, 25),
        QDate(2023, 2, 20), "OBRA DA ESCOLA");
    bid(s, 12, "12/2023", QVariant(), "003/2023", QDate(2023, 3, 16), QDate(2023, 3, 15),
        "MATERIAL DE LIMPEZA");
    bid(s, 13, "13/2023", QString::fromUtf8("CONVITE"), "004/2023", QDate(2023, 4, 3),
        QDate(2023, 4, 2), "ABRIL");
    // Bid 10's lot 1 items sum to 100.00 + 50.50 = 150.5, the pre-filled value; lot 2's 999.00 is
    // left out.
    item(s, 10, 1, 1, 1, "100.00");
    item(s, 10, 2, 1, 1, "50.50");
    item(s, 10, 3, 2, 2, "999.00");
    item(s, 12, 1, 1, 2, "70.00");
    item(s, 13, 1, 1, 2, "1.00");
    // Contracts refer to NLICITACAO 501, which this row maps to bid 11. That gives C-1/2023 the
    // process 11/2023, modality TP and number 002/2023.
    s.rows().insert("CADLICITACAO",
                    {{"NLICITACAO", fixture::integer(501)}, {"NUMLIC", fixture::integer(11)}});
    const auto contract = [&s](const char* code, QDate signedOn, int numlic, const char* value) {
        s.rows().insert("CONTRATOS", {{"CODIGO", fixture::text(code)},
                                      {"DTASSI", fb::Value::date(signedOn)},
                                      {"CODIF", fixture::integer(1)},
                                      {"NUMLIC", fixture::integer(numlic)},
                                      {"OBJETI", fixture::text("OBRA DA ESCOLA MUNICIPAL")},
                                      {"VALCON", fixture::money(value)}});
    };
    contract("C-1/2023", QDate(2023, 3, 10), 501, "12345.67");
    contract("C-2/2023", QDate(2023, 4, 10), 501, "1.00");
    int key = 0;
    // The amendments are inserted out of date order. The pre-filled row shows 20/05/2023, the
    // latest date, not the last one inserted.
    for (QDate amended : {QDate(2023, 4, 1), QDate(2023, 5, 20), QDate(2023, 4, 15)})
        s.rows().insert("CONTRATOSADITAMENTO", {{"PKADITAMENTO", fixture::integer(++key)},
                                                {"CONTRATO", fixture::text("C-1/2023")},
                                                {"DTLAN", fb::Value::date(amended)}});
}

struct Typed : test::DataModules {
    explicit Typed(const std::function<void(fixture::Scenario&)>& scenario = writeScenario) {
        test.write(scenario);
        dm.Conexao.open();
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "Porto Velho";
        dmTce.NomeCli = "PREFEITURA";
    }

    // The file sits in the configuration's D path, apart from the database.
    QString path() const { return test.configuration().RETORNA_CAMINHO("D") + "ROIN13TC06.XML"; }

    // The data of the typed-data window for a month of 2023.
    std::unique_ptr<annexes::TypedDataRegister> open(int month) {
        auto r = std::make_unique<annexes::TypedDataRegister>(dm);
        // The month is passed unpadded, so a register keyed on "3" and one keyed on "4" are
        // different periods of the same file.
        r->fields = annexes::TypedDataFields{"06", "2023", QString::number(month), "", ""};
        r->AbrirXML();
        return r;
    }

    // Prints the annex of a month from the file.
    bool print(int month, const QString& group = QString(), const QString& code = QString()) {
        annexes::TDmAnexo06_2009 module(context);
        module.Tag = month;
        module.NOMEMES = data::RunContext::monthNames().value(month - 1);
        module.VINGRUPO = group;
        module.VINCODIGO = code;
        module.relatorio().setScreenPresenter(
            [this](report::Report&, const report::PageSet& printed) { pages = printed; });
        module.Imprimir();
        // printed() is false when there was nothing to print, as with a missing file.
        return module.printed();
    }

    QStringList texts(const char* item) const {
        QStringList out;
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const report::Primitive* p : pages.byItem(page, item))
                out << p->text;
        return out;
    }

    format::Formatter formatter;
    annexes::ModuleContext context{dm, dmTce, ui, formatter, {}};
    report::PageSet pages;
};

// Field values are joined with '|' in field order, so empty fields show as adjacent separators.
QString row(dataset::Dataset& rows) {
    QStringList values;
    for (int i = 0; i < rows.fieldCount(); ++i)
        values << rows.field(i).asString();
    return values.join('|');
}

QStringList rowsOf(dataset::Dataset& rows) {
    QStringList out;
    // The cursor is left at eof after the loop.
    for (rows.first(); !rows.eof(); rows.next())
        out << row(rows);
    return out;
}

} // namespace

// The first use creates the file and pre-fills the month: the contracts signed in it and the
// bids closed in it with their first lot, in the order of link group, bid date, modality and
// number.
TEST(Anexo06, FirstUsePreFillsTheMonthFromContractsAndBids) {
    Typed t;
    EXPECT_FALSE(QFileInfo::exists(t.path()));
    auto data = t.open(3);
    ASSERT_TRUE(QFileInfo::exists(t.path()));
    // The contract row's date 25/02/2023 is bid 11's adjudication date, while the bid rows show
    // their closing dates 03/03 and 15/03. Bid 12, with a null modality, gets OU.
    EXPECT_EQ(rowsOf(data->dsXML),
              (QStringList{"2023|3|||11/2023|TP|002/2023|25/02/2023|C-1/2023|10/03/2023|20/05/2023|"
                           "CONSTRUTORA ALFA LTDA|OBRA DA ESCOLA MUNICIPAL|12345.67",
                           "2023|3|||10/2023|PR|001/2023|03/03/2023||||CONSTRUTORA ALFA LTDA|"
                           "MERENDA ESCOLAR|150.5",
                           "2023|3|||12/2023|OU|003/2023|15/03/2023||||BETA COMERCIO|"
                           "MATERIAL DE LIMPEZA|70"}));
    data->FecharXML();

    // The file holds what was pre-filled; April is another period of the same file.
    auto april = t.open(4);
    // April holds bid 13, closed on 2 April, and contract C-2, signed on 10 April. Together with
    // March's three rows that makes five in the file.
    EXPECT_EQ(april->dsXML.recordCount(), 2);
    dataset::Dataset all("all");
    annexes::RegisterFile(t.path()).load(all);
    EXPECT_EQ(all.recordCount(), 5);
}

TEST(Anexo06, ModalityKeywords) {
    const struct {
        const char* text;
        const char* code;
    } cases[] = {{"Convite", "CV"},
                 {"TOMADA DE PREÇOS", "TP"},
                 {"Concorrência Pública", "CC"},
                 {"DISPENSA DE LICITAÇÃO", "DL"},
                 {"pregão presencial", "PR"},
                 {"INEXIGIBILIDADE", "IL"},
                 {"LEILÃO", "OU"},
                 {"PREGAO SEM TIL", "OU"},
                 {"", "OU"}};
    // Case n becomes bid n with number 100 + n. Sorting LICIT_NUMERO from "101" to "109" then
    // keeps the order of the cases.
    Typed t([&cases](fixture::Scenario& s) {
        s.client(2023, "Porto Velho", "RO", "PREFEITURA");
        int n = 0;
        for (const auto& c : cases) {
            ++n;
            // An empty text becomes a null LICIT.
            bid(s, n, QByteArray::number(n).constData(),
                *c.text ? QVariant(QString::fromUtf8(c.text)) : QVariant(),
                QByteArray::number(100 + n).constData(), QDate(2023, 6, 1), QDate(2023, 6, 1), "X");
            item(s, n, 1, 1, 1, "1.00");
        }
    });
    auto data = t.open(6);
    QStringList codes;
    data->dsXML.setIndexFieldNames("LICIT_NUMERO");
    for (data->dsXML.first(); !data->dsXML.eof(); data->dsXML.next())
        codes << data->dsXML.fieldByName("LICIT_MODALIDADE").asString();
    // "PREGAO" without the tilde and LEILÃO fall to OU, the same as a null modality.
    EXPECT_EQ(codes, (QStringList{"CV", "TP", "CC", "DL", "PR", "IL", "OU", "OU", "OU"}));
}

// A month already typed is shown as typed and not pre-filled again; "Carregar Dados" replaces
// the month's rows by a fresh pre-fill and leaves the other months alone.
TEST(Anexo06, TypedRowsStayUntilCarregarDados) {
    Typed t;
    auto data = t.open(3);
    data->dsXML.first();
    // The first row deleted is the contract row of 11/2023, replaced by a typed row.
    data->dsXML.deleteRecord();
    data->appendRow();
    data->dsXML.fieldByName("PROCESSO").setAsString("DIGITADO");
    data->dsXML.fieldByName("VALOR").setAsFloat(9.5);
    data->dsXML.post();
    data->FecharXML();

    auto again = t.open(3);
    QStringList processes;
    for (again->dsXML.first(); !again->dsXML.eof(); again->dsXML.next())
        processes << again->dsXML.fieldByName("PROCESSO").asString();
    EXPECT_EQ(processes, (QStringList{"DIGITADO", "10/2023", "12/2023"}));
    again->FecharXML();
    // Opening April here pre-fills it. The count of five below then shows that CarregarDados on
    // March left April's two rows in place.
    auto april = t.open(4);
    april->FecharXML();

    auto reload = t.open(3);
    reload->CarregarDados();
    processes.clear();
    for (reload->dsXML.first(); !reload->dsXML.eof(); reload->dsXML.next())
        processes << reload->dsXML.fieldByName("PROCESSO").asString();
    EXPECT_EQ(processes, (QStringList{"11/2023", "10/2023", "12/2023"}));
    reload->FecharXML();
    dataset::Dataset all("all");
    annexes::RegisterFile(t.path()).load(all);
    EXPECT_EQ(all.recordCount(), 5);
    // The typed month is kept in the backup.
    dataset::Dataset backup("backup");
    // The backup file sits beside the register under the .BAK suffix.
    annexes::RegisterFile(t.path() + ".BAK").load(backup);
    backup.setFilter("PROCESSO = 'DIGITADO'");
    EXPECT_EQ(backup.recordCount(), 1);
}

// The annex prints the month's rows of the file, only those of the link chosen (the group,
// then the code), never the database's.
TEST(Anexo06, PrintsTheMonthAndTheLinkFromTheFile) {
    Typed t;
    const QString fields = test::contractsFields();
    // The rows are written straight into the file. D is from 2022 and E from April, so only A, B
    // and C belong to March 2023.
    test::writeFile(
        t.path(),
        test::packet(fields,
                     "<ROW ANO=\"2023\" MES=\"3\" VINGRUPO=\"001\" VINCODIGO=\"001\" "
                     "PROCESSO=\"A\" LICIT_DATA=\"20230310\" VALOR=\"1234.5\"/>"
                     "<ROW ANO=\"2023\" MES=\"3\" VINGRUPO=\"001\" VINCODIGO=\"002\" "
                     "PROCESSO=\"B\" LICIT_DATA=\"20230301\" VALOR=\"-2\"/>"
                     "<ROW ANO=\"2023\" MES=\"3\" VINGRUPO=\"002\" PROCESSO=\"C\" "
                     "VALOR=\"3\"/>"
                     "<ROW ANO=\"2022\" MES=\"3\" VINGRUPO=\"001\" PROCESSO=\"D\" VALOR=\"4\"/>"
                     "<ROW ANO=\"2023\" MES=\"4\" VINGRUPO=\"001\" PROCESSO=\"E\" VALOR=\"5\"/>")
            .toUtf8());
    const struct {
        const char* group;
        const char* code;
        QStringList processes;
    } cases[] = {
        {"", "", {"B", "A", "C"}},
        {"001", "", {"B", "A"}},
        {" 001 ", "002", {"B"}},
        {"", "002", {"B", "A", "C"}}, // a code alone does not filter
        {"0", "", {}},                // the group matches exactly
        {"0' OR ''='", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.code);
        ASSERT_TRUE(t.print(3, c.group, c.code));
        EXPECT_EQ(t.texts("ppDBText1"), c.processes);
    }
    ASSERT_TRUE(t.print(3));
    // The values print in Brazilian format: -2 becomes -2,00 and 1234.5 becomes 1.234,50.
    EXPECT_EQ(t.texts("ppDBText8"), (QStringList{"-2,00", "1.234,50", "3,00"}));
    EXPECT_EQ(t.texts("MesRef"), QStringList{QString::fromUtf8("Março/2023")});
    EXPECT_EQ(t.texts("Cidade"),
              QStringList{QString::fromUtf8("PORTO VELHO, 31 de março de 2023")});
    EXPECT_EQ(t.texts("Nome"), QStringList{"PREFEITURA"});
    EXPECT_TRUE(t.texts("lblNota").first().startsWith("* Exceto"));
}

TEST(Anexo06, TheListingNamesTheFileAndAMissingFilePrintsNothing) {
    Typed t;
    // Printing without the file returns false, shows the message, and does not create the file.
    EXPECT_FALSE(t.print(3));
    EXPECT_EQ(t.ui.messages().back().text,
              annexes::TypedData::missingFileMessage(annexes::TypedAnnex::TC06, t.path()));
    EXPECT_FALSE(QFileInfo::exists(t.path()));

    // Opening and closing March creates the file with its pre-fill, so the next print has data.
    t.open(3)->FecharXML();
    t.dmTce.SQL_TAG = 1;
    t.ui.clear();
    ASSERT_TRUE(t.print(3));
    const QString listing = t.ui.transcript().join('\n');
    EXPECT_TRUE(listing.contains("Modelo: QARVEL Anexo 6 - 2009")) << listing.toStdString();
    EXPECT_TRUE(
        listing.contains(QString::fromUtf8("Relatório gerado a partir do arquivo ") + t.path()))
        << listing.toStdString();
}

// Values up to 9.999.999.999,99, names of 50 and objects of 200 characters fit; the column
// titles come back on every page.
TEST(Anexo06, TheLayoutHoldsTheLargestValuesAndLongestTexts) {
    Typed t;
    auto data = t.open(5);
    // There are 60 rows at the widest widths, so the listing runs over pages; the first row
    // carries the negative limit.
    for (int i = 0; i < 60; ++i) {
        data->appendRow();
        data->dsXML.fieldByName("VINGRUPO").setAsString("001");
        data->dsXML.fieldByName("PROCESSO").setAsString("999999/2023");
        data->dsXML.fieldByName("LICIT_MODALIDADE").setAsString("PR");
        data->dsXML.fieldByName("LICIT_NUMERO").setAsString("999999/2023");
        data->dsXML.fieldByName("LICIT_DATA").setAsDate(QDate(2023, 5, 31));
        data->dsXML.fieldByName("CONTR_NUMERO").setAsString("999999/2023");
        data->dsXML.fieldByName("CONTR_DATA_ORIGINAL").setAsDate(QDate(2023, 5, 31));
        data->dsXML.fieldByName("CONTR_DATA_ADITIVO").setAsDate(QDate(2023, 12, 31));
        data->dsXML.fieldByName("ADJUDICATARIO")
            .setAsString(QString::fromUtf8("CONSTRUTORA E INCORPORADORA MÃE D'ÁGUA ")
                             .leftJustified(50, u'W'));
        data->dsXML.fieldByName("OBJETO").setAsString(
            QString::fromUtf8("EXECUÇÃO DE OBRAS ").leftJustified(200, u'W'));
        data->dsXML.fieldByName("VALOR").setAsFloat(i == 0 ? -9999999999.99 : 9999999999.99);
        data->dsXML.post();
    }
    data->FecharXML();
    ASSERT_TRUE(t.print(5));
    ASSERT_GE(t.pages.pageCount(), 2);
    for (const report::TextFitProblem& problem : report::textFitProblems(t.pages))
        ADD_FAILURE() << problem.describe().toStdString();
    for (const report::TextOverlap& overlap : report::overlappingTexts(t.pages))
        ADD_FAILURE() << overlap.describe().toStdString();
    // Exactly one lblObjeto on each page shows that the column titles repeat.
    for (int page = 0; page < t.pages.pageCount(); ++page)
        EXPECT_EQ(t.pages.byItem(page, "lblObjeto").size(), 1u) << page;
}
