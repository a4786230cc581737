/*
 * Tests how error texts become user messages with a caption and a text, and how ErrorReporter
 * shows them. AppException returns nothing for an empty text. Known English texts become
 * Portuguese messages under the caption "Informação", and an unmatched text passes through
 * unchanged. A missing-field error gets its own caption and ends with the support download area.
 * The reporter test records each shown dialog through a scripted interaction.
 */
#include "errors/AppException.h"
#include "data/ScriptedInteraction.h"
#include "data/error/Errors.h"
#include "data/firebird/FirebirdError.h"
#include "errors/ErrorReporter.h"

#include <gtest/gtest.h>

using namespace qarvel;
using errors::AppException;

// Some translations keep parts of the input. "Key violation on table X" keeps the original text
// after a newline, the CODIGO field name is carried over, and the range case keeps 150 and the
// bounds 0 and 100 while turning PercConsumo into a label. A bare "Key violation" gets a different
// message from the longer text.
TEST(AppException, TranslatesKnownErrorTexts) {
    const errors::SupportContact support;
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"Key violation", "Não foi possível inserir este Registro. Violação de Chave!!"},
        {"Key violation on table X",
         "Violação de chave primária! Código já existe! Verifique! \nKey violation on table X"},
        {"Master has detail records. Cannot delete or modify.",
         "Não é possivel deletar este registro.\nEstá sendo utilizado em outro(s) cadastro(s).\n\n"
         "Verifique e tente novamente..."},
        {"'01/00/2022' is not a valid date", "Data inválida, favor redigitá-la."},
        {"Field 'NOME' must have a value", "O Campo 'NOME' deve ser preenchido!!"},
        {"Record locked by another user. Table: X",
         "Acesso ao registro foi negado.\n\nO mesmo esta em uso por outro usuário.\n\nVerifique, "
         "ou "
         "tente mais tarde."},
        {"Record/Key deleted", "Este registro foi excluído por outro usuário!!"},
        {"Field value required. Field: CODIGO", "O Campo CODIGO deve ser preenchido!!"},
        {"Cannot perform this operation on a closed dataset",
         "Um Arquivo utilizado por esta janela não está Aberto!!"},
        {"There is no default printer currently selected",
         "ATENÇÃO! Não existe impressora instala ou definida como padrão."},
        {"Table does not exist. File: CLIENTES.DB", "O Arquivo não existe. -> CLIENTES.DB"},
        {"qrObs: Dataset not in edit or insert mode",
         "O Arquivo não está em modo edição ou inserção!!"},
        {"Cannot focus a disabled or invisible window",
         "Não é possível focar uma janela invisível ou inexistente!!"},
        {"Cannot perform this operation on an empty dataset",
         "Operação inválida em uma tabela vazia!!"},
        {"Circular datalinks are not allowed", "Ocorreu um Circular Datalink!!"},
        {"'1,2,3' is not a valid floating point value", "Número inválido favor redigitá-lo!"},
        {"Invalid input value.  Use escape key to abandon changes",
         "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
         "conteúdo anterior"},
        {"150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100",
         "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  "
         "deve estar entre  <0>  e  <100%>"},
        {"Something else entirely", "Something else entirely"},
    };
    for (const auto& c : cases) {
        const auto message = AppException(QString::fromUtf8(c.text), support);
        ASSERT_TRUE(message) << c.text;
        EXPECT_EQ(message->text, QString::fromUtf8(c.message)) << c.text;
        EXPECT_EQ(message->caption, QString::fromUtf8("Informação")) << c.text;
    }
    // An empty text yields no message.
    EXPECT_FALSE(AppException(QString(), support));
}

// The dataset and field names are taken from the "qrContas: Field 'VLTOTAL' not found" text, the
// same form the dataset fill raises.
TEST(AppException, MissingFieldNamesTheDatasetAndTheField) {
    const errors::SupportContact support;
    const auto message = AppException("qrContas: Field 'VLTOTAL' not found", support);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->caption, "ERRO DE ESTRUTURA");
    EXPECT_TRUE(message->text.startsWith(QString::fromUtf8(
        "O Campo \"VLTOTAL\" não foi encontrado na tabela qrContas!! \nAtualize a estrutura dos "
        "arquivos!!!\nComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
        "Dados\" - \"Correção da Estrutura\"!!!\n\nCaso a atualização não resolver o problema")))
        << message->text;
    EXPECT_TRUE(message->text.endsWith(support.downloadArea));
}

// Each reported exception becomes one transcript line of the form "caption | text -> button". The
// conversion error is translated, while the Firebird error with code 335544580 keeps its raw text.
// Neither calls the end callback, so ended stays false.
TEST(ErrorReporter, ShowsWhatACommandThrew) {
    data::ScriptedInteraction ui;
    bool ended = false;
    errors::ErrorReporter reporter(ui, {}, false, {nullptr, [&ended] {
                                                       ended = true;
                                                   }});
    reporter.report(
        std::make_exception_ptr(data::conversionError("'31/00/2027' is not a valid date")));
    reporter.report(std::make_exception_ptr(
        fb::FirebirdError("Dynamic SQL Error\nTable unknown\nXYZ", {335544580}, -204)));
    ASSERT_EQ(ui.transcript().size(), 2);
    EXPECT_EQ(ui.transcript()[0],
              QString::fromUtf8("Informação | Data inválida, favor redigitá-la. -> OK"));
    EXPECT_EQ(ui.transcript()[1],
              QString::fromUtf8("Informação | Dynamic SQL Error\nTable unknown\nXYZ -> OK"));
    EXPECT_FALSE(ended);
}
