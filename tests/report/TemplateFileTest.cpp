/*
 * Tests TemplateFile, the JSON reader and writer for report layouts. A save and load of richLayout
 * must give an equal layout, identical JSON and the same laid-out pages. A built-in layout must
 * load from Qt resources, and malformed input must be refused with specific Portuguese messages.
 * Truncated and randomly altered files must load or be refused without crashing, and file errors
 * must name the path. RichData supplies the three pipelines that richLayout reads and fixes the
 * print time, so two layouts over the same data can be compared primitive by primitive.
 */
#include "report/core/TemplateFile.h"
#include "report/core/Report.h"
#include "report/core/ReportError.h"
#include "tests/report/ReportBuilders.h"
#include "tests/support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>

using namespace qarvel::report;
using namespace qarvel::test;

namespace {

// The pipelines the rich layout reads.
struct RichData {
    // Three rows over two ORGAO values feed the groups. The round-trip test expects the resulting
    // pages to run past one page.
    MemoryDataSource lista =
        listSource({{"A", "A1", 1, 1000}, {"A", "A2", 2, -250}, {"B", "B1", 3, 123456}});
    // Both item rows belong to ORGAO "A", so the sub-report for "B" has no rows and relies on
    // printWhenEmpty.
    MemoryDataSource itens{
        {QStringLiteral("ORGAO"), QStringLiteral("ITEM"), QStringLiteral("VALOR")}};
    MemoryDataSource assinatura{{QStringLiteral("NOME_ESQUERDA")}};

    RichData() {
        itens.append({QStringLiteral("A"), QStringLiteral("x"), money("1")});
        itens.append({QStringLiteral("A"), QStringLiteral("y"), money("2")});
        assinatura.append({QStringLiteral("Ana")});
    }

    // A fresh Report per call, so the two layouts compared share no report state. The fixed print
    // time makes the sysData text identical on both sides.
    PageSet layOut(const ReportLayout& layout) {
        Report report;
        report.setLayout(layout);
        report.setPipeline(QStringLiteral("lista"), &lista);
        report.setPipeline(QStringLiteral("itens"), &itens);
        report.setPipeline(QStringLiteral("assinatura"), &assinatura);
        report.setPrintTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
        return report.layOut();
    }
};

// Compares kind, rect, text, item name and the font each primitive resolves to, in order and page
// by page. A negative font index is clamped to 0 on both sides, so at() looks up fonts[0] for it
// instead of throwing.
void expectSamePages(const PageSet& a, const PageSet& b) {
    ASSERT_EQ(a.pageCount(), b.pageCount());
    for (int page = 0; page < a.pageCount(); ++page) {
        const auto& pa = a.pages[std::size_t(page)].primitives;
        const auto& pb = b.pages[std::size_t(page)].primitives;
        ASSERT_EQ(pa.size(), pb.size()) << "page " << page;
        for (std::size_t i = 0; i < pa.size(); ++i) {
            EXPECT_EQ(pa[i].kind, pb[i].kind);
            EXPECT_EQ(pa[i].rect, pb[i].rect);
            EXPECT_EQ(pa[i].text, pb[i].text);
            EXPECT_EQ(pa[i].item, pb[i].item);
            EXPECT_EQ(a.fonts.at(std::size_t(std::max(pa[i].font, 0))),
                      b.fonts.at(std::size_t(std::max(pb[i].font, 0))));
        }
    }
}

// Returns an empty string when the bytes load. A case expected to fail then shows up as a failed
// startsWith, printing the bytes.
QString loadError(const QByteArray& bytes) {
    try {
        TemplateFile::fromJson(bytes, QStringLiteral("QARVEL_05.RTM"));
    } catch (const ReportError& e) {
        return e.text();
    }
    return QString();
}

} // namespace

TEST(TemplateFile, RoundTripKeepsTheWholeLayout) {
    const ReportLayout original = richLayout();
    TempDir dir;
    const QString path = dir.file(QStringLiteral("QARVEL_05.RTM"));
    TemplateFile::save(original, path);
    const ReportLayout loaded = TemplateFile::load(path);
    EXPECT_TRUE(loaded == original);
    // Equal JSON from the loaded and the original layout shows that writing the same layout always
    // gives the same bytes.
    EXPECT_EQ(TemplateFile::toJson(loaded), TemplateFile::toJson(original));

    RichData data;
    const PageSet before = data.layOut(original);
    // More than one page is required so that the comparison covers page breaks too.
    EXPECT_GT(before.pageCount(), 1);
    expectSamePages(before, data.layOut(loaded));
}

