/*
 * Tests for GenerationFlow, which takes one annex command from its check box to a refused,
 * declined, cancelled, printed or published result. The Flow fixture seeds a client database and
 * builds a ModuleContext whose report hook counts screen previews and sends printer output to a
 * scratch file. Its click fills a Selection and the run's end date, then hands the command row to
 * flow.run. For the listed check boxes the row's module is replaced by RecordingModule, which
 * copies into the shared printed vector what the flow handed it and prints a blank page. Each test
 * queues scripted answers on ui before clicking, then checks that log, the dialog transcript and
 * the database rows.
 */
#include "annexes/common/GenerationFlow.h"
#include "annexes/CommandTable.h"
#include "data/IniFile.h"
#include "data/ScriptedInteraction.h"
#include "data/error/Errors.h"
#include "tests/support/DataModules.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace qarvel;
using annexes::RunResult;

namespace {

// What a module saw when it printed.
struct Printed {
    QString module;
    // tag and tc02 start at -1; beforePrint overwrites both in every record it logs.
    int tag = -1;
    QString entidade, entidadeNome, vingrupo, vincodigo, lgrupo, mes, nomemes;
    QDate dtfim;
    QString ordenador, cargo, answer;
    int tc02 = -1;
    report::DeviceType device = report::DeviceType::Pdf;
    int copies = 0;
    QString observation;
};

// A module that records its hand-over instead of reading the database, and prints a blank page.
// In place of Annex 02 it asks a question of its own, as Annexes 02 and 18 do.
class RecordingModule : public annexes::AnnexModule {
public:
    // Declares itself under a fixed name and template, whatever command row created it, so every
    // recorded check box runs the same code.
    RecordingModule(annexes::ModuleContext& context, QString name, std::vector<Printed>& log)
        : AnnexModule(context, annexes::AnnexDeclaration("RecordingModule", "QARVEL_05.RTM")),
          m_name(std::move(name)), m_log(log) {
        // An empty layout is enough for the flow to lay out, preview or print one blank page.
        relatorio().setLayout(report::ReportLayout());
    }

    // Stores VarTC02Ordem at question time, which lets a test prove CONFIG.INI was read before
    // this call. Only the CheckBox2 instance asks anything.
    void askQuestions(data::Interaction& ui, const data::RunContext& run) override {
        m_tc02 = run.VarTC02Ordem;
        if (m_name != "CheckBox2")
            return;
        // The question's default is true; the answer is kept as text so it can be compared with
        // "Sim" or "Não".
        m_answer = ui.askYesNo("pergunta-do-anexo", "CONFIRMAÇÃO", "Pergunta do " + m_name + "?",
                               data::MessageIcon::Question, true)
                       ? "Sim"
                       : "Não";
    }

protected:
    // Snapshots the inherited members the flow filled in, plus the report's device and copies, and
    // returns true so printing goes on.
    bool beforePrint() override {
        Printed p;
        p.module = m_name;
        p.tag = Tag;
        p.entidade = ENTIDADE;
        p.entidadeNome = ENTIDADE_NOME;
        p.vingrupo = VINGRUPO;
        p.vincodigo = VINCODIGO;
        p.lgrupo = LGRUPO;
        p.mes = MES;
        p.nomemes = NOMEMES;
        p.dtfim = DTFIM;
        p.ordenador = VarOrdenaDespesaNome;
        p.cargo = VarOrdenaDespesaCargo;
        p.answer = m_answer;
        p.tc02 = m_tc02;
        p.device = relatorio().printSettings().device;
        p.copies = relatorio().printSettings().copies;
        p.observation = observation;
        m_log.push_back(p);
        return true;
    }

private:
    QString m_name;
    // A reference to Flow::printed, so the Flow must outlive every module it creates.
    std::vector<Printed>& m_log;
    QString m_answer;
    int m_tc02 = -1;
};

// One seeded database, one scripted interaction and one GenerationFlow per test.
struct Flow : test::DataModules {
    Flow() {
        test.seedClient();
        test.write([](fixture::Scenario& s) {
            // Company 1 gets ordinator ANA and position PREFEITA, which the ordinator checks read
            // back.
            s.rows().execute(
                "UPDATE TABEMPRESA SET NOME_ORDENA = 'ANA', CARGO_ORDENA = 'PREFEITA', "
                "CPF_ORDENA = '1' WHERE EMPRESA = 1");
            // Entity 7 gets no ordinator; OrdinatorComesFromTheTypedGroupChecked relies on that.
            s.entity(7, "FUNDO", 3);
        });
        dm.Conexao.open();
        run.ANO = 2023;
        // click indexes this list by the zero-based month.
        run.NomeMes = data::RunContext::monthNames();
    }

