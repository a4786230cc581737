#include "package/MonthPackage.h"
#include "annexes/CommandTable.h"
#include "annexes/common/StartUp.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "data/ConnectionParams.h"
#include "fixture/DemoGenerator.h"
#include "fixture/DemoTypedRegisters.h"
#include "package/PackageFolder.h"
#include "package/PackagePlan.h"
#include "sql/InstallationScript.h"
#include "tests/support/CliRun.h"
#include "tests/support/DataModules.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/ToolOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

using test::CliRun;

// The small demo year with the registers typed, as the golden cases use it.
void writeDemo(const test::TestInstallation& test) {
    fb::Attachment attachment(
        data::conexaoParams(test.installation().accountingDatabase(), test.account()));
    fixture::DemoGenerator(2023, fixture::DemoScale::small()).populate(attachment);
    fixture::writeDemoRegisterFiles(test.installation(), fixture::DemoScale::small());
}

QString pageText(const QString& pdf, int page) {
    return test::toolOutput("pdftotext", {"-f", QString::number(page), "-l", QString::number(page),
                                          "-layout", pdf, "-"});
}

// The index as the merged PDF prints it: code, first page and page count of every annex with
// pages, read back from the PDF's own text.
struct IndexEntry {
    QString code;
    int pages;
    int first;
};
std::vector<IndexEntry> readIndex(const QString& pdf, int frontPages) {
    static const QRegularExpression line(
        QStringLiteral("^\\s*(\\w+_IN\\w+)\\s.*\\s(\\d+)\\s+(\\d+)\\s*$"));
    std::vector<IndexEntry> entries;
    for (int page = 1; page <= frontPages; ++page) {
        for (const QString& text : pageText(pdf, page).split(u'\n')) {
            const QRegularExpressionMatch match = line.match(text);
            if (match.hasMatch())
                entries.push_back(
                    {match.captured(1), match.captured(2).toInt(), match.captured(3).toInt()});
        }
    }
    return entries;
}

QStringList summaryLines(const QString& folder) {
    QFile file(folder + "/RESUMO.CSV");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll())
        .remove(QChar(0xFEFF))
        .split("\r\n", Qt::SkipEmptyParts);
}

} // namespace

// March of the demo year: every monthly annex of the command table (the typed registers
// included, as their files exist) in PDF, CSV and XLSX, the merged PDF whose index, read back
// from the PDF, points at the first page of each annex, and the summary.
TEST(MonthPackage, TheMonthsPackageHoldsEveryMonthlyAnnexAndAnIndexThatPointsRight) {
    test::TestInstallation test(2023);
    writeDemo(test);
    const QString folder = test.root() + "pacote";
    CliRun run({"--pasta", test.root(), "--mes", "3", "--hoje", "02/04/2023", "--pacote", folder});
    // The demo's books agree across the annexes: every check passes.
    ASSERT_EQ(run.exec(), cli::Success) << run.messages;
    EXPECT_FALSE(QFileInfo::exists(package::PackageFolder::stagingPath(folder)));

    const std::vector<package::PlannedAnnex> plan = package::planMonth(
        annexes::commandTable(), 3, package::Scope::Package, test.configuration());
    QStringList expected;
    for (const package::PlannedAnnex& annex : plan) {
        ASSERT_EQ(annex.kind, package::PlannedAnnex::Kind::Generate) << annex.reason;
        EXPECT_EQ(annex.command->section, annexes::Section::Mensais);
        expected << annex.command->publicationCode;
        for (const char* extension : {".PDF", ".CSV", ".XLSX"})
            EXPECT_TRUE(QFile::exists(folder + "/ANEXO_" + annex.command->publicationCode + "_03" +
                                      extension))
                << annex.command->publicationCode.toStdString() << extension;
    }
    for (const char* code : {"01_IN13", "05_IN13", "06_IN13", "21_IN13", "12_IN22", "10A_IN22"})
        EXPECT_TRUE(expected.contains(code)) << code;

    const QString merged = folder + "/PACOTE_2023_03.PDF";
    const QString info = test::toolOutput("pdfinfo", {merged});
    const int total = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
    const QString cover = pageText(merged, 1);
    for (const char* text :
         {"PACOTE DE ANEXOS DO MÊS", "Março de 2023", "02/04/2023", "Verificações entre anexos",
          "Anexo 01: débitos = créditos", "Situação"})
        EXPECT_TRUE(cover.contains(QString::fromUtf8(text))) << text;
    for (const char* text : {"DIVERGE", "NÃO ATINGIDO", "NÃO FEITA"})
        EXPECT_FALSE(cover.contains(QString::fromUtf8(text))) << text;

    const std::vector<IndexEntry> index = readIndex(merged, 3);
    ASSERT_EQ(int(index.size()), expected.size()) << pageText(merged, 2).toStdString();
    int next = index.front().first;
    for (const IndexEntry& entry : index) {
        SCOPED_TRACE(entry.code.toStdString());
        EXPECT_EQ(entry.first, next);
        next += entry.pages;
        const QString own = folder + "/ANEXO_" + entry.code + "_03.PDF";
        // The first and the last page of the annex in the merged PDF are its own.
        EXPECT_EQ(pageText(merged, entry.first), pageText(own, 1));
        EXPECT_EQ(pageText(merged, entry.first + entry.pages - 1), pageText(own, entry.pages));
    }
    EXPECT_EQ(next - 1, total);

    const QStringList summary = summaryLines(folder);
    ASSERT_EQ(summary.size(), expected.size() + 1);
    EXPECT_EQ(summary[0], QString::fromUtf8("Anexo;Título;Situação;Páginas;Página no PDF único;"
                                            "Arquivos;Motivo"));
    for (int i = 1; i < summary.size(); ++i)
        EXPECT_EQ(summary[i].section(u';', 2, 2), "Gerado") << summary[i].toStdString();
}

