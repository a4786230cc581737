/*
 * Maps operating-system error numbers to Portuguese sentences, both from a number and from the
 * system's English text. Both lookups scan the same table in order, so the first matching entry
 * wins.
 */
#include "data/files/SystemError.h"

#include <cerrno>

namespace qarvel::files {

namespace {

struct SystemSentence {
    int number;
    const char* sentence;
};

// Several numbers share a sentence, such as EACCES and EPERM or EBUSY and ETXTBSY, so the mapping
// cannot be reversed to a single number.
const SystemSentence kSystemSentences[] = {
    {ENOSPC, "Disco cheio"},
    {EDQUOT, "Cota de disco esgotada"},
    {EACCES, "Permissão negada"},
    {EPERM, "Permissão negada"},
    {EROFS, "O disco ou a pasta aceita somente leitura"},
    {ENOENT, "Arquivo ou pasta inexistente"},
    {ENOTDIR, "Parte do caminho não é uma pasta"},
    {EISDIR, "O caminho é uma pasta, não um arquivo"},
    {EIO, "Erro de leitura ou gravação no disco"},
    {EFBIG, "Arquivo grande demais"},
    {EMFILE, "Arquivos abertos demais"},
    {ENFILE, "Arquivos abertos demais no sistema"},
    {ENAMETOOLONG, "Nome de arquivo longo demais"},
    {EBUSY, "O arquivo está em uso"},
    {ETXTBSY, "O arquivo está em uso"},
    {ENOMEM, "Memória insuficiente"},
    {ETIMEDOUT, "O tempo de conexão se esgotou"},
    {ECONNREFUSED, "A conexão foi recusada"},
    {ECONNRESET, "A conexão foi interrompida"},
    {EHOSTUNREACH, "O servidor não pode ser alcançado"},
    {ENETUNREACH, "A rede não pode ser alcançada"},
};

} // namespace

// A linear scan that returns the first entry with the same number, or an empty string for unknown
// numbers.
QString systemErrorSentence(int errorNumber) {
    for (const SystemSentence& known : kSystemSentences) {
        if (known.number == errorNumber)
            return QString::fromUtf8(known.sentence);
    }
    return QString();
}

QString explainSystemText(const QString& systemText) {
    for (const SystemSentence& known : kSystemSentences) {
        // The English text is taken from qt_error_string for each number in the table. An empty
        // text is skipped, because an empty string is contained in every text and would match
        // anything.
        const QString english = qt_error_string(known.number);
        if (!english.isEmpty() && systemText.contains(english, Qt::CaseInsensitive))
            return QString::fromUtf8(known.sentence) + QStringLiteral(" (") + systemText + u')';
    }
    return systemText;
}

} // namespace qarvel::files
