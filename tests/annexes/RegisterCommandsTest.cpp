/*
 * Runs the register rows of the command table through GenerationFlow with a scripted user, and
 * checks the user's transcript for the order of questions, window steps, module creation, printing
 * and release. The Commands fixture seeds a client with two entities. It fills the run context
 * with entity 2 and its ordinator, and builds a Selection for a month. stubbed() copies a table
 * row and swaps its module for StubModule, while real() runs the row as declared. StubWindows logs
 * every window step and keeps the councillors' request and print callback for later inspection.
 * FileAnnexWindows covers the non-interactive case, which only reads register files from the
 * configured folder.
 */
#include "annexes/CommandTable.h"
#include "annexes/FileAnnexWindows.h"
#include "annexes/common/GenerationFlow.h"
#include "annexes/in13/CouncillorsRegister.h"
#include "annexes/in13/TypedData.h"
#include "data/error/Errors.h"
#include "tests/annexes/RegisterPackets.h"
#include "tests/support/DataModules.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qarvel;
using annexes::RunResult;

namespace {

// Every step of the windows and of the module goes to the scripted user's transcript as a
// notice, so a test reads the whole session in order.
void say(data::Interaction& ui, const char* who, const QString& what) {
    // The transcript records each notice as "aviso | who | what", which is how the expected lists
    // below spell the window and module steps.
    ui.notice(QString::fromLatin1(who), what);
}

annexes::AnnexDeclaration stubDeclaration() {
    annexes::AnnexDeclaration d("StubModule", "QARVEL_05.RTM");
    d.signatures = annexes::SignatureEntity::None;
    return d;
}

// Annex module whose only work is to log its creation, its printing and its destruction, so a test
// can see when the flow builds, prints and releases it relative to the window.
class StubModule : public annexes::AnnexModule {
public:
    explicit StubModule(annexes::ModuleContext& context) : AnnexModule(context, stubDeclaration()) {
        relatorio().setLayout(report::ReportLayout());
        say(context.ui, "anexo", "criado");
    }
    ~StubModule() override { say(context().ui, "anexo", "liberado"); }

protected:
    bool beforePrint() override {
        // Shows what the flow copied into the module before printing: for annex 06 in March with
        // vingrupo "001" this logs "imprime mês 3, grupo 001".
        say(context().ui, "anexo", QString("imprime mês %1, grupo %2").arg(Tag).arg(VINGRUPO));
        return true;
    }
};

// The typed-data window logs its fields, opening, modal edit and closing, and logs its destruction
// so a test sees that it outlives the module. TFrmVereador only stores its inputs, and
// TFrmGerAnalise prints the module directly.
class StubWindows : public annexes::AnnexWindows {
public:
    explicit StubWindows(data::Interaction& ui) : m_ui(ui) {}

    class Window : public annexes::TypedDataWindow {
    public:
        explicit Window(data::Interaction& ui) : m_ui(ui) {}
        ~Window() override { say(m_ui, "janela", "liberada"); }
        void setFields(const annexes::TypedDataFields& f) override {
            // For annex 06 in March of 2023 with the fixture's selection, this logs "06 2023 3 001
            // 002".
            say(m_ui, "janela",
                QStringList{f.Anexo, f.Ano, f.Mes, f.VinGrupo, f.VinCodigo}.join(' '));
        }
        void AbrirXML() override { say(m_ui, "janela", "AbrirXML"); }
        // Reports the window as editable; the annex tests expect the edit question to follow the
        // opening of the data.
        bool editable() const override { return true; }
        void ShowModal() override { say(m_ui, "janela", "ShowModal"); }
        void FecharXML() override { say(m_ui, "janela", "FecharXML"); }

    private:
        data::Interaction& m_ui;
    };

    std::unique_ptr<annexes::TypedDataWindow> TfrmDigitacaoXML() override {
        return std::make_unique<Window>(m_ui);
    }
    // Stores the request and the print callback for the test to inspect and invoke later. Returns
    // Published, which the councillors' command hands back as its own result.
    RunResult TFrmVereador(const annexes::CouncillorsRequest& r, const Printed& printed) override {
        request = r;
        printedCallback = printed;
        return RunResult::Published;
    }

    void TFrmGerAnalise(annexes::AnnexModule& module) override {
        say(m_ui, "janela", "análise");
        module.Imprimir();
    }