// A damaged template fails its annex only: the others are written, the index and the summary
// say which failed and why, and the command line ends with code 9 and says so. December adds
// the year-end annexes.
TEST(MonthPackage, AFailingAnnexIsListedAndTheOthersAreWritten) {
    test::TestInstallation test(2023);
    writeDemo(test);
    const QString templates = test.configuration().RETORNA_CAMINHO("RTM");
    QDir().mkpath(templates);
    QFile damaged(templates + "QARVEL_05.RTM");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{ isto não é um layout");
    damaged.close();

    const QString folder = test.root() + "pacote";
    CliRun run({"--pasta", test.root(), "--mes", "12", "--pacote", folder});
    ASSERT_EQ(run.exec(), cli::PackageIncomplete) << run.messages;
    EXPECT_TRUE(run.messages.contains(QRegularExpression(
        QString::fromUtf8("Pacote incompleto: \\d+ anexo\\(s\\) não gerado\\(s\\); o RESUMO.CSV "
                          "da pasta .* diz quais e por quê."))))
        << run.messages;
    EXPECT_FALSE(QFile::exists(folder + "/ANEXO_05_IN13_12.PDF"));
    EXPECT_TRUE(QFile::exists(folder + "/ANEXO_04_IN13_12.PDF"));
    EXPECT_TRUE(QFile::exists(folder + "/ANEXO_10A_IN13_12.PDF"));
    EXPECT_TRUE(QFile::exists(folder + "/PACOTE_2023_12.PDF"));

    QString failed;
    for (const QString& line : summaryLines(folder)) {
        if (line.startsWith("05_IN13;"))
            failed = line;
        if (line.startsWith("10A_IN13;") || line.startsWith("04_IN13;")) {
            EXPECT_EQ(line.section(u';', 2, 2), "Gerado") << line.toStdString();
        }
    }
    EXPECT_EQ(failed.section(u';', 2, 2), "Falhou") << failed.toStdString();
    EXPECT_TRUE(failed.section(u';', 6).contains("QARVEL_05.RTM")) << failed.toStdString();
    const QString index =
        pageText(folder + "/PACOTE_2023_12.PDF", 2) + pageText(folder + "/PACOTE_2023_12.PDF", 3);
    EXPECT_TRUE(index.contains(QRegularExpression("05_IN13\\s+Anexo 05 .*Falhou"))) << index;
}

// An annex whose PDF cannot be written (here a folder stands where the file goes) fails on its
// own: it is told failed with the reason and never told generated, the others are written, and
// the batch ends with the code of that failure.
TEST(MonthPackage, AnAnnexWhosePdfCannotBeWrittenFailsAlone) {
    test::TestInstallation test(2023);
    writeDemo(test);
    const QString folder = test.root() + "lote";
    const QString blocked = folder + "/ANEXO_02_IN13_03.PDF";
    ASSERT_TRUE(QDir().mkpath(blocked));

    CliRun run({"--pasta", test.root(), "--mes", "3", "--lote", folder});
    EXPECT_EQ(run.exec(), cli::OtherError) << run.messages;
    EXPECT_TRUE(run.messages.contains(
        QString::fromUtf8("Falhou: Anexo 02 - Demonstrativo Analítico da Conta Bancos: Não foi "
                          "possível gravar o arquivo")))
        << run.messages;
    EXPECT_FALSE(run.messages.contains("Gerado: " + QDir::toNativeSeparators(blocked)))
        << run.messages;
    EXPECT_TRUE(run.messages.contains("Gerado: " +
                                      QDir::toNativeSeparators(folder + "/ANEXO_01_IN13_03.PDF")))
        << run.messages;
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_FALSE(test::pdfText(folder + "/ANEXO_04_IN13_03.PDF").isEmpty());
}

// The package never lands on a folder that holds something else, and replaces a package made
// before as a whole.
TEST(MonthPackage, TheFolderMustBeNewEmptyOrAPackage) {
    test::TestInstallation test;
    test.seedClient();
    const QString folder = test.root() + "documentos";
    QDir().mkpath(folder);
    QFile other(folder + "/contrato.docx");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("meu arquivo");
    other.close();
    CliRun refused({"--pasta", test.root(), "--mes", "3", "--pacote", folder});
    EXPECT_EQ(refused.exec(), cli::OtherError);
    EXPECT_TRUE(refused.messages.contains(QString::fromUtf8(
        "já existe e não é um pacote do QARVEL: escolha uma pasta nova ou vazia.")))
        << refused.messages;
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"contrato.docx"});

    const QString package = test.root() + "pacote";
    QDir().mkpath(package);
    QFile stale(package + "/RESUMO.CSV");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("antigo");
    stale.close();
    QFile leftover(package + "/ANEXO_99_IN13_03.PDF");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    CliRun replaced({"--pasta", test.root(), "--mes", "3", "--pacote", package});
    replaced.exec();
    EXPECT_TRUE(QFile::exists(package + "/PACOTE_2023_03.PDF")) << replaced.messages;
    EXPECT_FALSE(QFile::exists(package + "/ANEXO_99_IN13_03.PDF"));
    EXPECT_NE(summaryLines(package).value(0), "antigo");
}

