#include "annexes/common/Publishing.h"
#include "data/ScriptedInteraction.h"
#include "tests/support/TestInstallation.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

struct Portal {
    Portal() {
        test.seedClient();
        test.write([](fixture::Scenario& sc) { sc.entity(2, "CAMARA", 2); });
    }

    annexes::Publishing::ExportPdf exporter(const QByteArray& bytes) {
        return [this, bytes](const QString& file) {
            exported << file;
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
        };
    }

    fb::ResultSet rows() {
        return dm.Conexao.select("SELECT * FROM TAB_TRANSP_WEB ORDER BY PK_TAB_TRANSP_WEB");
    }

    test::TestInstallation test;
    data::ScriptedInteraction ui;
    data::Tdm dm{test.configuration(), test.account(), ui, [] {
                     return true;
                 }};
    annexes::Publishing publishing{dm, ui};
    QStringList exported;
};

annexes::Publishing::Request march() {
    return {"2023",       "05_IN13",    QString::fromUtf8("Anexo 05 - Demonstrativo"),
            "03 - Março", "03 - Março", QString()};
}

} // namespace

TEST(Publishing, NoMeansNothingIsExportedOrStored) {
    Portal p;
    p.ui.answer(data::MessageButton::No);
    EXPECT_FALSE(p.publishing.Transparencia(march(), p.exporter("%PDF-1")));
    EXPECT_TRUE(p.exported.isEmpty());
    EXPECT_TRUE(p.rows().isEmpty());
    ASSERT_EQ(p.ui.messages().size(), 1u);
    EXPECT_EQ(p.ui.messages()[0].text,
              QString::fromUtf8(
                  "Deseja publicar ou republicar esse relatório no Portal da Transparência?"));
}

TEST(Publishing, StoresOneRowPerPeriodAndRepublishingReplacesThePdf) {
    Portal p;
    p.ui.answer(data::MessageButton::Yes);
    ASSERT_TRUE(p.publishing.Transparencia(march(), p.exporter("%PDF-first")));
    EXPECT_EQ(p.exported, QStringList{p.test.root() + "ANEXOS/2023/ANEXO_05_IN13_03.PDF"});
    EXPECT_TRUE(QFile::exists(p.exported[0]));
    fb::ResultSet rows = p.rows();
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.value(0, "EXERCICIO").toString(), "2023");
    EXPECT_EQ(rows.value(0, "ENTIDADE").toString(), "1"); // the main entity when none is chosen
    EXPECT_EQ(rows.value(0, "GRUPO").toString(), "PRESTACAO");
    EXPECT_EQ(rows.value(0, "SUBGRUPO").toString(), "RELPRESTACAO");
    EXPECT_EQ(rows.value(0, "CODIGOREL").toString(), "05_IN13");
    EXPECT_EQ(rows.value(0, "PERIODO").toString(), "03");
    EXPECT_EQ(rows.value(0, "CODIGO").toInteger(), 0);
    EXPECT_EQ(rows.value(0, "DB").toInteger(), -1);
    EXPECT_GT(*rows.value(0, "PK_TAB_TRANSP_WEB").toInteger(), 0);
    EXPECT_EQ(rows.value(0, "PDF").toBytes(), "%PDF-first");

    p.ui.answer(data::MessageButton::Yes);
    ASSERT_TRUE(p.publishing.Transparencia(march(), p.exporter("%PDF-second")));
    rows = p.rows();
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.value(0, "PDF").toBytes(), "%PDF-second");

    auto chamber = march();
    chamber.entity = "2";
    p.ui.answer(data::MessageButton::Yes);
    ASSERT_TRUE(p.publishing.Transparencia(chamber, p.exporter("%PDF-chamber")));
    EXPECT_EQ(p.rows().rows.size(), 2u);
}

TEST(Publishing, AnnualAnnexesStoreDecemberButNameTheFileAfterTheMonthBox) {
    Portal p;
    p.ui.answer(data::MessageButton::Yes);
    ASSERT_TRUE(p.publishing.Transparencia(
        {"2023", "10A_IN13", "Anexo 10A", "12", "05 - Maio", "1"}, p.exporter("%PDF")));
    EXPECT_TRUE(p.exported[0].endsWith("ANEXO_10A_IN13_05.PDF"));
    EXPECT_EQ(p.rows().value(0, "PERIODO").toString(), "12");
}

TEST(Publishing, ARowWithoutPeriodIsTheOneUpdated) {
    Portal p;
    p.dm.Conexao.execute(
        "INSERT INTO TAB_TRANSP_WEB (PK_TAB_TRANSP_WEB, EXERCICIO, ENTIDADE, GRUPO, "
        "SUBGRUPO, CODIGOREL, PERIODO) VALUES (-1, '2023', '1', 'PRESTACAO', "
        "'RELPRESTACAO', '05_IN13', NULL)");
    p.ui.answer(data::MessageButton::Yes);
    ASSERT_TRUE(p.publishing.Transparencia(march(), p.exporter("%PDF")));
    const fb::ResultSet rows = p.rows();
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.value(0, "PERIODO").toString(), "03");
}

TEST(Publishing, ADatabaseErrorIsShownAndNothingIsHalfStored) {
    Portal p;
    auto request = march();
    request.title = QString(250, 'X'); // longer than RELATORIO holds
    p.ui.answer(data::MessageButton::Yes);
    EXPECT_FALSE(p.publishing.Transparencia(request, p.exporter("%PDF")));
    EXPECT_TRUE(p.rows().isEmpty());
    ASSERT_EQ(p.ui.messages().size(), 2u);
    EXPECT_TRUE(p.ui.messages()[1].text.startsWith("O seguinte erro ocorreu:"))
        << p.ui.messages()[1].text;
    EXPECT_TRUE(QFile::exists(p.exported[0])); // the file stays on disk

    EXPECT_TRUE(p.publishing.GravaTransparencia("2023", "1", "PRESTACAO",
                                                p.test.root() + "none.pdf", "03", "t", "05_IN13",
                                                "RELPRESTACAO"));
    EXPECT_TRUE(p.rows().isEmpty());
}