    // The command row of the check box; the rows of recorded annexes create a recording
    // module instead of theirs.
    annexes::Command command(const char* checkBox) {
        // Copies the command row; the result of findCommand is dereferenced unchecked, so the
        // check box must exist in the table.
        annexes::Command row = *annexes::findCommand(checkBox);
        // A row without a module makes the flow answer NotAvailable, as CheckBox14D shows.
        if (unbuilt.contains(checkBox))
            row.module = nullptr;
        if (recorded.contains(checkBox))
            row.module = [this, checkBox](annexes::ModuleContext& c) {
                return std::make_unique<RecordingModule>(c, checkBox, printed);
            };
        return row;
    }

    // month is zero-based and -1 means no month chosen. For month 2 the box reads "03 - " followed
    // by NomeMes[2], and VarDataFim becomes lastDayOfMonth(3, 2023), the 31st of March.
    RunResult click(const char* checkBox, int month = 2, const QString& group = QString()) {
        annexes::Selection selection;
        selection.monthIndex = month;
        selection.monthBoxText =
            month < 0
                ? QString()
                : QString("%1 - %2").arg(month + 1, 2, 10, QChar('0')).arg(run.NomeMes[month]);
        selection.vingrupo = group;
        // A typed group "1" becomes the caption "GRUPO 1"; no group leaves both fields empty.
        selection.lgrupo = group.isEmpty() ? QString() : "GRUPO " + group;
        run.VarDataFim =
            month < 0 ? QDate() : annexes::AnnexModule::lastDayOfMonth(month + 1, 2023);
        return flow.run(command(checkBox), selection);
    }

    // Truncates CONFIG.INI, so each call replaces every setting written before it.
    void config(const QByteArray& ini) {
        QFile file(test.configuration().configIniPath());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(ini);
    }

    format::Formatter formatter;
    // The blank pages go nowhere: the preview counts them, the printer writes a scratch file.
    annexes::ModuleContext context{
        dm, dmTce, ui, formatter, [this](report::Report& report) {
            // Counts calls to the screen presenter instead of opening a window.
            report.setScreenPresenter([this](report::Report&, const report::PageSet&) { ++shown; });
            report.printSettings().printerRedirectFile = test.root() + "printed.pdf";
        }};
    data::RunContext run;
    // Declared after context and run because it is built from both, and members initialize in
    // declaration order.
    annexes::GenerationFlow flow{context, run};
    QStringList recorded{"CheckBox5",  "CheckBox2",  "CheckBox18", "CheckBox10",
                         "CheckBox13", "CheckBox70", "CheckBox56", "CheckBox50"};
    QStringList unbuilt{"CheckBox14D"}; // rows taken as not built yet
    std::vector<Printed> printed;
    int shown = 0; // reports shown on the screen device
};

// A null text leaves the answer's text at its default; save decides whether the flow stores the
// observation.
data::ScriptedInteraction::ObservationAnswer print(const char* text = nullptr, bool save = false) {
    data::ScriptedInteraction::ObservationAnswer answer;
    if (text)
        answer.text = QString::fromUtf8(text);
    answer.save = save;
    return answer;
}

} // namespace

