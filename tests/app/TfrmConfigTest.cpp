/*
 * Tests the print configuration window against the [QARVEL] section of an INI file. With no file,
 * the widgets show the defaults, and Salvar creates the file with them. With a file, the widgets
 * show its values; Cancelar writes nothing, while Salvar writes the changed widgets and keeps the
 * other sections.
 */
#include "app/TfrmConfig.h"
#include "data/IniFile.h"
#include "data/PrintSettings.h"
#include "tests/support/TempDir.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace qarvel;

namespace {

// Writes the INI text byte for byte, so the window reads exactly this content when it is built.
void writeConfig(const QString& path, const QByteArray& text) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
}

} // namespace

TEST(TfrmConfig, DefaultsWithoutAFileAndSaveCreatesIt) {
    test::TempDir dir;
    const QString path = dir.file("CONFIG.INI");
    app::TfrmConfig window(path);
    EXPECT_TRUE(window.findChild<QCheckBox*>("cbImpVisualizar")->isChecked());
    EXPECT_EQ(window.findChild<QComboBox*>("cbImpNoCopias")->currentText(),
              QString::fromUtf8("01 Cópia"));
    EXPECT_TRUE(window.findChild<QCheckBox*>("cbImpOrdenador")->isChecked());
    // The first radio button stands for TC02ORDEM 0. The second test shows that button 2 matches
    // TC02ORDEM=2.
    EXPECT_TRUE(window.findChildren<QRadioButton*>()[0]->isChecked());
    window.findChild<QPushButton*>("btnSalvar")->click();
    const data::IniFile ini(path);
    EXPECT_EQ(ini.readString("QARVEL", "IMPVISUALIZAR"), "SIM");
    // The combo item "01 Cópia" is saved as 1, one more than its index 0.
    EXPECT_EQ(ini.readString("QARVEL", "IMPCOPIAS"), "1");
    EXPECT_EQ(ini.readString("QARVEL", "IMPORDENADOR"), "SIM");
    EXPECT_EQ(ini.readString("QARVEL", "TC02ORDEM"), "0");
}

TEST(TfrmConfig, ShowsWhatTheFileSaysAndCancelWritesNothing) {
    test::TempDir dir;
    const QString path = dir.file("CONFIG.INI");
    // The lowercase "sim" must still check the box. IMPCOPIAS=0 must show index 0, the same item
    // as one copy.
    writeConfig(
        path,
        "[QARVEL]\nIMPVISUALIZAR=sim\nIMPCOPIAS=0\nIMPORDENADOR=NAO\nTC02ORDEM=2\n[Outro]\nx=1\n");
    {
        app::TfrmConfig window(path);
        EXPECT_TRUE(window.findChild<QCheckBox*>("cbImpVisualizar")->isChecked());
        EXPECT_EQ(window.findChild<QComboBox*>("cbImpNoCopias")->currentIndex(), 0);
        EXPECT_FALSE(window.findChild<QCheckBox*>("cbImpOrdenador")->isChecked());
        EXPECT_TRUE(window.findChildren<QRadioButton*>()[2]->isChecked());
        window.findChild<QCheckBox*>("cbImpVisualizar")->setChecked(false);
        window.findChild<QPushButton*>("btnCancelar")->click();
    }
    // Preview stays on because Cancelar discarded the unchecked box.
    EXPECT_TRUE(data::PrintSettings::read(path).preview);
    {
        app::TfrmConfig window(path);
        window.findChild<QCheckBox*>("cbImpVisualizar")->setChecked(false);
        // Index 3 is saved as 4 copies, following copies = index + 1.
        window.findChild<QComboBox*>("cbImpNoCopias")->setCurrentIndex(3);
        window.findChild<QPushButton*>("btnSalvar")->click();
    }
    const data::PrintSettings settings = data::PrintSettings::read(path);
    EXPECT_FALSE(settings.preview);
    EXPECT_EQ(settings.copies, 4);
    // The fields left untouched keep the file's values (NAO, 2), and the [Outro] section survives
    // the save.
    EXPECT_FALSE(settings.printOrdinator);
    EXPECT_EQ(settings.tc02Ordem, 2);
    EXPECT_EQ(data::IniFile(path).readString("Outro", "x"), "1");
}
