/*
 * Runs the command line end to end against a test installation through CliRun and checks its exit
 * codes, messages and output files, next to direct calls of parseOptions, helpText, commandListing
 * and CliInteraction. Most tests first write a fixture scenario, then start one or more runs on
 * the same installation root, so later runs see the database and files that earlier ones left.
 * Outputs are checked through their text: PDFs with pdfinfo and pdfText, CSVs split on CRLF, text
 * dumps read whole. Some tests reach the operating system directly, through named pipes, a
 * character device and inotify, to see how the program writes and what it opens.
 */
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "tests/support/CliRun.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/ToolOutput.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <thread>

using namespace qarvel;

namespace {

using test::CliRun;

// Two allotments, 100.00 seen by entity 1 and 50.25 for entity 2, so an annex over both totals
// 150,25 and a single-entity annex shows only its own value; the same Allotment is reused with
// only empresa and dotac changed.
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

// The result of open is not checked: a file that does not open reads as an empty array, so checks
// on its content fail instead of crashing.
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
        {{"--mes", "3"},
         "Informe um anexo, --lote <pasta>, --pacote <pasta> ou --verificar, só um deles. Veja "
         "--ajuda."},
        {{"--lote", "x"}, "O lote precisa do mês: --mes <1-12>."},
        {{"--hoje", "31/02/2023", "CheckBox5"}, "Data inválida: \"31/02/2023\". Use dd/mm/aaaa."},
        {{"--mes", "3", "CheckBox5"},
         "Informe ao menos uma saída: --pdf, --csv, --xlsx, --texto ou --publicar."},
        {{"--pacote", "x"}, "O pacote precisa do mês: --mes <1-12>."},
        {{"--mes", "3", "--pacote", "x", "--lote", "y"},
         "Informe um anexo, --lote <pasta>, --pacote <pasta> ou --verificar, só um deles. Veja "
         "--ajuda."},
        {{"--grupo", "0' OR '1'='1", "--pdf", "a.pdf", "CheckBox5"},
         "Grupo de vínculo inválido: \"0' OR '1'='1\". Informe só algarismos."},
        {{"--resposta", "anual", "--pdf", "a.pdf", "CheckBox5"},
         "Resposta inválida: \"anual\". Use --resposta <id>=sim ou <id>=nao."},
        {{"--usuario", "ana", "--pdf", "a.pdf", "CheckBox5"},
         "Opção desconhecida: --usuario. Veja --ajuda."},
    };
    // parseOptions returns the error text or nothing; value_or turns nothing into an empty string,
    // so each row compares with its exact message.
    for (const auto& c : cases) {
        cli::CliOptions options;
        EXPECT_EQ(cli::parseOptions(c.arguments, options).value_or(QString()),
                  QString::fromUtf8(c.error))
            << c.arguments.join(' ');
    }
    // --ajuda is no error: nothing is returned, and help is set instead.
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
    // One run writes the PDF and the CSV, publishes, and saves the observation "Teste" under
    // report code 05_IN13.
    CliRun run({"--pasta", test.root(), "--mes", "3", "--pdf", pdf, "--csv", csv, "--publicar",
                "--observacao", "Teste", "--salvar-observacao", "05_IN13"});
    ASSERT_EQ(run.exec(), cli::Success) << run.messages;
    const QString info = test::toolOutput("pdfinfo", {pdf});
    // pdfinfo prints the document metadata; author and title are matched by pattern because the
    // spacing after the label varies.
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Korvante"))) << info;
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+VORN"))) << info;
    // 100.00 plus 50.25 from the two entities, printed with a decimal comma.
    EXPECT_TRUE(test::pdfText(pdf).contains("150,25"));
    const QStringList lines = QString::fromUtf8(read(csv)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4); // header, two allotments, totals
    // The CSV begins with a UTF-8 byte order mark and separates fields with semicolons.
    EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8("\uFEFFCODLO;PODER;")));
    EXPECT_TRUE(lines[3].startsWith("TOTAL;"));
    EXPECT_TRUE(lines[3].contains(";150,25;")) << lines[3];
    EXPECT_TRUE(QFile::exists(test.root() + "ANEXOS/2023/ANEXO_05_IN13_03.PDF"));

    data::Connection connection("Conexao");
    test.configure(connection);
    // Publishing stored exactly one row.
    EXPECT_EQ(
        connection.select("SELECT COUNT(*) AS N FROM TAB_TRANSP_WEB").value(0, "N").toInteger(), 1);
    // RO_OBS holds what --salvar-observacao kept.
    EXPECT_EQ(connection.select("SELECT OBS FROM RO_OBS").value(0, "OBS").toString(), "Teste");

    CliRun entity(
        {"--pasta", test.root(), "--mes", "3", "--entidade", "2", "--csv", csv, "CheckBox5"});
    ASSERT_EQ(entity.exec(), cli::Success) << entity.messages;
    // Entity 2 alone gives three lines over the same path: the header, its one allotment and the
    // totals.
    EXPECT_EQ(QString::fromUtf8(read(csv)).split("\r\n", Qt::SkipEmptyParts).size(), 3);
}