TEST(GenerationFlow, RefusalsAndMissingModulesOnlySaySo) {
    Flow f;
    // Each refusal or missing module shows exactly one warning and prints nothing.
    EXPECT_EQ(f.click("CheckBox3"), RunResult::Refused);
    // With no month, CheckBox47 is still refused, and the transcript gets no month warning, so
    // this refusal comes before the month check.
    EXPECT_EQ(f.click("CheckBox47", -1), RunResult::Refused);
    EXPECT_EQ(f.click("CheckBox14D"), RunResult::NotAvailable);
    EXPECT_EQ(f.click("CkVereadores"), RunResult::NotAvailable);
    EXPECT_EQ(
        f.ui.transcript(),
        (QStringList{
            QString::fromUtf8("Atenção | Para imprimir esse anexo, entre no módulo < CONTAS - "
                              "CONTA CORRENTE - CONCILIAÇÃO BANCÁRIA >.  -> OK"),
            QString::fromUtf8("Atenção | Relatório permitido somente para o orgão estadual! -> OK"),
            QString::fromUtf8("Atenção | O Anexo 14 - Demonstrativo de Incorporações, Baixas e "
                              "Cessões de Bens Permanentes ainda não está disponível nesta "
                              "versão do QARVEL. -> OK"),
            QString::fromUtf8(
                "Atenção | O Anexo 21 - Quadro Demonstrativo dos Subsídios dos "
                "Vereadores ainda não está disponível nesta versão do QARVEL. -> OK")}));
    EXPECT_TRUE(f.printed.empty());
}

TEST(GenerationFlow, MonthCheckAndMonthlessCommands) {
    Flow f;
    bool dropped = false;
    f.flow.dropMonthList = [&dropped] {
        dropped = true;
    };
    // A monthly command with no month returns NoMonth and calls dropMonthList.
    EXPECT_EQ(f.click("CheckBox5", -1), RunResult::NoMonth);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(f.ui.transcript(),
              QStringList{QString::fromUtf8("Atenção | Escolha o Mês Referente ! -> OK")});

    f.ui.clear();
    f.ui.answer(data::MessageButton::No); // not published
    EXPECT_EQ(f.click("CheckBox70", -1), RunResult::Printed);
    ASSERT_EQ(f.printed.size(), 1u);
    // A command without a month gets tag 0 and an empty month name.
    EXPECT_EQ(f.printed[0].tag, 0);
    EXPECT_EQ(f.printed[0].nomemes, "");
}

TEST(GenerationFlow, HandsOverTheSelectionAndAppliesTheOutputSettings) {
    Flow f;
    f.run.VarEntidade = "1";
    f.run.VarEntidadeNome = "PREFEITURA";
    // IMPVISUALIZAR=NAO selects the printer, IMPCOPIAS sets the copy count, and IMPORDENADOR=SIM
    // fills in the ordinator.
    f.config("[QARVEL]\nIMPVISUALIZAR=NAO\nIMPCOPIAS=3\nIMPORDENADOR=SIM\n");
    f.ui.answerObservation(print("typed, not saved"));
    f.ui.answer(data::MessageButton::No);
    ASSERT_EQ(f.click("CheckBox5", 2, "1"), RunResult::Printed);
    ASSERT_EQ(f.printed.size(), 1u);
    const Printed& p = f.printed[0];
    // The tag is the one-based month: index 2 gives 3, and MES "03".
    EXPECT_EQ(p.tag, 3);
    EXPECT_EQ(p.entidade, "1");
    EXPECT_EQ(p.entidadeNome, "PREFEITURA");
    EXPECT_EQ(p.vingrupo, "1");
    EXPECT_EQ(p.lgrupo, "GRUPO 1");
    EXPECT_EQ(p.mes, "03");
    EXPECT_EQ(p.vincodigo, ""); // Annex 05 does not take the link code
    EXPECT_EQ(p.dtfim, QDate(2023, 3, 31));
    EXPECT_EQ(p.ordenador, "ANA");
    EXPECT_EQ(p.cargo, "PREFEITA");
    EXPECT_EQ(p.device, report::DeviceType::Printer);
    EXPECT_EQ(p.copies, 3);
    EXPECT_EQ(p.observation, "typed, not saved"); // printed, though never saved
    // The observation was typed without save, so RO_OBS stays empty.
    EXPECT_TRUE(f.dm.Conexao.select("SELECT * FROM RO_OBS").isEmpty());
    const QStringList transcript = f.ui.transcript();
    EXPECT_TRUE(transcript.contains(QString::fromUtf8(
        "aguarde | Gerando Anexo 05 - Demonstrativo da Evolução e Execução Orçamentária!")));
    EXPECT_EQ(transcript.last(),
              QString::fromUtf8("Confirmação | Deseja publicar ou republicar esse "
                                "relatório no Portal da Transparência? -> Não"));

    // A lower-case "sim" still selects the screen; with no IMPCOPIAS line copies falls back to 1,
    // and IMPORDENADOR=NAO empties the ordinator.
    f.config("[QARVEL]\nIMPVISUALIZAR=sim\nIMPORDENADOR=NAO\n");
    f.ui.answerObservation(print());
    f.ui.answer(data::MessageButton::No);
    f.click("CheckBox5", 2, "1");
    EXPECT_EQ(f.printed[1].device, report::DeviceType::Screen);
    EXPECT_EQ(f.printed[1].copies, 1);
    EXPECT_EQ(f.printed[1].ordenador, "");
}