TEST(TemplateFile, BuiltInLayoutsLoadFromResources) {
    Report report;
    report.loadTemplate(QStringLiteral(":/layouts/LISTA.RTM"));
    MemoryDataSource source = listSource({{"A", "A1", 7, 123456}, {"B", "B1", 8, -5}});
    report.setPipeline(QStringLiteral("lista"), &source);
    const PageSet pages = report.layOut();
    // With this data, 123456 cents prints as 1.234,56 and -5 cents as -0,05, and each value
    // appears twice in the expected texts.
    EXPECT_EQ(pages.texts(0), QStringList({"LISTA EMBUTIDA", "A", "00007", "1.234,56", "1.234,56",
                                           "B", "00008", "-0,05", "-0,05", "Página 1 de 1"}));
}

TEST(TemplateFile, RejectsWhatIsNotAReadableTemplate) {
    const QByteArray valid = TemplateFile::toJson(richLayout());
    const QString notTemplate = "O arquivo \"QARVEL_05.RTM\" não é um modelo de relatório.";
    const QString damaged = "O modelo de relatório \"QARVEL_05.RTM\" está danificado";
    // The document is valid JSON nested 40 regions deep inside a detail band. The replace turns 40
    // ']' into 40 "]}" pairs, closing each region's items and object. The trailing "]}]}}" closes
    // the detail's items, the detail, bands, body and root. The reader must refuse this depth with
    // a message.
    QByteArray deep =
        R"({"format":"QARVEL-RTM","version":1,"body":{"bands":[{"kind":"detail","items":[)";
    for (int i = 0; i < 40; ++i)
        deep += R"({"kind":"region","items":[)";
    deep += QByteArray(40, ']').replace("]", "]}") + "]}]}}";
    const struct {
        QByteArray bytes;
        QString expected; // start of the message
    } cases[] = {
        {QByteArray("TPF0\x0bTppReport\x00\x01", 16), notTemplate},
        {"", notTemplate},
        {"[1, 2]", notTemplate},
        {R"({"format": "outro", "version": 1})", notTemplate},
        {R"({"version": 1})", notTemplate},
        {R"({"format": "QARVEL-RTM", "version": 2})",
         "O modelo de relatório \"QARVEL_05.RTM\" é da versão 2, que este programa não sabe ler."},
        {R"({"format": "QARVEL-RTM", "version": "1"})",
         "O modelo de relatório \"QARVEL_05.RTM\" é da versão desconhecida"},
        {valid.left(valid.size() / 2),
         "O modelo de relatório \"QARVEL_05.RTM\" está danificado ou incompleto."},
        {R"({"format":"QARVEL-RTM","version":1,"page":{"paper":"a3"}})",
         damaged + ": a página tem um valor inválido em \"paper\"."},
        {R"({"format":"QARVEL-RTM","version":1,"page":{"margins":{"left":150,"right":150}}})",
         damaged + ": as margens não deixam espaço na página."},
        {R"({"format":"QARVEL-RTM","version":1,"body":{"bands":[{"kind":"cabecalho"}]}})",
         damaged + ": a faixa \"\" tem um valor inválido em \"kind\"."},
        {R"({"format":"QARVEL-RTM","version":1,"body":{"bands":[{"kind":"detail","height":-1}]}})",
         damaged + ": a faixa \"\" tem um valor inválido em \"height\"."},
        {R"({"format":"QARVEL-RTM","version":1,"body":{"bands":[{"kind":"detail"},{"kind":"detail"}]}})",
         damaged + ": o relatório tem a mesma faixa mais de uma vez."},
        {R"({"format":"QARVEL-RTM","version":1,"body":{"bands":[{"kind":"groupHeader","name":"g","group":"x"}]}})",
         damaged + ": a faixa \"g\" pertence ao grupo \"x\", que não existe."},
        {R"({"format":"QARVEL-RTM","version":1,"body":{"bands":[{"kind":"detail","items":[{"kind":"label","name":"a","width":1e300}]}]}})",
         damaged + ": o item \"a\" tem um valor inválido em \"width\"."},
        {R"({"format":"QARVEL-RTM","version":1,"body":{"bands":[{"kind":"detail","items":[{"kind":"label","name":"a","font":{"size":0}}]}]}})",
         damaged + ": o item \"a\" tem um valor inválido em \"size\"."},
        {R"({"format":"QARVEL-RTM","version":1,"body":{"bands":[{"kind":"detail","items":[{"kind":"label","name":"a","visible":"sim"}]}]}})",
         damaged + ": o item \"a\" tem um valor inválido em \"visible\"."},
        {R"({"format":"QARVEL-RTM","version":1,"body":{"bands":[{"kind":"detail","items":[{"kind":"image","name":"i","image":"bm90IGFuIGltYWdl"}]}]}})",
         damaged + ": a imagem de o item \"i\" não pode ser lida."},
        {R"({"format":"QARVEL-RTM","version":1,"body":{"bands":[{"kind":"detail","items":[{"kind":"variable","name":"v","reset":"group","resetGroup":"g"}]}]}})",
         damaged + ": a variável \"v\" reinicia no grupo \"g\", que não existe."},
        {R"({"format":"QARVEL-RTM","version":1,"body":{"bands":[{"kind":"detail","items":[{"kind":"subReport","name":"s","report":{"bands":[{"kind":"pageHeader"}]}}]}]}})",
         damaged + ": um sub-relatório não tem cabeçalho nem rodapé de página."},
        {deep, damaged + ": há sub-relatórios e regiões aninhados demais."},
        // A region whose content went under another key once lost its signature blocks.
        {R"({"format":"QARVEL-RTM","version":1,"body":{"bands":[{"kind":"summary","items":[{"kind":"region","name":"r","children":[]}]}]}})",
         damaged + ": o item \"r\" tem a chave desconhecida \"children\"."},
        {R"({"format":"QARVEL-RTM","version":1,"body":{"groups":[{"name":"g","field":"F","repeatHeader":true}]}})",
         damaged + ": o grupo \"g\" tem a chave desconhecida \"repeatHeader\"."},
        {R"({"format":"QARVEL-RTM","version":1,"body":{"bands":[{"kind":"detail","items":[{"kind":"label","name":"a","font":{"size":8,"peso":"negrito"}}]}]}})",
         damaged + ": o item \"a\" tem a chave desconhecida \"peso\"."},
    };
    // Only the start of each message is compared, since some messages continue with detail. On
    // failure, the first 80 bytes of the input are shown.
    for (const auto& c : cases) {
        const QString message = loadError(c.bytes);
        EXPECT_TRUE(message.startsWith(c.expected))
            << c.bytes.left(80).toStdString() << "\n  got: " << message.toStdString();
    }
}

