/*
 * Tests the database-error handlers. TrataErroBanco matches an error text against known server
 * error patterns and returns an ErrorOutcome with messages and flags such as endProgram. Some
 * cases query a private database through the PrivateDatabase interface, faked here to count
 * queries and to throw on demand. MensagemErroIB maps Firebird error codes to messages,
 * alternativeAppException chooses by error class, and usesAlternativeHandler decides from a name.
 */
#include "errors/TrataErros.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace qarvel::errors;

namespace {

// Every query bumps opened, so a test can tell whether the handler consulted the database; broken
// makes every query throw so the fallback paths run.
class FakeDatabase : public PrivateDatabase {
public:
    QString receitaDetalhe = "S";
    QString ctaPagDesco = "S";
    Lock lock{"N", "", ""};
    bool broken = false;
    int opened = 0;

    QString configValue(const QString&, const QString& parametro) override {
        ++opened;
        if (broken)
            throw std::runtime_error("connection refused");
        // Only RECEITA_DETALHE is told apart; any other parameter gets ctaPagDesco.
        return parametro == "RECEITA_DETALHE" ? receitaDetalhe : ctaPagDesco;
    }
    Lock databaseLock() override {
        ++opened;
        if (broken)
            throw std::runtime_error("connection refused");
        return lock;
    }
};

// Flattens each message to "caption | text" so whole outcomes compare as string lists.
QStringList texts(const ErrorOutcome& outcome) {
    QStringList list;
    for (const ErrorMessage& message : outcome.messages)
        list << message.caption + " | " + message.text;
    return list;
}

} // namespace

// A text holding both a FOREIGN KEY violation and PK_ yields two messages in that order. The
// foreign-key message ends with the constraint name up to and including its closing quote, the
// primary-key one ends with the whole error in upper case, and neither queries the database.
TEST(TrataErroBanco, ForeignAndPrimaryKeyBothShowInOrder) {
    FakeDatabase db;
    const QString error = "violation of FOREIGN KEY constraint \"FK_DESPES_1\" on table \"DESPES\" "
                          "and PK_X";
    const QStringList shown = texts(TrataErroBanco(error, db));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0],
              QString::fromUtf8("Erro | Atenção!!! \n\nExistem Registros que dependem do "
                                "Registro que você está tentando alterar ou excluir...\nA "
                                "Operação será cancelada.\n\n Erro de chave estrangeira:\n"
                                "FK_DESPES_1\""));
    EXPECT_TRUE(shown[1].startsWith(
        QString::fromUtf8("Erro | Atenção!!! \n\nViolação de Chave Primária!")));
    EXPECT_TRUE(shown[1].endsWith(error.toUpper()));
    EXPECT_EQ(db.opened, 0);
}

// A deadlock gives one "Atenção" message ending with the raw error text and sets endProgram.
TEST(TrataErroBanco, DeadlockEndsTheProgram) {
    FakeDatabase db;
    const ErrorOutcome outcome = TrataErroBanco("deadlock\nupdate conflicts", db);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_TRUE(outcome.endProgram);
    EXPECT_EQ(outcome.messages[0].caption, QString::fromUtf8("Atenção"));
    EXPECT_TRUE(
        outcome.messages[0].text.endsWith("Descrição do problema: deadlock\nupdate conflicts"));
}

// With both parameters at "S" only the unique-index message appears. Setting RECEITA_DETALHE to
// "ME" puts a detail-key message first. When the query throws, the handler falls back to the
// single message instead of passing the error on.
TEST(TrataErroBanco, DetailUniqueKeyDependsOnTheParameters) {
    FakeDatabase db;
    const QString error = "attempt to store duplicate value (visible to active transactions) in "
                          "unique index \"UNQ1_DESCON_DETALHE\"";
    EXPECT_EQ(TrataErroBanco(error, db).messages.size(), 1u); // only the unique-index message
    db.receitaDetalhe = "ME";
    const QStringList shown = texts(TrataErroBanco(error, db));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(
        QString::fromUtf8("Atenção | Violação de Chave Única de Detalhamento")));
    db.broken = true;
    EXPECT_EQ(TrataErroBanco(error, db).messages.size(), 1u);
}

// The lock flag "S" adds who holds the lock and their message. "N" shows the raw text under
// "Erro". A failing query gives the same "Ocorreram Problemas..." prefix used for unmatched texts.
TEST(TrataErroBanco, LockedDatabaseNamesWhoLockedIt) {
    FakeDatabase db;
    db.lock = {"S", "JOSÉ", "backup"};
    const QString error = QString::fromUtf8("Operação não permitida, banco de dados bloqueado!");
    const QStringList shown = texts(TrataErroBanco(error, db));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(
        QString::fromUtf8("Usuário responsável pelo bloqueio: JOSÉ\nMensagem do usuário: backup")));
    db.lock.bloqBanco = "N";
    EXPECT_EQ(texts(TrataErroBanco(error, db)), QStringList{"Erro | " + error});
    db.broken = true;
    EXPECT_EQ(texts(TrataErroBanco(error, db)),
              QStringList{"Erro | Ocorreram Problemas...\n" + error});
}

