/*
 * Helper routines for the data code: message dialogs built from a kind and a button set, calendar
 * and zero-padding arithmetic, and NormalizaCampo, which dispatches on a one-letter kind to the
 * helpers in the anonymous namespace. The amount path and the number path both start with
 * cutDecimals, which truncates two characters after the first separator. They then differ: the
 * amount is parsed and reformatted, while the number text only swaps its comma for a point.
 */
#include "data/CommonRoutines.h"

#include "data/error/Errors.h"
#include "data/format/Formatter.h"
#include "data/format/Money.h"

#include <QDate>
#include <QHash>

namespace qarvel::data {

QString EscolheTexto(bool condition, const QString& a, const QString& b) {
    return condition ? a : b;
}

MessageButton Mensagem(Interaction& ui, const QString& text, DialogKind kind,
                       MessageButtons buttons, const QString& id) {
    static const QHash<int, QString> captions{
        {int(DialogKind::Warning), QStringLiteral("Aviso")},
        {int(DialogKind::Error), QStringLiteral("Erro")},
        {int(DialogKind::Information), QStringLiteral("Informação")},
        {int(DialogKind::Confirmation), QStringLiteral("Confirmação")},
        {int(DialogKind::Custom), QStringLiteral("QARVEL")}};
    MessageIcon icon = MessageIcon::None;
    switch (kind) {
    case DialogKind::Warning:
        icon = MessageIcon::Warning;
        break;
    case DialogKind::Error:
        icon = MessageIcon::Error;
        break;
    case DialogKind::Information:
        icon = MessageIcon::Information;
        break;
    case DialogKind::Confirmation:
        icon = MessageIcon::Question;
        break;
    case DialogKind::Custom:
        break;
    }
    // The default button is Ok for the Ok-style button sets and Yes for any other set.
    const MessageButton first = buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel
                                    ? MessageButton::Ok
                                    : MessageButton::Yes;
    return ui.message(Message{captions.value(int(kind)), text, icon, buttons, first, id});
}

void MensagemOK(Interaction& ui, const QString& text, DialogKind kind) {
    Mensagem(ui, text, kind, MessageButtons::Ok);
}

int DiasDoMes(int month, int year) {
    // Any month of 12 or more steps to the next January, so 13 also gives 31. Month 2 of a leap
    // year gives March 1 minus one day, which is 29. Month 0 gives January 1 minus one day, which
    // is 31.
    const QDate firstOfNext = month >= 12 ? QDate(year + 1, 1, 1) : QDate(year, month + 1, 1);
    return firstOfNext.addDays(-1).day();
}

QString ZerosEsquerda(const QString& text, int width) {
    bool ok = false;
    // Surrounding blanks are ignored, so " 0042" with width 5 gives "00042".
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw conversionError(u'\'' + text + QStringLiteral("' is not a valid integer value"));
    return QString::number(value).rightJustified(width, u'0');
}

QString VersaoArquivo(const QString& prefix, const QString& version) {
    return prefix.isEmpty() ? version : prefix + QStringLiteral(" (") + version + u')';
}

namespace {

QString plainCharacters(const QString& text) {
    // Built once, on the first call; the hash maps each listed character to its replacement.
    static const QHash<QChar, QString> replacements = [] {
        QHash<QChar, QString> map;
        auto add = [&map](const QString& from, const QString& to) {
            for (const QChar c : from)
                map.insert(c, to);
        };
        add(QStringLiteral("&"), QStringLiteral("e"));
        add(QStringLiteral("\\"), QStringLiteral("/"));
        // Each of these symbols becomes a blank, and the pass below then merges doubled blanks.
        add(QStringLiteral("^`~¦§¨´·ßþ\u2013\u20AC"), QStringLiteral(" "));
        add(QStringLiteral("ª"), QStringLiteral("a"));
        add(QStringLiteral("°º"), QStringLiteral("o"));
        add(QStringLiteral("ÀÁÂÃÄ"), QStringLiteral("A"));
        add(QStringLiteral("Ç"), QStringLiteral("C"));
        add(QStringLiteral("ÈÉÊË"), QStringLiteral("E"));
        add(QStringLiteral("ÌÍÎÏ"), QStringLiteral("I"));
        add(QStringLiteral("Ñ"), QStringLiteral("N"));
        add(QStringLiteral("ÒÓÔÕÖ"), QStringLiteral("O"));
        add(QStringLiteral("ÙÚÛÜ"), QStringLiteral("U"));
        add(QStringLiteral("àáâãä"), QStringLiteral("a"));
        add(QStringLiteral("ç"), QStringLiteral("c"));
        add(QStringLiteral("èéêë"), QStringLiteral("e"));
        add(QStringLiteral("ìíîï"), QStringLiteral("i"));
        add(QStringLiteral("ñ"), QStringLiteral("n"));
        add(QStringLiteral("òóôõö"), QStringLiteral("o"));
        add(QStringLiteral("ùúûü"), QStringLiteral("u"));
        return map;
    }();
    QString out;
    out.reserve(text.size());
    // A character missing from the map is copied unchanged, so "Ação & Cia" becomes "Acao e Cia".
    for (const QChar c : text)
        out += replacements.value(c, QString(c));
    // One left-to-right pass: three blanks become two.
    return out.replace(QStringLiteral("  "), QStringLiteral(" "));
}

QString digitsOnly(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            out += c;
    }
    // A text with no digits yields "0", never an empty string.
    return out.isEmpty() ? QStringLiteral("0") : out;
}

// Steps shared by "V" and "N": cut two characters after the first separator that is not
// the last character. Returns whether a separator was found.
bool cutDecimals(QString& text) {
    // The loop stops before the last character, so "12." counts as having no separator. truncate(i
    // + 3) keeps the separator and two characters, so "12.345" becomes "12.34", and "12.3" is
    // already shorter and stays as it is.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'.' || text[i] == u',') {
            text.truncate(i + 3);
            return true;
        }
    }
    return false;
}

