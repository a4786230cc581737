/*
 * Classifies a caught exception, and maps an error text to a Portuguese user message through an
 * ordered list of text rules. describeError rethrows the exception_ptr so that it can catch by
 * type. knownErrorRules tests its rules from top to bottom and returns the first match.
 * AppException runs those rules with the main handler's structure texts and otherwise shows the
 * raw text. The rules cut texts with the 1-based pos/copy helpers, so every offset below counts
 * from 1, and pos gives 0 when the needle is absent.
 */
#include "errors/AppException.h"

#include "data/ErrorCause.h"
#include "data/error/Errors.h"
#include "data/firebird/FirebirdError.h"
#include "errors/DelphiText.h"

#include <new>

namespace qarvel::errors {

namespace {

const QString kInformation = QStringLiteral("Informação");

ErrorMessage information(const QString& text) {
    return ErrorMessage{kInformation, data::MessageIcon::Information, text};
}

QString structureLastLine(const SupportContact& support) {
    return QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                          "tabelas\" pela internet em ") +
           support.downloadArea;
}

// Rule 1: "qrContas: Field 'VLTOTAL' not found" names the dataset and the field.
ErrorMessage structureMessage(const QString& firstLine, const QString& instruction,
                              const SupportContact& support) {
    return ErrorMessage{QStringLiteral("ERRO DE ESTRUTURA"), data::MessageIcon::Information,
                        firstLine + u'\n' + QStringLiteral("Atualize a estrutura dos arquivos!!!") +
                            u'\n' + instruction + QStringLiteral("\n\n") +
                            structureLastLine(support)};
}

QString fieldNameAfter(const QString& text, int fieldPos) {
    // "Field '" is 7 characters long, so start is the 1-based position of the first character of
    // the name.
    const int start = fieldPos + 7; // the character after "Field '"
    // The search starts at start - 1, which is the 0-based index of that same character, and end
    // is the 1-based position of the closing quote. For "qrContas: Field 'VLTOTAL' not found":
    // fieldPos 11, start 18, quote at 0-based 24, end 25, count 7 gives VLTOTAL. With no closing
    // quote, end is 0 and the copy runs to the end of the text.
    const int end = int(text.indexOf(u'\'', start - 1)) + 1;
    return end > 0 ? copy(text, start, end - start) : copy(text, start, int(text.size()));
}

QString rangeFieldName(const QString& name) {
    if (name == QLatin1String("PercConsumo"))
        return QStringLiteral("Percentual de Consumo");
    if (name == QLatin1String("PercPerda"))
        return QStringLiteral("Percentual da Perda");
    return name;
}

} // namespace

ErrorInfo describeError(std::exception_ptr error) {
    try {
        // Rethrowing is how the type behind an exception_ptr is inspected; the specific types are
        // listed before std::exception so that the general handler does not take them.
        std::rethrow_exception(error);
    } catch (const fb::FirebirdError& e) {
        // Firebird's English text behind the Portuguese sentence of its cause.
        return ErrorInfo{ErrorInfo::Class::ServerError, data::explainFirebirdError(e),
                         e.primaryCode()};
    } catch (const data::AppError& e) {
        // Every listed kind returns; any other value leaves the catch and ends at the
        // unknown-error return below.
        switch (e.kind()) {
        case data::AppError::Kind::DataAccess:
            return ErrorInfo{ErrorInfo::Class::DataAccess, e.text(), 0};
        case data::AppError::Kind::Conversion:
            return ErrorInfo{ErrorInfo::Class::Conversion, e.text(), 0};
        case data::AppError::Kind::Other:
            return ErrorInfo{ErrorInfo::Class::Other, e.text(), 0};
        }
    } catch (const std::bad_alloc&) {
        return ErrorInfo{ErrorInfo::Class::Other,
                         QStringLiteral("Memória insuficiente: a operação não foi concluída."), 0};
    } catch (const std::exception& e) {
        return ErrorInfo{ErrorInfo::Class::Other, QString::fromUtf8(e.what()), 0};
    } catch (...) {
    }
    return ErrorInfo{ErrorInfo::Class::Other, QStringLiteral("Erro desconhecido."), 0};
}