    annexes::CouncillorsRequest request;
    Printed printedCallback;

private:
    data::Interaction& m_ui;
};

// Seeds client 2023 with entity 1 PREFEITURA and entity 2 CAMARA, then sets the run context to
// entity 2 with its ordinator; these values reappear in the councillors' request.
struct Commands : test::DataModules {
    Commands() {
        test.write([](fixture::Scenario& s) {
            s.client(2023, "Porto Velho", "RO", "PREFEITURA");
            s.entity(1, "PREFEITURA", 1);
            s.entity(2, "CAMARA", 2);
        });
        dm.Conexao.open();
        dmTce.Mexer = "2023";
        dmTce.CidadeCli = "Porto Velho";
        run.ANO = 2023;
        run.NomeMes = data::RunContext::monthNames();
        run.VarEntidade = "2";
        run.VarEntidadeNome = "CAMARA";
        run.VarOrdenaDespesaNome = "ANA";
        run.VarOrdenaDespesaCargo = "PRESIDENTE";
        run.VarOrdenaDespesaCPF = "123";
    }

    annexes::Selection selection(int month) const {
        annexes::Selection s;
        // Month 0 gives monthIndex -1 and leaves monthBoxText empty, which the councillors' test
        // uses to send Tag 0. Month 3 gives index 2 and "03 - Março".
        s.monthIndex = month - 1;
        if (month > 0)
            s.monthBoxText =
                QString("%1 - %2").arg(month, 2, 10, QChar('0')).arg(run.NomeMes[month - 1]);
        s.vingrupo = "001";
        s.vincodigo = "002";
        s.lgrupo = "LIVRES";
        return s;
    }

    // The row of the check box, its module a stub that says what it does.
    RunResult stubbed(const char* checkBox, int month) {
        // The table's row is copied into a local, so replacing its module leaves the table itself
        // untouched for later tests.
        annexes::Command row = *annexes::findCommand(checkBox);
        row.module = [](annexes::ModuleContext& c) {
            return std::make_unique<StubModule>(c);
        };
        return flow.run(row, selection(month));
    }

    RunResult real(const char* checkBox, int month) {
        return flow.run(*annexes::findCommand(checkBox), selection(month));
    }

    // Folder where FileAnnexWindows looks for the register files, as the missing-file messages
    // show.
    QString folder() const { return test.configuration().RETORNA_CAMINHO("D"); }

    format::Formatter formatter;
    // Every report gets a screen presenter that ignores its pages, so printing in a test shows
    // nothing on screen.
    annexes::ModuleContext context{dm, dmTce, ui, formatter, [](report::Report& report) {
                                       report.setScreenPresenter(
                                           [](report::Report&, const report::PageSet&) {});
                                   }};
    data::RunContext run;
    // Declared after context and run, so both are constructed before the flow that refers to them.
    annexes::GenerationFlow flow{context, run};
};

} // namespace

TEST(RegisterCommands, TheRegisterRowsAreAvailableOnceTheirModulesExist) {
    // available() is asked of the table's rows with no windows set, unlike the NotAvailable result
    // the flow gives in the last test.
    for (const char* checkBox : {"CheckBox6", "CheckBox14", "CkVereadores", "CheckBox66"})
        EXPECT_TRUE(annexes::findCommand(checkBox)->available()) << checkBox;
}

// Annex 06: after the observation the window's fields are set, its data opened, and the user
// asked whether to edit; the window is released after the module.
TEST(RegisterCommands, Annex06OpensTheTypedDataAfterTheObservation) {
    for (const bool edit : {false, true}) {
        // A fresh fixture for each answer keeps the two transcripts apart.
        Commands c;
        StubWindows windows(c.ui);
        c.context.windows = &windows;
        c.ui.answer(data::question::EditTypedData,
                    edit ? data::MessageButton::Yes : data::MessageButton::No);
        // Declining to publish makes the flow's last question end in "-> Não" and the result
        // Printed.
        c.ui.answer(data::question::Publish, data::MessageButton::No);
        EXPECT_EQ(c.stubbed("CheckBox6", 3), RunResult::Printed);
        EXPECT_EQ(c.ui.transcript(),
                  (QStringList{QString::fromUtf8("observação | Imprimir/Visualizar: "),
                               "aviso | janela | 06 2023 3 001 002", "aviso | janela | AbrirXML",
                               QString::fromUtf8("ATENÇÃO | Deseja editar as informações? -> ") +
                                   (edit ? "Sim" : QString::fromUtf8("Não")),
                               edit ? "aviso | janela | ShowModal" : "aviso | janela | FecharXML",
                               "aviso | anexo | criado",
                               QString::fromUtf8("aguarde | Gerando Anexo 06 - Rol de Contratos, "
                                                 "Licitações, Justificativas de Dispensas ou "
                                                 "Inexigibilidade !"),
                               QString::fromUtf8("aviso | anexo | imprime mês 3, grupo 001"),
                               "aguarde | ",
                               QString::fromUtf8("Confirmação | Deseja publicar ou republicar esse "
                                                 "relatório no Portal da Transparência? -> Não"),
                               "aviso | anexo | liberado", "aviso | janela | liberada"}))
            << c.ui.transcript().join('\n').toStdString();
        // The first recorded message is the edit question; it must default to No and carry the
        // question icon.
        const data::Message question = c.ui.messages()[0];
        EXPECT_EQ(question.id, data::question::EditTypedData);
        EXPECT_EQ(question.defaultButton, data::MessageButton::No);
        EXPECT_EQ(question.icon, data::MessageIcon::Question);
    }
}

