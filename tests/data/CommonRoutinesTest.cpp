/*
 * Checks the shared helpers: days in a month with the century leap-year rules, zero padding that
 * first parses its input as an integer, normalization of a field text by its kind letter, version
 * labels, choosing a text, and message boxes. The message boxes are shown through a scripted
 * interaction that records each message and returns queued answers.
 */
#include "data/CommonRoutines.h"
#include "data/ScriptedInteraction.h"
#include "data/error/Errors.h"

#include <gtest/gtest.h>

using namespace qarvel::data;

TEST(CommonRoutines, DiasDoMes) {
    EXPECT_EQ(DiasDoMes(2, 2024), 29);
    EXPECT_EQ(DiasDoMes(2, 2023), 28);
    EXPECT_EQ(DiasDoMes(12, 2023), 31);
    EXPECT_EQ(DiasDoMes(4, 2023), 30);
    // 1900 is divisible by 100 but not by 400, so it has 28 days. 2000 is divisible by 400, so it
    // has 29.
    EXPECT_EQ(DiasDoMes(2, 1900), 28);
    EXPECT_EQ(DiasDoMes(2, 2000), 29);
}

TEST(CommonRoutines, ZerosEsquerda) {
    EXPECT_EQ(ZerosEsquerda("7", 2), "07");
    // The text is parsed as the integer 7 and then padded to 2, so the extra zeros go. A number
    // longer than the width, such as "123", is kept whole.
    EXPECT_EQ(ZerosEsquerda("007", 2), "07");
    EXPECT_EQ(ZerosEsquerda("123", 2), "123");
    EXPECT_EQ(ZerosEsquerda("0", 3), "000");
    try {
        // A text that is not an integer throws a Conversion error instead of being padded.
        ZerosEsquerda("7a", 2);
        FAIL() << "no conversion error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), AppError::Kind::Conversion);
        EXPECT_EQ(error.text(), "'7a' is not a valid integer value");
    }
}

TEST(CommonRoutines, NormalizaCampo) {
    // "V" cuts to two decimals without rounding (1234,567 becomes 1234.56), and a blank gives
    // 0.00. "N" keeps a single given decimal but cuts longer ones. "I" keeps only digits. "C"
    // drops accents and some symbols, turns "&" into "e" and "\" into "/". An unknown kind is
    // returned unchanged.
    const struct {
        const char* kind;
        const char* in;
        const char* out;
    } cases[] = {
        {"V", "1234,567", "1234.56"},
        {"V", "1234", "1234.00"},
        {"V", "  ", "0.00"},
        {"V", "1234.5", "1234.50"},
        {"V", "-5,5", "-5.50"},
        {"V", "1234,", "1234.00"},
        {"N", "10", "10.00"},
        {"N", "10,5", "10.5"},
        {"N", "10,567", "10.56"},
        {"N", "", "0.00"},
        {"I", "12.345-6", "123456"},
        {"I", "( )", "0"},
        {"I", "12/34 (56) x9", "1234569"},
        {"C", "Conceição & Cia", "Conceicao e Cia"},
        {"C", "ÁGUA   BRANCA", "AGUA  BRANCA"},
        {"C", "Nº 5 – 1ª via\\x", "No 5  1a via/x"},
        {"Z", "untouched", "untouched"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizaCampo(c.kind, QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << c.kind << " " << c.in;
    EXPECT_THROW(NormalizaCampo("V", "12a"), AppError);
}

TEST(CommonRoutines, VersaoArquivoAndEscolheTexto) {
    // An empty name gives the bare version. Otherwise the version follows the name in parentheses.
    EXPECT_EQ(VersaoArquivo("", "8.25.25.111"), "8.25.25.111");
    EXPECT_EQ(VersaoArquivo("QARVEL", "1.0.0.1"), "QARVEL (1.0.0.1)");
    EXPECT_EQ(EscolheTexto(true, "A", "B"), "A");
    EXPECT_EQ(EscolheTexto(false, "A", "B"), "B");
}

TEST(CommonRoutines, MensagemUsesTheCaptionOfItsKindAndReturnsTheAnswer) {
    ScriptedInteraction ui;
    // The answer is queued before the dialog that takes it.
    ui.answer(MessageButton::Yes);
    EXPECT_EQ(Mensagem(ui, "Publicar?", DialogKind::Confirmation, MessageButtons::YesNo),
              MessageButton::Yes);
    MensagemOK(ui, "Pronto", DialogKind::Warning);
    ASSERT_EQ(ui.messages().size(), 2u);
    // The caption and icon come from the dialog kind. MensagemOK shows only an Ok button.
    EXPECT_EQ(ui.messages()[0].caption, QString::fromUtf8("Confirmação"));
    EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Question);
    EXPECT_EQ(ui.messages()[1].caption, "Aviso");
    EXPECT_EQ(ui.messages()[1].buttons, MessageButtons::Ok);
}