namespace detail {

std::optional<ErrorMessage> knownErrorRules(const QString& text, const SupportContact& support,
                                            const StructureTexts& structure) {
    // The upper-cased copy makes the FIELD/NOT FOUND test ignore ASCII case, while fieldPos is
    // still searched case-sensitively in the original text.
    const QString upper = upperAscii(text);
    const int fieldPos = pos(QStringLiteral("Field"), text);
    if (upper.contains(QLatin1String("FIELD")) && upper.contains(QLatin1String("NOT FOUND"))) {
        // The dataset name runs from the first character to three before "Field", dropping ": ".
        // In the example above, copy(1, 8) gives "qrContas". If "Field" appears only in another
        // case, fieldPos is 0 and the name is empty.
        const QString dataset = copy(text, 1, fieldPos - 3);
        const QString field = fieldNameAfter(text, fieldPos);
        return structureMessage(QStringLiteral("O Campo \"") + field +
                                    QStringLiteral("\" não foi encontrado na tabela ") + dataset +
                                    QStringLiteral("!! "),
                                structure.notFoundInstruction, support);
    }
    // Only callers that set typeChangedRule get this rule; AppException passes false.
    if (structure.typeChangedRule && fieldPos > 0 &&
        upper.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"))) {
        const QString field = fieldNameAfter(text, fieldPos);
        return structureMessage(
            QStringLiteral("O Tipo do Campo \"") + field + QStringLiteral("\" foi modificado !!  "),
            QStringLiteral(
                "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                "Dados\" - \"Correção da Estrutura\"!!!"),
            support);
    }
    // The exact match comes before the contains("Key violation") rule further down, so the bare
    // text gets the short message, and longer texts get the one that quotes them.
    if (text == QLatin1String("Key violation"))
        return information(
            QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));
    if (text == QLatin1String("Master has detail records. Cannot delete or modify."))
        return information(
            QStringLiteral("Não é possivel deletar este registro.\nEstá sendo utilizado "
                           "em outro(s) cadastro(s).\n\nVerifique e tente novamente..."));
    if (text.contains(QLatin1String("a valid date")))
        return information(QStringLiteral("Data inválida, favor redigitá-la."));
    // The field lies from character 7 to two before the phrase. "Field 'NOME' must have a value"
    // gives p 14 and copy(7, 6), which is 'NOME' with its quotes.
    if (const int p = pos(QStringLiteral("must have a value"), text); p > 0)
        return information(QStringLiteral("O Campo ") + copy(text, 7, p - 2 - 7 + 1) +
                           QStringLiteral(" deve ser preenchido!!"));
    if (text.contains(QLatin1String("Record locked by another user")))
        return information(
            QStringLiteral("Acesso ao registro foi negado.\n\nO mesmo esta em uso por "
                           "outro usuário.\n\nVerifique, ou tente mais tarde."));
    if (text == QLatin1String("Record/Key deleted"))
        return information(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (text.contains(QLatin1String("Field value required"))) {
        // Starts 7 past "Field:", skipping the colon and one more character, and copy clips the
        // count at the end of the text.
        const int f = pos(QStringLiteral("Field:"), text);
        return information(QStringLiteral("O Campo ") + copy(text, f + 7, f + 27) +
                           QStringLiteral(" deve ser preenchido!!"));
    }
    if (text == QLatin1String("Cannot perform this operation on a closed dataset"))
        return information(
            QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (text.contains(QLatin1String("There is no default printer currently selected")))
        return information(
            QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (text.contains(QLatin1String("Table does not exist"))) {
        // Takes everything from 6 past "File:"; if "File:" is absent, f is 0 and the copy starts
        // at character 6.
        const int f = pos(QStringLiteral("File:"), text);
        return information(QStringLiteral("O Arquivo não existe. -> ") +
                           copy(text, f + 6, int(text.size())));
    }
    if (text.contains(QLatin1String("Dataset not in edit or insert mode")))
        return information(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (text.contains(QLatin1String("Cannot focus a disable")))
        return information(
            QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (text.contains(QLatin1String("empty dataset")))
        return information(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (text.contains(QLatin1String("Circular datalinks are not")))
        return information(QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (text.contains(QLatin1String("is not a valid floating point")))
        return information(QStringLiteral("Número inválido favor redigitá-lo!"));
    if (text.contains(QLatin1String("Key violation")))
        return information(
            QStringLiteral("Violação de chave primária! Código já existe! Verifique! \n") + text);
    if (text.contains(QLatin1String("Invalid input value.")))
        return information(
            QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione "
                           "[Esc] para retornar o conteúdo anterior"));
    // For "'150' is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100": a
    // is 7, b is 53 and t is 76. This gives value "'150'", field copy(39, 11) = PercConsumo
    // (renamed by rangeFieldName), minimum copy(73, 3) trimmed to "0", and maximum "100".
    if (const int a = pos(QStringLiteral("is not a valid value for field"), text); a > 0) {
        const int b = pos(QStringLiteral("The allowed range is"), text);
        const int t = pos(QStringLiteral("to"), text);
        const QString value = copy(text, 1, a - 1).trimmed();
        const QString field = rangeFieldName(copy(text, a + 32, b - a - 35).trimmed());
        const QString minimum = copy(text, b + 20, t - b - 20).trimmed();
        const QString maximum = copy(text, t + 2, int(text.size())).trimmed();
        return information(QStringLiteral("O Valor Informado de: <") + value +
                           QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + field +
                           QStringLiteral(">  deve estar entre  <") + minimum +
                           QStringLiteral(">  e  <") + maximum + QStringLiteral("%>"));
    }
    // No rule matched; this includes an empty text, since none of the tests can succeed on one.
    return std::nullopt;
}

} // namespace detail

std::optional<ErrorMessage> AppException(const QString& text, const SupportContact& support) {
    // The main handler's structure texts: its own "Correção da Estrutura" instruction, with the
    // type-changed rule turned off.
    const detail::StructureTexts structure{
        QStringLiteral(
            "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
            "\"Correção da Estrutura\"!!!"),
        false};
    if (auto message = detail::knownErrorRules(text, support, structure))
        return message;
    // An empty text shows nothing; any other unmatched text is shown as it is, under the
    // information caption.
    if (text.isEmpty())
        return std::nullopt;
    return information(text);
}

} // namespace qarvel::errors