// Annex 24: the module and the window come before the observation; the question is asked
// before the data opens.
TEST(RegisterCommands, Annex24AsksBeforeItOpensTheDataAndBeforeTheObservation) {
    Commands c;
    StubWindows windows(c.ui);
    c.context.windows = &windows;
    c.ui.answer(data::question::EditTypedData, data::MessageButton::Yes);
    c.ui.answer(data::question::Publish, data::MessageButton::No);
    c.ui.answerObservation({std::nullopt, false, false}); // Cancela
    // Cancelling the observation returns Declined, and the module and the window already built are
    // still released, module first.
    EXPECT_EQ(c.stubbed("CheckBox14", 12), RunResult::Declined);
    EXPECT_EQ(
        c.ui.transcript(),
        (QStringList{"aviso | anexo | criado",
                     QString::fromUtf8("ATENÇÃO | Deseja editar as informações? -> Sim"),
                     "aviso | janela | 24 2023 12 001 002", "aviso | janela | AbrirXML",
                     "aviso | janela | ShowModal", QString::fromUtf8("observação | Cancela: "),
                     "aviso | anexo | liberado", "aviso | janela | liberada"}))
        << c.ui.transcript().join('\n').toStdString();
}

// The councillors' row asks nothing and publishes nothing itself: the window gets the month,
// the selection and the ordinator, and its printing is the command's result.
TEST(RegisterCommands, CouncillorsOpenTheRegisterWindowWithTheSelection) {
    Commands c;
    StubWindows windows(c.ui);
    c.context.windows = &windows;
    int printed = 0;
    // Counts prints reaching the flow; nothing reaches it until the stored callback is invoked.
    c.flow.onPrinted = [&printed](annexes::AnnexModule&, const annexes::Command& command) {
        EXPECT_EQ(command.checkBox, "CkVereadores");
        ++printed;
    };
    // With month 0 the row asks nothing, so the transcript stays empty, and the request carries
    // Tag 0 and no month description.
    EXPECT_EQ(c.real("CkVereadores", 0), RunResult::Published);
    EXPECT_TRUE(c.ui.transcript().isEmpty()) << c.ui.transcript().join('\n').toStdString();
    EXPECT_EQ(windows.request.Tag, 0);
    EXPECT_EQ(windows.request.MesDescr, "");

    EXPECT_EQ(c.real("CkVereadores", 3), RunResult::Published);
    const annexes::CouncillorsRequest& r = windows.request;
    EXPECT_EQ(r.Tag, 3);
    EXPECT_EQ(r.MesDescr, QString::fromUtf8("Março"));
    EXPECT_EQ(r.LGRUPO, "LIVRES");
    EXPECT_EQ(r.ENTIDADE, "2");
    EXPECT_EQ(r.ENTIDADENOME, "CAMARA");
    EXPECT_EQ(r.VarOrdenaDespesaNome, "ANA");
    EXPECT_EQ(r.VarOrdenaDespesaCargo, "PRESIDENTE");
    EXPECT_EQ(r.VarOrdenaDespesaCPF, "123");
    EXPECT_EQ(r.year, "2023");
    EXPECT_EQ(r.monthBoxText, QString::fromUtf8("03 - Março"));
    // A module built directly feeds the stored callback, which must reach flow.onPrinted tagged
    // with the councillors' command.
    StubModule module(c.context);
    windows.printedCallback(module);
    EXPECT_EQ(printed, 1);
}