TEST(GenerationFlow, ObservationIsStoredOnlyOnSaveAndCancelStops) {
    Flow f;
    // With save set and the last field false, the text is stored in RO_OBS, yet the run ends
    // Declined with nothing printed.
    f.ui.answerObservation({QString::fromUtf8("Observação de março"), true, false});
    EXPECT_EQ(f.click("CheckBox5"), RunResult::Declined);
    EXPECT_TRUE(f.printed.empty());
    const fb::ResultSet rows = f.dm.Conexao.select("SELECT * FROM RO_OBS");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.value(0, "INS").toString(), "13");
    EXPECT_EQ(rows.value(0, "ANEXO").toString(), "5");
    EXPECT_EQ(rows.value(0, "ANO").toInteger(), 2023);
    // The stored month is one-based: index 2 is stored as 3.
    EXPECT_EQ(rows.value(0, "MES").toInteger(), 3);
    EXPECT_EQ(rows.value(0, "OBS").toString(), QString::fromUtf8("Observação de março"));

    // The next run of the same annex and month prints the stored observation.
    f.ui.answerObservation(print());
    f.ui.answer(data::MessageButton::No);
    f.click("CheckBox5");
    EXPECT_EQ(f.printed[0].observation, QString::fromUtf8("Observação de março"));
}

TEST(GenerationFlow, AnnualQuestions) {
    Flow f;
    f.ui.answer(data::MessageButton::No);
    // Outside December this annual annex asks first, and No ends the run as Declined.
    EXPECT_EQ(f.click("CheckBox10", 4), RunResult::Declined);
    EXPECT_EQ(f.ui.messages()[0].text,
              QString::fromUtf8("Este Relatório é Anual, Deseja Gera-lo Mesmo Assim?"));
    EXPECT_EQ(f.ui.messages()[0].caption, QString::fromUtf8("ATENÇÃO"));
    EXPECT_EQ(f.ui.messages()[0].defaultButton, data::MessageButton::No);
    EXPECT_EQ(f.ui.messages()[0].id, data::question::Annual);

    f.ui.clear();
    f.ui.answer(data::MessageButton::No);
    EXPECT_EQ(f.click("CheckBox13", 4), RunResult::Declined);
    EXPECT_EQ(f.ui.messages()[0].defaultButton, data::MessageButton::Yes); // Annex 13

    f.ui.clear();
    f.ui.answer(data::MessageButton::No);
    EXPECT_EQ(f.click("CheckBox56", 4), RunResult::Declined);
    // CheckBox56 asks its own wording and shows no icon.
    EXPECT_EQ(f.ui.messages()[0].text,
              QString::fromUtf8("Esse relatório é anual. Deseja calcular mesmo assim?"));
    EXPECT_EQ(f.ui.messages()[0].icon, data::MessageIcon::None);

    // December asks nothing; the annual annexes publish under month "12".
    f.ui.clear();
    f.ui.answerObservation(print());
    f.ui.answer(data::MessageButton::Yes); // publish
    // Index 11 is December, so no annual question is asked; publishing stores period "12" and
    // writes the PDF under ANEXOS/2023.
    EXPECT_EQ(f.click("CheckBox56", 11), RunResult::Published);
    EXPECT_EQ(
        f.dm.Conexao.select("SELECT PERIODO FROM TAB_TRANSP_WEB").value(0, "PERIODO").toString(),
        "12");
    EXPECT_TRUE(QFile::exists(f.test.root() + "ANEXOS/2023/ANEXO_11_IN22_12.PDF"));

    f.ui.clear();
    // Answers are taken in the order asked: the annual question, the observation, then publishing.
    f.ui.answer(data::MessageButton::Yes); // annual question
    f.ui.answerObservation(print());
    f.ui.answer(data::MessageButton::Yes); // publish
    EXPECT_EQ(f.click("CheckBox10", 4), RunResult::Published);
    EXPECT_TRUE(QFile::exists(f.test.root() + "ANEXOS/2023/ANEXO_10A_IN13_05.PDF"));
    // An annual annex published from May still stores period "12", while the file name keeps the
    // month, 05.
    EXPECT_EQ(f.dm.Conexao.select("SELECT PERIODO FROM TAB_TRANSP_WEB WHERE CODIGOREL = '10A_IN13'")
                  .value(0, "PERIODO")
                  .toString(),
              "12");
}