// The signature names print in the PDF itself; an entity without signatures still gets its
// annex, and the command line says why it has none on its error stream.
TEST(CliSession, SignaturesInThePdfOrANoticeWhyThereAreNone) {
    test::TestInstallation test;
    test.write(seed);
    const QString pdf = test.root() + "a05.pdf";
    CliRun without(
        {"--pasta", test.root(), "--mes", "3", "--entidade", "1", "--pdf", pdf, "CheckBox5"});
    ASSERT_EQ(without.exec(), cli::Success) << without.messages;
    // Without a signature file the run still succeeds and explains in its messages why the PDF has
    // none.
    EXPECT_TRUE(without.messages.contains(
        QString::fromUtf8("Relatório sem Assinatura definida para a Entidade: \"1\"")))
        << without.messages;
    EXPECT_TRUE(test::pdfText(pdf).contains("100,00"));

    // The file goes into the data folder that RETORNA_CAMINHO("D") returns, where the next run
    // looks for it.
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QARVEL_DATASET_TEST_DATA "/ASSINATURA_RELATORIO.XML"),
                    test.configuration().RETORNA_CAMINHO("D") + "ASSINATURA_RELATORIO.XML"));
    CliRun with(
        {"--pasta", test.root(), "--mes", "3", "--entidade", "1", "--pdf", pdf, "CheckBox5"});
    ASSERT_EQ(with.exec(), cli::Success) << with.messages;
    // Once signatures exist, neither the notice nor any other mention of Assinatura is written.
    EXPECT_FALSE(with.messages.contains("Assinatura")) << with.messages;
    const QString text = test::pdfText(pdf);
    for (const char* expected : {"João da Conceição", "Prefeito Municipal", "123.456.789-00",
                                 "Márcia Gonçalves", "Contadora - CRC/RO 1234"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    // One name in the file must not print for entity 1.
    EXPECT_FALSE(text.contains(QString::fromUtf8("Antônio Araújo")));
}

TEST(CliSession, ExitCodesTellRefusalsArgumentsAndDatabaseErrorsApart) {
    test::TestInstallation test;
    test.write(seed);
    const QString pdf = test.root() + "a.pdf";
    // Each call is a fresh run with the same folder and PDF path, so only the given arguments
    // vary.
    const auto exitOf = [&](QStringList arguments) {
        CliRun run(QStringList{"--pasta", test.root(), "--pdf", pdf} + arguments);
        return run.exec();
    };
    // CheckBox3 is expected to be refused, which has its own exit code, apart from argument
    // errors.
    EXPECT_EQ(exitOf({"--mes", "3", "CheckBox3"}), cli::Refused);
    EXPECT_EQ(exitOf({"CheckBox5"}), cli::BadArgument); // no month
    EXPECT_EQ(exitOf({"--mes", "3", "Anexo99"}), cli::BadArgument);
    // An entity code that is not in the database is an argument error, not a refusal.
    EXPECT_EQ(exitOf({"--mes", "3", "--entidade", "9", "CheckBox5"}), cli::BadArgument);
    // With Ano=2031 the program looks for a database that was never created; the error names
    // VORN2031.FDB, so the year picks the file.
    test.writeVornIni(
        "[VORN]\nAno=2031\nSO_Servidor=LINUX\nCaminho_Base_Dados=" + test.root().toUtf8() + "\n");
    CliRun missing({"--pasta", test.root(), "--mes", "3", "--pdf", pdf, "CheckBox5"});
    EXPECT_EQ(missing.exec(), cli::DatabaseError);
    EXPECT_TRUE(missing.messages.contains("VORN2031.FDB")) << missing.messages;
}

// Without VORN.INI, or with a --pasta that is not there, the installation is not configured:
// no database was even looked for.
TEST(CliSession, AMissingConfigurationIsAConfigurationError) {
    test::TestInstallation test;
    const QString absent = test.root() + "nao-existe";
    // A folder that does not exist fails before any database work, with exactly this one-line
    // message.
    CliRun folder({"--pasta", absent, "--mes", "3", "--csv", "/dev/null", "CheckBox5"});
    EXPECT_EQ(folder.exec(), cli::ConfigurationError);
    EXPECT_EQ(folder.messages,
              QString::fromUtf8("A pasta informada em --pasta não existe ou não é uma pasta: ") +
                  absent + QString::fromUtf8(". Ela deve conter o VORN.INI da instalação.\n"));

    // With the folder present but its VORN.INI removed, the failure comes from reading the
    // configuration file.
    ASSERT_TRUE(QFile::remove(test.installation().vornIniPath()));
    CliRun ini({"--pasta", test.root(), "--mes", "3", "--csv", "/dev/null", "CheckBox5"});
    EXPECT_EQ(ini.exec(), cli::ConfigurationError);
    EXPECT_TRUE(ini.messages.contains(QString::fromUtf8("Arquivo de configuração ")) &&
                ini.messages.contains(QString::fromUtf8(" não encontrado!!!")))
        << ini.messages;
    // The help text documents the exit code of a configuration error.
    EXPECT_TRUE(cli::helpText().contains(QString::fromUtf8(
        "  6    configuração ausente ou inválida: VORN.INI ou a pasta de --pasta\n")));
}

TEST(CliSession, QuestionsAreAnsweredByIdOrStopTheRun) {
    test::TestInstallation test;
    test.write(seed);
    const QString pdf = test.root() + "a.pdf";

    // Annex 10A of May asks whether to generate an annual annex: --anual and --resposta
    // answer it by its id; without either the answer is No.
    CliRun declined({"--pasta", test.root(), "--mes", "5", "--pdf", pdf, "CheckBox10"});
    // Annex 10 in May with neither --anual nor --resposta: the annual question is answered No and
    // the run ends as Refused.
    EXPECT_EQ(declined.exec(), cli::Refused);

    // A question no option names stops the run with its text and the way to answer it.
    cli::CliOptions options;
    // Parsing succeeds, so options.answers holds only what these arguments give.
    ASSERT_FALSE(cli::parseOptions({"--pdf", pdf, "CheckBox5"}, options));
    QString messages;
    QTextStream log(&messages);
    cli::CliInteraction ui(options.answers, log);
    // An id with no recorded answer throws even though a default is passed; the default does not
    // answer for the user.
    EXPECT_THROW(ui.askYesNo("pergunta-nova", "ATENÇÃO", "Pergunta nova?",
                             data::MessageIcon::Question, true),
                 cli::UnansweredQuestion);
    // Once an answer is recorded under the id, later asks return it, here true despite a default
    // of false.
    ui.answers().questions.insert("pergunta-nova", true);
    EXPECT_TRUE(ui.askYesNo("pergunta-nova", "ATENÇÃO", "Pergunta nova?",
                            data::MessageIcon::Question, false));
    // The publish question is answered from the parsed options: without --publicar it is No even
    // with a default of true.
    EXPECT_FALSE(ui.askYesNo(data::question::Publish, "Confirmação", "Publicar?",
                             data::MessageIcon::Question, true));
}

TEST(CliSession, SqlListingAndLinkCodeWarning) {
    test::TestInstallation test;
    test.write(seed);
    // --codigo goes to an annex that filters only by link group, and --sql lists each statement
    // the run executes.
    CliRun run({"--pasta", test.root(), "--mes", "3", "--codigo", "0101", "--sql", "--texto",
                test.root() + "a05.txt", "CheckBox5"});
    ASSERT_EQ(run.exec(), cli::Success) << run.messages;
    EXPECT_TRUE(run.messages.contains(
        QString::fromUtf8("Aviso: o Anexo 05 - Demonstrativo da Evolução e Execução Orçamentária "
                          "não usa o código de vínculo; ele filtra só pelo grupo de vínculo.")))
        << run.messages;
    EXPECT_TRUE(run.messages.contains("Modelo: QARVEL Anexo 5")) << run.messages;
    // Annex 05 is expected to run six statements, each listed with the "SQL: " prefix.
    EXPECT_EQ(run.messages.count("SQL: "), 6);

    // The listing shows each command with its annex and adds why it is refused or that it is not
    // published; CheckBox55 is left out.
    const QString listing = cli::commandListing();
    EXPECT_TRUE(listing.contains(QString::fromUtf8(
        "CheckBox47\t\tAnexo 03 - Despesas Pagas com Manut. e Desenv. do Ensino "
        "Fundamental/Médio (recusado: Relatório permitido somente para o orgão estadual!)")))
        << listing;
    EXPECT_TRUE(listing.contains(QString::fromUtf8(
        "CheckBox66\t\tQuadro Simplificado para Análise da Aplicação de Recursos (Educação e "
        "Saúde) (gerencial: não é publicado)")))
        << listing;
    EXPECT_FALSE(listing.contains("CheckBox55"));
}

TEST(CliSession, ALinkGroupThatDoesNotExistWarnsThatTheAnnexIsEmptyForIt) {
    test::TestInstallation test;
    test.write(seed);
    const QString dump = test.root() + "a05.txt";
    // No link code begins with 99, so the annex has no rows for this group.
    CliRun run(
        {"--pasta", test.root(), "--mes", "3", "--grupo", "99", "--texto", dump, "CheckBox5"});
    ASSERT_EQ(run.exec(), cli::Success) << run.messages;
    EXPECT_TRUE(run.messages.contains(QString::fromUtf8(
        "Aviso: não existem vínculos iniciando com 99; o Anexo 05 - Demonstrativo da Evolução e "
        "Execução Orçamentária sai vazio para esse grupo.")))
        << run.messages;
    // Entity 1's allotment does not appear once the group filters everything out.
    EXPECT_FALSE(QString::fromUtf8(read(dump)).contains("100,00"));
}

// A month with postings gives every monthly annex built; in a month before any posting the
// trial balance has nothing to print, says so, and the batch does not end as a success.
TEST(CliSession, BatchWritesEveryMonthlyAnnexAvailable) {
    test::TestInstallation test;
    // One February posting on a bank account gives February's trial balance something to print.
    test.write([](fixture::Scenario& s) {
        seed(s);
        s.courtAccount("111110600", "BANCOS", "F");
        fixture::Scenario::CourtPosting p;
        p.balco = "111110600";
        p.date = QDate(2023, 2, 10);
        p.debit = "10.00";
        s.courtPosting(p);
    });
    const QString folder = test.root() + "lote";
    CliRun run({"--pasta", test.root(), "--mes", "2", "--lote", folder});
    ASSERT_EQ(run.exec(), cli::Success) << run.messages;
    // Each monthly annex of the batch is named ANEXO_<code>_IN13_<month>, in both PDF and CSV.
    for (const char* code : {"01", "02", "04", "05", "12", "14", "26", "27"}) {
        EXPECT_TRUE(QFile::exists(folder + "/ANEXO_" + code + "_IN13_02.PDF")) << code;
        EXPECT_TRUE(QFile::exists(folder + "/ANEXO_" + code + "_IN13_02.CSV")) << code;
    }
    // Every monthly annex is built: the IN 022/2007 ones print their zeros too.
    EXPECT_FALSE(run.messages.contains(QString::fromUtf8("Não disponível nesta versão")))
        << run.messages;
    // For the IN22 annexes only the PDFs are checked.
    for (const char* code : {"04", "05", "10", "10A", "14", "15"})
        EXPECT_TRUE(QFile::exists(folder + "/ANEXO_" + code + "_IN22_02.PDF")) << code;

    // January comes before the only posting: the batch warns, ends as Refused and leaves Annex 01
    // out, but still writes Annex 05.
    CliRun january({"--pasta", test.root(), "--mes", "1", "--lote", folder});
    EXPECT_EQ(january.exec(), cli::Refused) << january.messages;
    EXPECT_TRUE(january.messages.contains("Aviso: Sem valores para imprimir!"));
    EXPECT_FALSE(QFile::exists(folder + "/ANEXO_01_IN13_01.PDF"));
    EXPECT_TRUE(QFile::exists(folder + "/ANEXO_05_IN13_01.PDF"));
}

namespace {

// Register files as the windows of the program leave them, written here by hand.
const char* const kCouncillors =
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"subMesAnoReferencia\" fieldtype=\"date\"/>"
    "<FIELD attrname=\"subNomeVereador\" fieldtype=\"string\" WIDTH=\"80\"/>"
    "<FIELD attrname=\"subMensal\" fieldtype=\"string\" WIDTH=\"30\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>"
    "<ROW subMesAnoReferencia=\"20230331\" subNomeVereador=\"ANA VEREADORA\" "
    "subMensal=\"1500.00\"/></ROWDATA></DATAPACKET>";
// One contract row for March 2023, whose process number the annex prints.
const char* const kContracts =
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"ANO\" fieldtype=\"i2\"/><FIELD attrname=\"MES\" fieldtype=\"i2\"/>"
    "<FIELD attrname=\"PROCESSO\" fieldtype=\"string\" WIDTH=\"12\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>"
    "<ROW ANO=\"2023\" MES=\"3\" PROCESSO=\"77/2023\"/></ROWDATA></DATAPACKET>";
// One securities row, whose balance of 1234.5 prints as 1.234,50.
const char* const kSecurities =
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"NMEMPRESA\" fieldtype=\"string\" WIDTH=\"50\"/>"
    "<FIELD attrname=\"VLSALDOATUAL\" fieldtype=\"r8\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>"
    "<ROW NMEMPRESA=\"CAERD\" VLSALDOATUAL=\"1234.5\"/></ROWDATA></DATAPACKET>";

// Truncate makes each write replace the whole file.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

} // namespace

// Annexes 06, 21 and 24 print from the files their windows keep; the command line never
// creates, pre-fills or rewrites them, and a missing one ends the run naming it.
TEST(CliSession, PrintsTheRegisterAnnexesFromTheirFilesOnly) {
    test::TestInstallation test;
    test.write(seed);
    const QString data = test.configuration().RETORNA_CAMINHO("D");
    // Each row gives the command, month, register file, its bytes and a value the PDF must show,
    // with thousands grouped by dots and a decimal comma: 1500.00 prints as 1.500,00.
    const struct {
        const char* command;
        const char* month;
        const char* file;
        const char* bytes;
        const char* printed;
    } cases[] = {{"CheckBox6", "3", "ROIN13TC06.XML", kContracts, "77/2023"},
                 {"21_IN13", "3", "VEREADOR_RO.XML", kCouncillors, "1.500,00"},
                 {"CheckBox14", "12", "ROIN13TC24.XML", kSecurities, "1.234,50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const QString pdf = test.root() + c.file + ".pdf";
        const QStringList arguments{"--pasta", test.root(), "--mes",  c.month,
                                    "--pdf",   pdf,         c.command};
        // Before the file exists the run fails, naming the full path in quotes and saying the file
        // does not exist yet.
        CliRun missing(arguments);
        EXPECT_EQ(missing.exec(), cli::OtherError);
        EXPECT_TRUE(missing.messages.contains(QString("\"%1%2\"").arg(data, c.file)))
            << missing.messages;
        EXPECT_TRUE(missing.messages.contains(QString::fromUtf8("ainda não existe")))
            << missing.messages;
        // The failed run created neither the register file nor the PDF.
        EXPECT_FALSE(QFile::exists(data + c.file));
        EXPECT_FALSE(QFile::exists(pdf));

        writeFile(data + c.file, c.bytes);
        CliRun run(arguments);
        ASSERT_EQ(run.exec(), cli::Success) << run.messages;
        EXPECT_TRUE(test::pdfText(pdf).contains(c.printed)) << test::pdfText(pdf);
        // After a successful run the file is byte for byte what was written and no .BAK copy
        // exists, so the run only read it.
        EXPECT_EQ(read(data + c.file), QByteArray(c.bytes));
        EXPECT_FALSE(QFile::exists(data + c.file + ".BAK"));
    }
}

// The month's batch prints Annex 06 when its file exists; Annexes 21 and 24 are not monthly
// annexes of the batch. The month has a posting, so every other annex of the batch prints.
TEST(CliSession, TheBatchIncludesAnnex06WhenItsFileExists) {
    test::TestInstallation test;
    test.write([](fixture::Scenario& s) {
        seed(s);
        s.courtAccount("111110600", "BANCOS", "F");
        fixture::Scenario::CourtPosting p;
        p.balco = "111110600";
        p.date = QDate(2023, 3, 10);
        p.debit = "10.00";
        s.courtPosting(p);
    });
    const QString data = test.configuration().RETORNA_CAMINHO("D");
    const QString folder = test.root() + "lote";
    // Without the Annex 06 file the batch still succeeds, skips that annex and does not create the
    // file.
    CliRun without({"--pasta", test.root(), "--mes", "3", "--lote", folder});
    ASSERT_EQ(without.exec(), cli::Success) << without.messages;
    EXPECT_FALSE(QFile::exists(folder + "/ANEXO_06_IN13_03.PDF"));
    EXPECT_FALSE(QFile::exists(data + "ROIN13TC06.XML"));

    writeFile(data + "ROIN13TC06.XML", kContracts);
    // All three register files now exist, but only Annex 06 belongs to the monthly batch.
    writeFile(data + "VEREADOR_RO.XML", kCouncillors);
    writeFile(data + "ROIN13TC24.XML", kSecurities);
    CliRun with({"--pasta", test.root(), "--mes", "3", "--lote", folder});
    ASSERT_EQ(with.exec(), cli::Success) << with.messages;
    EXPECT_TRUE(QFile::exists(folder + "/ANEXO_06_IN13_03.PDF"));
    EXPECT_TRUE(test::pdfText(folder + "/ANEXO_06_IN13_03.PDF").contains("77/2023"));
    EXPECT_TRUE(QFile::exists(folder + "/ANEXO_05_IN13_03.PDF"));
    EXPECT_FALSE(QFile::exists(folder + "/ANEXO_21_IN13_03.PDF"));
    EXPECT_FALSE(QFile::exists(folder + "/ANEXO_24_IN13_03.PDF"));
}

TEST(CliSession, AThreeDigitEntityCodeSelectsThatEntity) {
    test::TestInstallation test;
    test.write([](fixture::Scenario& s) {
        s.client(2023, "Porto Velho", "RO", "PREFEITURA");
        // Codes 12 and 123 share a prefix; choosing 123 must not also take 12.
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
    // "12,00" is not part of "123,00", so its absence shows that entity 12's allotment was left
    // out.
    EXPECT_FALSE(pages.contains("12,00")) << pages;
}

TEST(CliSession, AFailedInstallationIsAnErrorAndLeavesNothingHalfDone) {
    test::TestInstallation test;
    test.write(seed);
    data::Connection connection("Conexao");
    test.configure(connection);
    // The database refuses one procedure from the middle of the script.
    connection.execute("CREATE EXCEPTION E_RECUSA 'Procedimento recusado pelo banco'");
    // The trigger raises the exception for any DDL statement on SPX_RO_IN13_TC22, so the program's
    // procedure script fails partway through.
    connection.execute("CREATE TRIGGER RECUSA_TC22 BEFORE ANY DDL STATEMENT AS BEGIN "
                       "IF (RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME') = 'SPX_RO_IN13_TC22') "
                       "THEN EXCEPTION E_RECUSA; END");
    CliRun run(
        {"--pasta", test.root(), "--mes", "3", "--texto", test.root() + "a.txt", "CheckBox5"});
    EXPECT_EQ(run.exec(), cli::DatabaseError);
    EXPECT_TRUE(run.messages.contains(
        QString::fromUtf8("Os procedimentos do QARVEL não foram instalados e o banco de dados "
                          "ficou como estava.\nO seguinte erro ocorreu:")))
        << run.messages;
    EXPECT_TRUE(run.messages.contains("Procedimento recusado pelo banco")) << run.messages;
    // Not even the procedures before it in the script were kept.
    EXPECT_EQ(connection
                  .select("SELECT COUNT(*) AS N FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME IN "
                          "('ROE', 'ROS', 'SPX_RO_IN13_TC08', 'SPX_RO_IN13_TC22')")
                  .value(0, "N")
                  .toInteger(),
              0);

    // With the trigger gone the same run installs the procedures and succeeds, so the refusal left
    // nothing in the way.
    connection.execute("DROP TRIGGER RECUSA_TC22");
    CliRun again(
        {"--pasta", test.root(), "--mes", "3", "--texto", test.root() + "a.txt", "CheckBox5"});
    EXPECT_EQ(again.exec(), cli::Success) << again.messages;
}

namespace {

// A named pipe read whole by a thread of its own, as a program reading the output would.
class PipeReader {
public:
    // Opening a FIFO for reading blocks until a writer opens it, so the read runs on its own
    // thread; readAll ends when the writer closes.
    explicit PipeReader(const QString& path) : m_path(path) {
        // Mode 0600 lets only the owner read and write the FIFO.
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        m_thread = std::thread([this] {
            QFile file(m_path);
            if (file.open(QIODevice::ReadOnly))
                m_bytes = file.readAll();
        });
    }
    // Joins first, so the bytes are complete before they are returned.
    QByteArray bytes() {
        if (m_thread.joinable())
            m_thread.join();
        return m_bytes;
    }
    ~PipeReader() {
        if (m_thread.joinable()) {
            // Nothing was written: let the reader see the end.
            QFile(m_path).open(QIODevice::WriteOnly);
            m_thread.join();
        }
    }

private:
    QString m_path;
    std::thread m_thread;
    QByteArray m_bytes;
};

bool isFifo(const QString& path) {
    // stat follows the path, and S_ISFIFO tests the file type it reports.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

} // namespace

TEST(CliSession, OutputsThatAreNotRegularFilesAreWrittenInPlace) {
    test::TestInstallation test;
    test.write(seed);
    PipeReader csv(test.root() + "anexo.csv");
    PipeReader pdf(test.root() + "anexo.pdf");
    PipeReader pages(test.root() + "anexo.txt");
    CliRun run({"--pasta", test.root(), "--mes", "3", "--csv", test.root() + "anexo.csv", "--pdf",
                test.root() + "anexo.pdf", "--texto", test.root() + "anexo.txt", "CheckBox5"});
    ASSERT_EQ(run.exec(), cli::Success) << run.messages;
    EXPECT_TRUE(QString::fromUtf8(csv.bytes()).contains("TOTAL;"));
    EXPECT_TRUE(pdf.bytes().startsWith("%PDF-"));
    EXPECT_TRUE(QString::fromUtf8(pages.bytes()).contains("150,25"));
    // The paths are still FIFOs after the run: the program wrote into them instead of replacing
    // them with regular files.
    for (const char* name : {"anexo.csv", "anexo.pdf", "anexo.txt"})
        EXPECT_TRUE(isFifo(test.root() + name)) << name;

    // The standard output of the program itself.
    QProcess cli;
    // Started with separate channels, so standard output holds only the CSV sent to /dev/stdout
    // and splits into its four lines.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QARVEL_FB_USER", test.account().user);
    environment.insert("QARVEL_FB_PASSWORD", test.account().password);
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(QARVEL_CLI),
              {"--pasta", test.root(), "--mes", "3", "--csv", "/dev/stdout", "CheckBox5"});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), cli::Success) << cli.readAllStandardError().toStdString();
    const QStringList lines =
        QString::fromUtf8(cli.readAllStandardOutput()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8("\uFEFFCODLO;PODER;")));
    EXPECT_TRUE(lines[3].startsWith("TOTAL;"));

    // A device that cannot take the bytes is an error with its reason.
    const QString full = test.root() + "full";
    // The device node is made only where mknod is permitted, and otherwise this part is skipped;
    // the expected message shows that writes to it fail for lack of space.
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        CliRun failing({"--pasta", test.root(), "--mes", "3", "--csv", full, "CheckBox5"});
        EXPECT_NE(failing.exec(), cli::Success);
        EXPECT_TRUE(failing.messages.contains(
            QString::fromUtf8("Não foi possível gravar o arquivo ") + full +
            QString::fromUtf8(": Disco cheio (No space left on device)")))
            << failing.messages;
    }
}