// Without windows (the command line) the files are read as they are: a missing file stops the
// command naming it and nothing is created; an existing one prints without any question.
TEST(RegisterCommands, WithoutWindowsTheFilesAreOnlyRead) {
    Commands c;
    annexes::FileAnnexWindows windows(c.context);
    c.context.windows = &windows;
    c.ui.answer(data::question::Publish, data::MessageButton::No);
    // Each row is paired with the file it needs and the exact message its register class builds
    // for the missing file.
    const struct {
        const char* checkBox;
        int month;
        QString file;
        QString message;
    } missing[] = {
        {"CheckBox6", 3, "ROIN13TC06.XML",
         annexes::TypedData::missingFileMessage(annexes::TypedAnnex::TC06,
                                                c.folder() + "ROIN13TC06.XML")},
        {"CheckBox14", 12, "ROIN13TC24.XML",
         annexes::TypedData::missingFileMessage(annexes::TypedAnnex::TC24,
                                                c.folder() + "ROIN13TC24.XML")},
        {"CkVereadores", 3, "VEREADOR_RO.XML",
         annexes::CouncillorsRegister::missingFileMessage(c.folder() + "VEREADOR_RO.XML")},
    };
    for (const auto& m : missing) {
        SCOPED_TRACE(m.checkBox);
        try {
            c.real(m.checkBox, m.month);
            // Reaching this line means the run went on without its file instead of throwing
            // AppError.
            ADD_FAILURE() << "ran without its file";
        } catch (const data::AppError& error) {
            EXPECT_EQ(error.text(), m.message);
        }
        EXPECT_FALSE(QFileInfo::exists(c.folder() + m.file));
    }
    // The "*.XML*" pattern also catches ".XML.BAK", so no file and no backup is left behind.
    EXPECT_EQ(QDir(c.folder()).entryList({"*.XML*"}, QDir::Files), QStringList());

    // Files typed elsewhere print as they are; a month with no rows prints empty and says so.
    test::writeFile(
        c.folder() + "VEREADOR_RO.XML",
        test::councillorsPacket({{"2", "20230331", "20230331", "ANA", "1", "1.00", "0.00", "1.00"}})
            .toUtf8());
    const QString contracts =
        test::packet(test::contractsFields(), "<ROW ANO=\"2023\" MES=\"3\" PROCESSO=\"1/2023\"/>");
    test::writeFile(c.folder() + "ROIN13TC06.XML", contracts.toUtf8());
    test::writeFile(c.folder() + "ROIN13TC24.XML",
                    test::packet(test::securitiesFields(), "<ROW NMEMPRESA=\"CAERD\"/>").toUtf8());
    // This snapshot shows that printing from existing files creates no file or backup.
    const QStringList before = QDir(c.folder()).entryList(QDir::Files);
    c.ui.clear();
    EXPECT_EQ(c.real("CheckBox6", 3), RunResult::Printed);
    EXPECT_EQ(c.real("CheckBox14", 12), RunResult::Printed);
    EXPECT_EQ(c.real("CkVereadores", 3), RunResult::Printed);
    // The contracts file holds only March rows, so April prints empty and adds the one notice
    // checked next.
    EXPECT_EQ(c.real("CheckBox6", 4), RunResult::Printed);
    EXPECT_EQ(c.ui.notices().filter(QString::fromUtf8("não tem informações")),
              QStringList{QString::fromUtf8("O arquivo \"%1\" não tem informações de 4/2023: o "
                                            "anexo sai sem linhas.")
                              .arg(c.folder() + "ROIN13TC06.XML")});
    // Going through FileAnnexWindows must never ask the edit question.
    for (const data::Message& message : c.ui.messages())
        EXPECT_NE(message.id, data::question::EditTypedData);
    EXPECT_EQ(QDir(c.folder()).entryList(QDir::Files), before);
    EXPECT_EQ(test::readFile(c.folder() + "ROIN13TC06.XML"), contracts.toUtf8());
}

// Without any windows at all the register commands say they need them.
TEST(RegisterCommands, WithNoWindowsTheyAreNotAvailable) {
    Commands c;
    // With context.windows left unset, each row returns NotAvailable and shows one message, three
    // in all.
    for (const char* checkBox : {"CheckBox6", "CheckBox14", "CkVereadores"})
        EXPECT_EQ(c.real(checkBox, 12), RunResult::NotAvailable) << checkBox;
    EXPECT_EQ(c.ui.messages().size(), 3u);
}