// Each known pattern gives one message with its own heading, and an unmatched text gets the
// generic prefix followed by the text itself.
TEST(TrataErroBanco, OtherTexts) {
    FakeDatabase db;
    const struct {
        const char* text;
        const char* start;
    } cases[] = {
        {"validation error for column NOME, value \"*** null ***\" MUST HAVE A VALUE",
         "Erro | Atenção!!! \n\nCampo de Preenchimento Obrigatório!!!"},
        {"Column unknown XYZ", "Erro | Atenção!!! \n\nCampo não encontrado na Tabela"},
        {"exception VALOR_MENOR_ANULADO \"valor menor\" rest",
         "Erro | Atenção!!! \n\nErro de checagem!"},
        {"anything", "Erro | Ocorreram Problemas...\nanything"},
    };
    for (const auto& c : cases) {
        const QStringList shown = texts(TrataErroBanco(QString::fromUtf8(c.text), db));
        ASSERT_EQ(shown.size(), 1) << c.text;
        EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8(c.start))) << shown[0];
    }
    // For a check exception, the extracted name runs up to and including the opening quote of its
    // message.
    EXPECT_TRUE(
        texts(TrataErroBanco("exception VALOR_MENOR_ANULADO \"valor menor\" rest", db))[0].endsWith(
            " Checagem:\nVALOR_MENOR_ANULADO \""));
}

// Only listed codes give a message. 335544721 appends the given text, 335544404 ends with the
// support contact, and the unlisted 335544580 gives none.
TEST(MensagemErroIB, KnownCodesOnly) {
    const SupportContact support;
    EXPECT_EQ(MensagemErroIB(335544665, "x", support)->text,
              QString::fromUtf8("Chave Primária já existente. Regitro não pode ser duplicado"));
    EXPECT_EQ(MensagemErroIB(335544721, "host srv", support)->text,
              QString::fromUtf8(
                  "O servidor de rede selecionado no SetupServer não foi encontrado host srv"));
    EXPECT_TRUE(MensagemErroIB(335544404, "", support)->text.endsWith(support.contact));
    EXPECT_EQ(MensagemErroIB(335544665, "", support)->caption, QString::fromUtf8("Atenção"));
    EXPECT_FALSE(MensagemErroIB(335544580, "table unknown", support));
}

// The ServerError and DataAccess cases rest on the error code: a listed code shows its own message
// without reconnect, an unlisted code passes the text through, and a network text with code 0 sets
// reconnect. The other classes rest on the text: a type mismatch names field A, Conversion gets a
// fixed heading, and "TABLE UNKNOWN" takes the table name up to the newline.
TEST(AlternativeHandler, ChoosesByErrorClass) {
    const SupportContact support;
    ErrorOutcome outcome = alternativeAppException(
        {ErrorInfo::Class::ServerError, "violation of PRIMARY key", 335544665}, support);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_TRUE(
        outcome.messages[0].text.startsWith(QString::fromUtf8("Chave Primária já existente")));

    outcome =
        alternativeAppException({ErrorInfo::Class::ServerError,
                                 "Unable to complete network request to host \"srv\"", 335544721},
                                support);
    EXPECT_FALSE(outcome.reconnect); // a listed code shows its own message

    outcome = alternativeAppException(
        {ErrorInfo::Class::DataAccess, "Unable to complete network request", 0}, support);
    EXPECT_TRUE(outcome.reconnect);
    EXPECT_TRUE(outcome.messages[0].text.startsWith(
        QString::fromUtf8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")));

    outcome = alternativeAppException(
        {ErrorInfo::Class::ServerError, "Dynamic SQL Error\nTable unknown\nXYZ", 335544580},
        support);
    EXPECT_EQ(outcome.messages[0].text, "Dynamic SQL Error\nTable unknown\nXYZ");

    outcome = alternativeAppException(
        {ErrorInfo::Class::DataAccess, "qrX: Field 'A' is not of the expected type", 0}, support);
    EXPECT_TRUE(outcome.messages[0].text.startsWith(
        QString::fromUtf8("O Tipo do Campo \"A\" foi modificado !!  ")));
    EXPECT_EQ(outcome.messages[0].caption, QString::fromUtf8("Atenção"));

    outcome = alternativeAppException(
        {ErrorInfo::Class::Conversion, "'x' is not a valid integer value", 0}, support);
    EXPECT_TRUE(outcome.messages[0].text.startsWith(QString::fromUtf8("Data ou Número Inválido.")));

    outcome = alternativeAppException({ErrorInfo::Class::Other, "TABLE UNKNOWN CLIENTES\nmore", 0},
                                      support);
    EXPECT_TRUE(outcome.messages[0].text.startsWith(
        QString::fromUtf8("A Tabela \"CLIENTES\" não foi encontrada")));

    outcome = alternativeAppException({ErrorInfo::Class::Other, "boom", 0}, support);
    // Anything left over is shown under a fixed heading with the raw text after "Erro:".
    EXPECT_EQ(outcome.messages[0].text, "O seguinte erro ocorreu...\nErro:boom");
    // The name is matched with its surrounding spaces, which still selects the alternative
    // handler.
    EXPECT_TRUE(usesAlternativeHandler(" TLX_Servidor "));
    EXPECT_FALSE(usesAlternativeHandler("qarvel"));
}