TEST(GenerationFlow, ModuleQuestionsComeAfterTheOutputSettingsWithTheirIds) {
    Flow f;
    // Sets TC02ORDEM to 2 for the run's VarTC02Ordem; the module sees that value when it asks.
    f.config("[QARVEL]\nTC02ORDEM=2\n");
    f.ui.answerObservation(print());
    // Yes answers the module's question; No then answers the publishing question.
    f.ui.answer(data::MessageButton::Yes);
    f.ui.answer(data::MessageButton::No);
    f.click("CheckBox2");
    ASSERT_EQ(f.printed.size(), 1u);
    EXPECT_EQ(f.printed[0].answer, "Sim");
    EXPECT_EQ(f.printed[0].tc02, 2); // CONFIG.INI was read before the question
    const std::vector<data::Message> asked = f.ui.messages();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].id, "pergunta-do-anexo");
    EXPECT_EQ(asked[1].id, data::question::Publish);
    EXPECT_EQ(f.ui.transcript().indexOf(QString::fromUtf8(
                  "aguarde | Gerando Anexo 02 - Demonstrativo Analítico da Conta Bancos!")),
              2);
}

TEST(GenerationFlow, OrdinatorComesFromTheTypedGroupChecked) {
    Flow f;
    f.ui.answerObservation(print());
    f.ui.answer(data::MessageButton::No);
    // Group "7" looks up entity 7, which has no ordinator, so the name is empty.
    f.click("CheckBox5", 2, "7");
    EXPECT_EQ(f.printed[0].ordenador, ""); // entity 7 has no ordinator

    // Education Annex 06 applies no output settings: it keeps what the last command read.
    f.ui.answer(data::MessageButton::Yes); // annual question
    f.ui.answerObservation(print());
    f.ui.answer(data::MessageButton::No);
    // Set by hand to show CheckBox50 leaves the run's ordinator as it was.
    f.run.VarOrdenaDespesaNome = "ANTERIOR";
    f.click("CheckBox50", 4, "1");
    EXPECT_EQ(f.printed[1].ordenador, "ANTERIOR");

    f.ui.clear();
    f.ui.answerObservation(print());
    try {
        // A group that is not a number raises AppError before anything prints, so the log keeps
        // two records.
        f.click("CheckBox5", 2, "1 OR 1=1");
        FAIL() << "a link group that is no number reached the statement";
    } catch (const data::AppError& error) {
        EXPECT_EQ(error.text(),
                  QString::fromUtf8("O grupo de vínculo \"1 OR 1=1\" não é um número: "
                                    "não é possível buscar o ordenador da despesa."));
    }
    EXPECT_EQ(f.printed.size(), 2u);
}

// Cancelling in the please-wait window stops the layout: nothing is shown, no publishing is
// offered, no error is reported, and the window closes.
TEST(GenerationFlow, CancellingThePleaseWaitWindowStopsBeforeAnythingPrints) {
    Flow f;
    // Cancelling on the first page ends the run as Cancelled with one page shown in the
    // please-wait window and no preview.
    f.ui.cancelAtPage(1);
    f.ui.answerObservation(print());
    EXPECT_EQ(f.click("CheckBox5"), RunResult::Cancelled);
    EXPECT_EQ(f.shown, 0);
    EXPECT_EQ(f.ui.pagesShown(), 1);
    EXPECT_TRUE(f.ui.messages().empty()) << f.ui.transcript().join('\n').toStdString();
    EXPECT_EQ(f.ui.transcript().last(), "aguarde | ");

    // With 0 the run goes through: the report is printed and the screen presenter is called once.
    f.ui.cancelAtPage(0);
    f.ui.answerObservation(print());
    f.ui.answer(data::MessageButton::No);
    EXPECT_EQ(f.click("CheckBox5"), RunResult::Printed);
    EXPECT_EQ(f.shown, 1);
}
