#pragma once

#include "data/LinkSearch.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace qarvel::data {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButton { Ok, Yes, No, Cancel };
enum class MessageButtons { Ok, YesNo, OkCancel, YesNoCancel };

struct Message {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    MessageButton defaultButton = MessageButton::Ok;
    // Every question (a message with more than one button) has an id, by which the command
    // line answers it; plain messages need none.
    QString id;
};

// The ids of the questions several places ask.
namespace question {
inline const QString Annual = QStringLiteral("anual");
inline const QString Publish = QStringLiteral("publicar");
inline const QString Exit = QStringLiteral("sair");
inline const QString RestoreLayout = QStringLiteral("restaurar-layout");
inline const QString UnapportionedPayments = QStringLiteral("pagamentos-sem-rateio");
inline const QString ZeroBalanceAccounts = QStringLiteral("saldo-zerado");
inline const QString Reallocations = QStringLiteral("remanejamentos");
inline const QString EditTypedData = QStringLiteral("editar-informacoes");
inline const QString DiscardRegisterChanges = QStringLiteral("descartar-alteracoes");
inline const QString DeleteRow = QStringLiteral("excluir-linha");
} // namespace question

// Everything the program asks or tells the user goes through here: real dialogs in the
// window, a scripted list of answers in tests and on the command line.
class Interaction {
public:
    virtual ~Interaction() = default;

    // Shows a message box and returns the button pressed.
    virtual MessageButton message(const Message& message) = 0;
    // Tells the user something that needs no answer and does not stop the work, such as a
    // report printed without its signatures. The window shows a warning box; the command line
    // writes it to its error stream.
    virtual void notice(const QString& caption, const QString& text);
    // The non-blocking please-wait window; an empty text closes it.
    virtual void pleaseWait(const QString& text) = 0;
    // The pages of the report laid out so far, shown in the please-wait window.
    virtual void pleaseWaitProgress(int pages);
    // True once the user asked to stop the work the please-wait window shows (its cancel
    // button or Esc).
    virtual bool cancelRequested();
    // True once the program was asked to end (SIGTERM, SIGINT): the work stops at its next
    // safe point and publishes nothing more.
    virtual bool stopRequested();
    virtual void openUrl(const QUrl& url) = 0;

    // The monthly observation window over `text`: "Salvar" passes the text to `save` and keeps
    // the window open; true for "Imprimir/Visualizar", false for "Cancela". `text` holds what
    // was typed either way.
    virtual bool observation(QString& text, const std::function<void(const QString&)>& save) = 0;
    // The modal window listing an annex's SQL statements.
    virtual void sqlListing(const QString& text) = 0;
    // The same window for another listing (the month's checks, its publications), under its own
    // title and caption; where there is no window the text goes where the SQL listing goes.
    virtual void listing(const QString& title, const QString& caption, const QString& text) {
        Q_UNUSED(title);
        Q_UNUSED(caption);
        sqlListing(text);
    }
    // The link search window; the chosen link, or nothing when cancelled.
    virtual std::optional<LinkRow> searchLink(LinkSearch& search) = 0;

    // Conveniences over message().
    void inform(const QString& caption, const QString& text,
                MessageIcon icon = MessageIcon::Information);
    bool askYesNo(const QString& id, const QString& caption, const QString& text, MessageIcon icon,
                  bool defaultYes);
};

} // namespace qarvel::data