TEST(CliSession, ReadsVornIniOncePerRun) {
    test::TestInstallation test;
    test.write(seed);
    // Non-blocking, so the read loop below stops once the queued events are drained instead of
    // waiting for more.
    const int watch = ::inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // IN_OPEN on the file itself records each open of VORN.INI by any process during the run.
    ASSERT_GE(
        ::inotify_add_watch(watch, QFile::encodeName(test.installation().vornIniPath()), IN_OPEN),
        0);
    CliRun run({"--pasta", test.root(), "--mes", "3", "--pdf", test.root() + "a.pdf", "--csv",
                test.root() + "a.csv", "CheckBox5"});
    ASSERT_EQ(run.exec(), cli::Success) << run.messages;
    int opens = 0;
    alignas(inotify_event) char buffer[4096];
    // A read returns whole events, each a header followed by len bytes of name, so p advances past
    // both to reach the next event.
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            opens += (event->mask & IN_OPEN) ? 1 : 0;
            p += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    // One open per run, even though this run writes two outputs.
    EXPECT_EQ(opens, 1);
}

TEST(CliSession, AConfigurationFileOverTheLimitIsRefusedAtOnce) {
    test::TestInstallation test;
    // 20 MiB of semicolons after a valid header; the message reports it as 20,0 MB against the 1
    // MB limit.
    test.writeVornIni("[VORN]\nAno=2023\n" + QByteArray(20 * 1024 * 1024, ';'));
    QElapsedTimer timer;
    timer.start();
    CliRun run(
        {"--pasta", test.root(), "--mes", "3", "--texto", test.root() + "a.txt", "CheckBox5"});
    EXPECT_EQ(run.exec(), cli::ConfigurationError);
    // The five-second bound shows the oversized file is refused without being read through.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(run.messages.contains(
        QString::fromUtf8("VORN.INI tem 20,0 MB, mais que o limite de 1 MB de um arquivo de "
                          "configuração!!! O Sistema será finalizado.")))
        << run.messages;
}

