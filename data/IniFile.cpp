/*
 * Reads a Windows-style INI file once into a list of lines, each keeping its raw bytes beside the
 * parsed section name, key and value. Reads look up sections and keys in that list. A write edits
 * or inserts one line, then save() rebuilds the whole file from the raw lines in the detected
 * encoding, line ending and leading prefix. A file that does not exist starts empty, with the
 * member defaults: UTF-8, CRLF and a final line ending.
 */
#include "data/IniFile.h"

#include "data/error/Errors.h"
#include "data/format/Windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace qarvel::data {

namespace {

// The decoded text is not used; only whether the decoder met an invalid sequence decides between
// UTF-8 and Windows-1252 for the whole file.
bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// Strips one pair of matching quotes only: "'a'" gives a, while "'a\"" and a lone "\"" are
// returned as they are.
QString unquoted(const QString& value) {
    if (value.size() >= 2 && ((value.startsWith(u'"') && value.endsWith(u'"')) ||
                              (value.startsWith(u'\'') && value.endsWith(u'\''))))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

// When the file is missing, m_readable stays true, so a first write creates it.
IniFile::IniFile(const QString& path) : m_path(path) {
    QFile file(path);
    m_exists = file.exists();
    if (!m_exists)
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_readable = false;
        return;
    }
    m_size = file.size();
    if (m_size > kMaxBytes) {
        m_readable = false;
        m_tooLarge = true;
        return;
    }
    // A pipe tells no size and gives its bytes in pieces: read no more than the limit and one
    // byte.
    QByteArray bytes;
    // The loop stops as soon as more than kMaxBytes are held, so a file that reported a small size
    // but keeps growing is still caught.
    while (bytes.size() <= kMaxBytes) {
        const QByteArray piece = file.read(kMaxBytes + 1 - bytes.size());
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > kMaxBytes) {
        m_size = bytes.size();
        m_readable = false;
        m_tooLarge = true;
        return;
    }
    // The three-byte prefix is removed before decoding and kept in m_bom, so save() writes it back
    // first.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_bom = bytes.left(3);
        bytes.remove(0, 3);
    }
    m_utf8 = isValidUtf8(bytes);
    // CRLF is chosen if any CRLF appears or the file has no LF at all; "a=1\nb=2\n" gives "\n",
    // and an empty file gives "\r\n".
    m_newline =
        bytes.contains("\r\n") || !bytes.contains('\n') ? QByteArray("\r\n") : QByteArray("\n");
    m_endsWithNewline = bytes.isEmpty() || bytes.endsWith('\n');
    QList<QByteArray> rawLines = bytes.split('\n');
    // "a\nb\n" splits into "a", "b" and "", so the empty piece after the last line ending is
    // dropped; m_endsWithNewline restores that ending on save.
    if (bytes.endsWith('\n'))
        rawLines.removeLast();
    for (QByteArray raw : rawLines) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        m_lines.push_back(parseLine(raw));
    }
}

QString IniFile::unreadableReason() const {
    if (m_tooLarge) {
        // Example: 209715200 bytes gives "200.0", shown as "200,0" with a decimal comma; the limit
        // prints as 1.
        const QString megabytes = QString::number(double(m_size) / (1024 * 1024), 'f', 1);
        return QStringLiteral("tem %1 MB, mais que o limite de %2 MB de um arquivo de "
                              "configuração")
            .arg(QString(megabytes).replace(u'.', u','))
            .arg(kMaxBytes / (1024 * 1024));
    }
    return QStringLiteral("não pôde ser lido");
}

QString IniFile::decode(const QByteArray& bytes) const {
    return m_utf8 ? QString::fromUtf8(bytes) : format::decodeWindows1252(bytes);
}

QByteArray IniFile::encode(const QString& text) const {
    return m_utf8 ? text.toUtf8() : format::encodeWindows1252(text);
}