QString amountWithTwoDecimals(const QString& original) {
    if (original.trimmed().isEmpty())
        return QStringLiteral("0.00");
    QString text = original;
    // With "12.345": the cut gives "12.34", and since there is no comma the point becomes one,
    // giving "12,34" for parsing.
    const bool separatorFound = cutDecimals(text);
    if (!text.contains(u','))
        text.replace(u'.', u',');
    // Read as the regional format does: a decimal comma, no thousands separators.
    const QString trimmed = text.trimmed();
    const std::optional<format::Money> amount =
        trimmed.contains(u'.') ? std::nullopt : format::Money::parse(trimmed);
    if (!amount)
        throw conversionError(u'\'' + original +
                              QStringLiteral("' is not a valid floating point value"));
    text = format::Formatter().formatMoney(QStringLiteral("0.00;-0.00"), *amount);
    text.replace(u',', u'.');
    // ".00" is appended only when the input had no separator and the formatted text shows no
    // point.
    if (!separatorFound && !text.contains(u'.'))
        text += QStringLiteral(".00");
    return text;
}

QString numberText(const QString& original) {
    if (original.trimmed().isEmpty())
        return QStringLiteral("0.00");
    QString text = original;
    // No numeric check happens here: "7" becomes "7.00" and "3,14159" becomes "3.14".
    const bool separatorFound = cutDecimals(text);
    text.replace(u',', u'.');
    if (!separatorFound)
        text += QStringLiteral(".00");
    return text;
}

} // namespace

QString NormalizaCampo(const QString& kind, const QString& text) {
    if (kind == QLatin1String("C"))
        return plainCharacters(text);
    if (kind == QLatin1String("I")) {
        QString stripped = text;
        // These marks are removed first, and digitsOnly then drops any other non-digit, so "(11)
        // 98765-4321" gives "11987654321".
        for (const QChar c : QStringLiteral("./-, ()"))
            stripped.remove(c);
        return digitsOnly(stripped);
    }
    if (kind == QLatin1String("V"))
        return amountWithTwoDecimals(text);
    if (kind == QLatin1String("N"))
        return numberText(text);
    // Kinds are compared case-sensitively, so "c" or any unknown kind returns the text unchanged.
    return text;
}

} // namespace qarvel::data