TEST(CliSession, ADamagedSignatureFileIsSetAsideAndTheAnnexGoesOn) {
    test::TestInstallation test;
    test.write(seed);
    // The signature file stops right after its METADATA opening tag, so it cannot be parsed.
    const QString signatures = test.root() + "ARQ2023/ASSINATURA_RELATORIO.XML";
    QFile damaged(signatures);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA>");
    damaged.close();
    const QString pdf = test.root() + "a05.pdf";
    CliRun run({"--pasta", test.root(), "--mes", "3", "--pdf", pdf, "CheckBox5"});
    ASSERT_EQ(run.exec(), cli::Success) << run.messages;
    EXPECT_TRUE(run.messages.contains(QString::fromUtf8("O arquivo \"") + signatures +
                                      QString::fromUtf8("\" está danificado e não foi importado.")))
        << run.messages;
    EXPECT_TRUE(run.messages.contains(
        QString::fromUtf8("Obs.: O relatório será apresentado sem as assinaturas.")));
    // The damaged file is renamed with an _INVALIDO_ prefix rather than left in place, and the
    // annex still prints its total.
    EXPECT_FALSE(QFile::exists(signatures));
    EXPECT_TRUE(QFile::exists(test.root() + "ARQ2023/_INVALIDO_ASSINATURA_RELATORIO.XML"));
    EXPECT_TRUE(test::pdfText(pdf).contains("150,25"));
}
