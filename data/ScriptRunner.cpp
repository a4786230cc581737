/*
 * Breaks an SQL script into statements in one forward scan, then runs them in order on a
 * transaction. The scanner copies quoted text and comments whole into the current statement, so a
 * terminator inside them never splits it. Each terminator it meets hands the collected text to a
 * finishing step. That step drops blank statements and turns a SET TERM statement into a
 * terminator change instead of output.
 */
#include "data/ScriptRunner.h"

#include "data/firebird/Transaction.h"

#include <QRegularExpression>

namespace qarvel::data {

namespace {

// "SET TERM ^" (the statement text before its own terminator, maybe after comments) gives "^".
QString newTerminator(const QString& statement) {
    // Strips any run of leading line or block comments so a commented SET TERM is still
    // recognised; the lazy .*? ends each block comment at its first closing mark.
    static const QRegularExpression leadingComments(
        QStringLiteral("^(\\s*(--[^\\n]*(\\n|$)|/\\*.*?\\*/))*\\s*"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString text = statement;
    text.remove(leadingComments);
    const QRegularExpressionMatch match = setTerm.match(text.trimmed());
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QStringList splitScript(const QString& script) {
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    int i = 0;
    const int n = script.size();
    // With '^' as the terminator, "SET TERM ; ^" reaches this point as "SET TERM ;" and switches
    // back to ';'; that statement is consumed and never emitted.
    auto finish = [&] {
        const QString statement = current.trimmed();
        current.clear();
        if (statement.isEmpty())
            return;
        const QString next = newTerminator(statement);
        if (!next.isEmpty())
            terminator = next;
        else
            statements << statement;
    };
    while (i < n) {
        const QChar c = script[i];
        // An unclosed quote takes the rest of the script; a doubled quote inside a literal just
        // starts a new quoted run, so the literal stays whole.
        if (c == u'\'' || c == u'"') {
            const int end = script.indexOf(c, i + 1);
            const int stop = end < 0 ? n : end + 1;
            current += script.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            const int end = script.indexOf(u'\n', i);
            const int stop = end < 0 ? n : end;
            current += script.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const int end = script.indexOf(QStringLiteral("*/"), i + 2);
            const int stop = end < 0 ? n : end + 2;
            current += script.mid(i, stop - i);
            i = stop;
            continue;
        }
        // A terminator may be several characters long; it is compared at the current position only
        // after quotes and comments are ruled out.
        if (script.mid(i, terminator.size()) == terminator) {
            finish();
            i += terminator.size();
            continue;
        }
        current += c;
        ++i;
    }
    // Text after the last terminator still becomes a statement.
    finish();
    return statements;
}

void runScript(fb::Transaction& transaction, const QString& script) {
    for (const QString& statement : splitScript(script))
        transaction.executeImmediate(statement);
}

} // namespace qarvel::data