// Blank lines, comments and malformed lines stay Kind::Other but keep their raw bytes, so save()
// writes them back unchanged.
IniFile::Line IniFile::parseLine(const QByteArray& raw) const {
    Line line;
    line.raw = raw;
    const QString text = decode(raw).trimmed();
    if (text.isEmpty() || text.startsWith(u';') || text.startsWith(u'#'))
        return line;
    if (text.startsWith(u'[')) {
        const int end = text.indexOf(u']');
        // "[]" becomes a section with an empty name; "[abc" without a closing bracket stays Other.
        if (end > 0) {
            line.kind = Line::Kind::Section;
            line.name = text.mid(1, end - 1).trimmed();
        }
        return line;
    }
    const int equals = text.indexOf(u'=');
    // equals > 0 rejects "=x": a line with no key is not an entry.
    if (equals > 0) {
        line.kind = Line::Kind::Entry;
        line.name = text.left(equals).trimmed();
        line.value = unquoted(text.mid(equals + 1).trimmed());
    }
    return line;
}

// Only the first section with a matching name is used; any later duplicate header is never read or
// written.
int IniFile::findSection(const QString& section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Line::Kind::Section &&
            m_lines[i].name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int IniFile::findEntry(int sectionLine, const QString& key) const {
    if (sectionLine < 0)
        return -1;
    // The scan ends at the next section header, so a key under a later section is not found.
    for (std::size_t i = std::size_t(sectionLine) + 1; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Line::Kind::Section)
            return -1;
        if (m_lines[i].kind == Line::Kind::Entry &&
            m_lines[i].name.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const int entry = findEntry(findSection(section), key);
    return entry < 0 ? defaultValue : m_lines[std::size_t(entry)].value;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    // A missing key reads as an empty string, which fails toInt and gives the default, as do
    // "0x10" and "12a".
    const int value = readString(section, key).toInt(&ok);
    return ok ? value : defaultValue;
}

bool IniFile::sectionExists(const QString& section) const {
    return findSection(section) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return findEntry(findSection(section), key) >= 0;
}

QStringList IniFile::sectionKeys(const QString& section) const {
    QStringList keys;
    const int start = findSection(section);
    if (start < 0)
        return keys;
    for (std::size_t i = std::size_t(start) + 1; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Line::Kind::Section)
            break;
        if (m_lines[i].kind == Line::Kind::Entry)
            keys << m_lines[i].name;
    }
    return keys;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    if (m_exists && !m_readable)
        throw AppError(
            AppError::Kind::Other,
            QStringLiteral("O arquivo %1 %2%3 e não foi alterado.")
                .arg(m_path, unreadableReason(), m_tooLarge ? QStringLiteral(",") : QString()));
    const int sectionLine = findSection(section);
    const int entry = findEntry(sectionLine, key);
    if (entry >= 0) {
        Line& line = m_lines[std::size_t(entry)];
        // The key keeps the spelling stored in the file, not the caller's; the line's old spacing
        // and quotes are not kept.
        line = parseLine(encode(line.name + u'=' + value));
    } else if (sectionLine >= 0) {
        // The new entry goes right after the section's last entry, so blank or comment lines that
        // follow it stay below it.
        std::size_t insertAt = std::size_t(sectionLine) + 1;
        for (std::size_t i = insertAt; i < m_lines.size(); ++i) {
            if (m_lines[i].kind == Line::Kind::Section)
                break;
            if (m_lines[i].kind == Line::Kind::Entry)
                insertAt = i + 1;
        }
        m_lines.insert(m_lines.begin() + std::ptrdiff_t(insertAt),
                       parseLine(encode(key + u'=' + value)));
    } else {
        // A blank line separates the new section from the previous text unless the file already
        // ends in a blank line.
        if (!m_lines.empty() && !decode(m_lines.back().raw).trimmed().isEmpty())
            m_lines.push_back(Line{});
        m_lines.push_back(parseLine(encode(u'[' + section + u']')));
        m_lines.push_back(parseLine(encode(key + u'=' + value)));
    }
    save();
    // Only reached after save() succeeded, since save() throws on failure.
    m_exists = true;
}

void IniFile::save() const {
    QByteArray bytes = m_bom;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        bytes += m_lines[i].raw;
        // Every line but the last is followed by m_newline; the last one is followed by it only if
        // the file read ended that way.
        if (i + 1 < m_lines.size() || m_endsWithNewline)
            bytes += m_newline;
    }
    // QSaveFile writes a temporary file and renames it on commit, so a failure leaves the old file
    // whole; any failed step throws AppError.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(AppError::Kind::Other,
                       QStringLiteral("Não foi possível gravar o arquivo %1.").arg(m_path));
}

} // namespace qarvel::data
