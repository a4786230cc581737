#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace qarvel::data {

// A Windows-style INI file. Sections and keys are matched without regard to letter case;
// values are trimmed and lose enclosing quotes, as the Windows profile functions read them.
// Writing changes only the line of the key written (or adds one) and keeps every other byte
// of the file; the file is replaced atomically. A file larger than kMaxBytes is not read: a
// configuration file is a few kilobytes, and a huge one would only exhaust time and memory.
class IniFile {
public:
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    explicit IniFile(const QString& path);

    const QString& path() const { return m_path; }
    bool exists() const { return m_exists; }
    // False when the file exists but could not be read, or is too large to be read.
    bool readable() const { return m_readable; }
    bool tooLarge() const { return m_tooLarge; }
    // Why the file was not read, to follow its name in a message: "não pôde ser lido",
    // "tem 200,0 MB, mais que o limite ...".
    QString unreadableReason() const;

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;
    // The whole value read as an integer; anything else gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sectionKeys(const QString& section) const;

    // Writes and saves at once. Throws AppError when the file cannot be written, or when it
    // exists but was not read (writing would lose its other lines).
    void writeString(const QString& section, const QString& key, const QString& value);

private:
    struct Line {
        QByteArray raw; // as read, without the line ending
        enum class Kind { Other, Section, Entry } kind = Kind::Other;
        QString name;  // section name or key
        QString value; // entry value, trimmed and unquoted
    };

    Line parseLine(const QByteArray& raw) const;
    QByteArray encode(const QString& text) const;
    QString decode(const QByteArray& bytes) const;
    int findSection(const QString& section) const;
    int findEntry(int sectionLine, const QString& key) const;
    void save() const;

    QString m_path;
    bool m_exists = false;
    bool m_readable = true;
    bool m_tooLarge = false;
    qint64 m_size = 0;
    bool m_utf8 = true;
    QByteArray m_bom;
    QByteArray m_newline = "\r\n";
    bool m_endsWithNewline = true;
    std::vector<Line> m_lines;
};

} // namespace qarvel::data
