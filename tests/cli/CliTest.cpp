#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/ToolOutput.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

struct CliRun {
    explicit CliRun(const QStringList& arguments) {
        const std::optional<QString> error = cli::parseOptions(arguments, options);
        EXPECT_FALSE(error) << error.value_or(QString());
    }
    int exec() {
        QTextStream log(&messages);
        return cli::CliSession(options, log).run();
    }
    cli::CliOptions options;
    QString messages;
};

void seed(fixture::Scenario& s) {
    s.client(2023, "Porto Velho", "RO", "PREFEITURA");
    s.entity(1, "PREFEITURA", 1);
    s.entity(2, "CAMARA", 2);
    s.unit("01", "002", "01", "0100201", "GABINETE");
    fixture::Scenario::Allotment a;
    a.dotac = "100.00";
    s.allotment(a);
    a.empresa = 2;
    a.dotac = "50.25";
    s.allotment(a);
}

QByteArray read(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(CliOptions, RefusesBadArguments) {
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"--mes", "13", "CheckBox5"}, "Mês inválido: \"13\". Informe um número de 1 a 12."},
        {{"--mes"}, "A opção --mes precisa de um valor."},
        {{"--voar", "CheckBox5"}, "Opção desconhecida: --voar. Veja --ajuda."},
        {{"CheckBox5", "CheckBox4"}, "Informe um anexo só: \"CheckBox5\" e \"CheckBox4\"."},
        {{"--mes", "3"}, "Informe um anexo ou --lote <pasta>. Veja --ajuda."},
        {{"--lote", "x"}, "O lote precisa do mês: --mes <1-12>."},
        {{"--hoje", "31/02/2023", "CheckBox5"}, "Data inválida: \"31/02/2023\". Use dd/mm/aaaa."},
    };
    for (const auto& c : cases) {
        cli::CliOptions options;
        EXPECT_EQ(cli::parseOptions(c.arguments, options).value_or(QString()),
                  QString::fromUtf8(c.error))
            << c.arguments.join(' ');
    }
    cli::CliOptions options;
    EXPECT_FALSE(cli::parseOptions({"--ajuda"}, options));
    EXPECT_TRUE(options.help);
    EXPECT_TRUE(cli::helpText().startsWith("Uso: qarvel-cli"));
}

TEST(CliSession, GeneratesAnnex05WithItsOutputsAndPublishes) {
    test::TestInstallation test;
    test.write(seed);
    const QString pdf = test.root() + "a05.pdf";
    const QString csv = test.root() + "a05.csv";
    CliRun run({"--pasta", test.root(), "--mes", "3", "--pdf", pdf, "--csv", csv, "--publicar",
                "--observacao", "Teste", "--salvar-observacao", "05_IN13"});
    ASSERT_EQ(run.exec(), cli::Success) << run.messages;
    const QString info = test::toolOutput("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Korvante"))) << info;
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+VORN"))) << info;
    EXPECT_TRUE(test::pdfText(pdf).contains("150,25"));
    const QStringList lines = QString::fromUtf8(read(csv)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4); // header, two allotments, totals
    EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8("\uFEFFCODLO;PODER;")));
    EXPECT_TRUE(lines[3].startsWith("TOTAL;"));
    EXPECT_TRUE(lines[3].contains(";150,25;")) << lines[3];
    EXPECT_TRUE(QFile::exists(test.root() + "ANEXOS/2023/ANEXO_05_IN13_03.PDF"));

    data::Connection connection("Conexao");
    test.configure(connection);
    EXPECT_EQ(
        connection.select("SELECT COUNT(*) AS N FROM TAB_TRANSP_WEB").value(0, "N").toInteger(), 1);
    EXPECT_EQ(connection.select("SELECT OBS FROM RO_OBS").value(0, "OBS").toString(), "Teste");

    CliRun entity(
        {"--pasta", test.root(), "--mes", "3", "--entidade", "2", "--csv", csv, "CheckBox5"});
    ASSERT_EQ(entity.exec(), cli::Success) << entity.messages;
    EXPECT_EQ(QString::fromUtf8(read(csv)).split("\r\n", Qt::SkipEmptyParts).size(), 3);
}

