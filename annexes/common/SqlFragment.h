#pragma once

#include <QDate>
#include <QString>

#include <cstddef>

namespace qarvel::annexes {

// A piece of SQL that is safe to splice into a statement: text written in the program, a number
// the program produced, or a value quoted with its quotes doubled. Typed text can only enter a
// statement through quoted() or likePrefix(), never as it stands.
class SqlFragment {
public:
    SqlFragment() = default;

    // Text written in the program itself.
    template <std::size_t N> static SqlFragment code(const char (&text)[N]) {
        return SqlFragment(QString::fromUtf8(text, int(N) - 1));
    }
    static SqlFragment number(qint64 value);
    // A table or column name; throws data::AppError unless it is a plain identifier.
    static SqlFragment identifier(const QString& name);
    // 'value', quotes doubled.
    static SqlFragment quoted(const QString& value);
    // 'value%', quotes doubled: a prefix match for LIKE.
    static SqlFragment likePrefix(const QString& value);
    // A date literal in one of the forms the statements use: "dd.MM.yyyy", "yyyy.MM.dd",
    // "MM/dd/yyyy", quoted.
    static SqlFragment date(const QDate& date, const char* format);
    // A condition the accounting database keeps as SQL text (the FILTRO of the rule tables
    // ROE1 and ROS1): program text by design, spliced as it stands. Never for typed text.
    static SqlFragment storedCondition(const QString& condition);

    const QString& text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

    SqlFragment& operator+=(const SqlFragment& other) {
        m_text += other.m_text;
        return *this;
    }
    friend SqlFragment operator+(SqlFragment a, const SqlFragment& b) { return a += b; }

private:
    explicit SqlFragment(QString text) : m_text(std::move(text)) {}

    QString m_text;
};

} // namespace qarvel::annexes