// Truncated and damaged files load or are refused with a message; they never crash, and what
// loads also lays out or is refused with a message.
TEST(TemplateFile, DamagedFilesNeverCrash) {
    // Every JSON template richLayout gives is a valid starting point for the damage below.
    const QByteArray valid = TemplateFile::toJson(richLayout());
    RichData data;
    auto attempt = [&](const QByteArray& bytes) {
        try {
            data.layOut(TemplateFile::fromJson(bytes, QStringLiteral("x.RTM")));
        } catch (const ReportError& e) {
            EXPECT_FALSE(e.text().isEmpty());
        }
    };
    // Prefixes are cut every 13 bytes, from the empty one up to just short of the full file.
    for (qsizetype size = 0; size < valid.size(); size += 13)
        attempt(valid.left(size));
    // The fixed seed makes the same 1500 damaged files each run, so a failure can be reproduced.
    std::mt19937 random(2024);
    for (int i = 0; i < 1500; ++i) {
        QByteArray bytes = valid;
        for (int flips = 0; flips < 3; ++flips)
            bytes[qsizetype(random() % std::uint32_t(bytes.size()))] = char(random() % 128);
        attempt(bytes);
    }
}

TEST(TemplateFile, FileErrorsNameTheFile) {
    TempDir dir;
    try {
        // Reading a file that does not exist must fail with a message quoting its full path.
        TemplateFile::load(dir.file(QStringLiteral("FALTA.RTM")));
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.text().startsWith("Não foi possível ler o modelo de relatório \"" +
                                        dir.file(QStringLiteral("FALTA.RTM")) + "\""));
    }
    try {
        // A missing parent folder makes the save fail. TemplateFile::save does not create it,
        // unlike CarregaLayout.
        TemplateFile::save(richLayout(), dir.file(QStringLiteral("nao/existe/X.RTM")));
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.text().startsWith("Não foi possível gravar o modelo de relatório"));
    }
}