TEST(CliSession, ExitCodesTellRefusalsArgumentsAndDatabaseErrorsApart) {
    test::TestInstallation test;
    test.write(seed);
    EXPECT_EQ(CliRun({"--pasta", test.root(), "--mes", "3", "CheckBox3"}).exec(), cli::Refused);
    EXPECT_EQ(CliRun({"--pasta", test.root(), "CheckBox5"}).exec(), cli::Refused); // no month
    EXPECT_EQ(CliRun({"--pasta", test.root(), "--mes", "3", "CheckBox1"}).exec(), cli::Refused);
    EXPECT_EQ(CliRun({"--pasta", test.root(), "--mes", "3", "Anexo99"}).exec(), cli::BadArgument);
    EXPECT_EQ(CliRun({"--pasta", test.root(), "--mes", "3", "--entidade", "9", "CheckBox5"}).exec(),
              cli::BadArgument);
    EXPECT_EQ(
        CliRun({"--pasta", test.root(), "--mes", "3", "--grupo", "x' OR 1=1", "CheckBox5"}).exec(),
        cli::OtherError);
    test.writeVornIni(
        "[VORN]\nAno=2031\nSO_Servidor=LINUX\nCaminho_Base_Dados=" + test.root().toUtf8() + "\n");
    CliRun missing({"--pasta", test.root(), "--mes", "3", "CheckBox5"});
    EXPECT_EQ(missing.exec(), cli::DatabaseError);
    EXPECT_TRUE(missing.messages.contains("VORN2031.FDB")) << missing.messages;
}

TEST(CliSession, BatchWritesEveryMonthlyAnnexAvailable) {
    test::TestInstallation test;
    test.write(seed);
    const QString folder = test.root() + "lote";
    CliRun run({"--pasta", test.root(), "--mes", "2", "--lote", folder});
    ASSERT_EQ(run.exec(), cli::Success) << run.messages;
    EXPECT_TRUE(QFile::exists(folder + "/ANEXO_05_IN13_02.PDF"));
    EXPECT_TRUE(QFile::exists(folder + "/ANEXO_05_IN13_02.CSV"));
    EXPECT_TRUE(run.messages.contains(
        QString::fromUtf8("Não disponível nesta versão: Anexo 01 - Balancete do Razão")));
}

TEST(CliSession, AThreeDigitEntityCodeSelectsThatEntity) {
    test::TestInstallation test;
    test.write([](fixture::Scenario& s) {
        s.client(2023, "Porto Velho", "RO", "PREFEITURA");
        s.entity(12, "FUNDO DE PREVIDENCIA", 4);
        s.entity(123, QString::fromUtf8("FUNDO MUNICIPAL DE SAÚDE"), 3);
        s.unit("01", "002", "01", "0100201", "GABINETE");
        fixture::Scenario::Allotment a;
        a.empresa = 12;
        a.dotac = "12.00";
        s.allotment(a);
        a.empresa = 123;
        a.dotac = "123.00";
        s.allotment(a);
    });
    const QString dump = test.root() + "a05.txt";
    CliRun run(
        {"--pasta", test.root(), "--mes", "3", "--entidade", "123", "--texto", dump, "CheckBox5"});
    ASSERT_EQ(run.exec(), cli::Success) << run.messages;
    const QString pages = QString::fromUtf8(read(dump));
    EXPECT_TRUE(pages.contains(QString::fromUtf8("|Nome|")) &&
                pages.contains(QString::fromUtf8("FUNDO MUNICIPAL DE SAÚDE")))
        << pages;
    EXPECT_TRUE(pages.contains("123,00")) << pages;
    EXPECT_FALSE(pages.contains("12,00")) << pages;
}