// Running the next annex's statements on a second attachment changes nothing in the package:
// the same rows in every annex, the same pages, and most selects answered from there.
TEST(MonthPackage, StatementsRunAheadGiveTheSamePackage) {
    test::DataModules modules(2023);
    writeDemo(modules.test);
    annexes::StartUp startUp(modules.dm, modules.dmTce);
    startUp.connect();
    startUp.ensureErroException();
    data::RunContext run;
    run.NomeMes = data::RunContext::monthNames();
    startUp.readClient(run);
    startUp.installProcedures(
        run.ANO, annexes::InstallationScripts{sql::installationScript(), sql::rules2020Script()});
    annexes::changeMonth(modules.dmTce, run, 2);
    annexes::Selection selection;
    selection.monthIndex = 2;
    selection.monthBoxText = QString::fromUtf8("03 - Março");
    const format::Formatter formatter;

    std::map<bool, package::PackageResult> results;
    for (const bool concurrent : {false, true}) {
        package::PackageRequest request;
        request.folder = modules.test.root() + (concurrent ? "duas" : "uma");
        request.printTime = QDateTime(QDate(2023, 4, 2), QTime(10, 0));
        request.concurrent = concurrent;
        results[concurrent] = package::MonthPackage(modules.dm, modules.dmTce, formatter, run)
                                  .run(request, selection, {});
        ASSERT_EQ(results[concurrent].failedCount(), 0);
    }
    EXPECT_EQ(results[false].statementsRanAhead, 0);
    EXPECT_GT(results[true].statementsRanAhead, 20);
    const QDir one(modules.test.root() + "uma");
    const QDir two(modules.test.root() + "duas");
    const QStringList files = one.entryList({"*.CSV"}, QDir::Files);
    EXPECT_EQ(files, two.entryList({"*.CSV"}, QDir::Files));
    for (const QString& file : files) {
        QFile a(one.filePath(file));
        QFile b(two.filePath(file));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll()) << file.toStdString();
    }
    EXPECT_EQ(test::pdfText(one.filePath("PACOTE_2023_03.PDF")),
              test::pdfText(two.filePath("PACOTE_2023_03.PDF")));
}

// The checks handed to the package print on the cover of the merged PDF, and a failed one
// marks the result, which the command line will turn into its own exit code.
TEST(MonthPackage, TheChecksHandedInPrintOnTheCoverAndAFailedOneMarksTheResult) {
    test::DataModules modules(2023);
    modules.test.seedClient();
    annexes::StartUp startUp(modules.dm, modules.dmTce);
    startUp.connect();
    startUp.ensureErroException();
    data::RunContext run;
    run.NomeMes = data::RunContext::monthNames();
    startUp.readClient(run);
    annexes::changeMonth(modules.dmTce, run, 2);
    annexes::Selection selection;
    selection.monthIndex = 2;
    selection.monthBoxText = QString::fromUtf8("03 - Março");
    const format::Formatter formatter;
    const struct {
        bool passed;
        bool checkFailed;
        const char* status;
    } cases[] = {{true, false, "Confere"}, {false, true, "NÃO CONFERE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        package::PackageRequest request;
        request.folder = modules.test.root() + (c.passed ? "confere" : "nao-confere");
        request.checks = {{"Bancos do Anexo 02 = Anexo 01",
                           c.passed,
                           format::Money::fromCents(250000),
                           format::Money::fromCents(240000),
                           format::Money::fromCents(10000),
                           {},
                           true,
                           false}};
        const package::PackageResult result =
            package::MonthPackage(modules.dm, modules.dmTce, formatter, run)
                .run(request, selection, {});
        EXPECT_EQ(result.checkFailed, c.checkFailed);
        const QString cover = pageText(request.folder + "/PACOTE_2023_03.PDF", 1);
        EXPECT_TRUE(cover.contains(QRegularExpression(
            QString::fromUtf8("Bancos do Anexo 02 = Anexo 01\\s+%1\\s+2.500,00\\s+2.400,00\\s+"
                              "100,00")
                .arg(QString::fromUtf8(c.status)))))
            << cover.toStdString();
    }
}
