#pragma once

#include <QString>
#include <QVariant>

namespace qarvel::report {

// What a handler sees while a band prints: the row of the band's pipeline, the variables and
// the page.
class PrintContext {
public:
    virtual ~PrintContext() = default;

    // A field of the current row of the band's pipeline; QVariant() when unknown or null.
    virtual QVariant value(const QString& field) const = 0;
    // The current value of the variable item of that name; QVariant() when unknown.
    virtual QVariant variable(const QString& name) const = 0;
    // 1 for the first page.
    virtual int pageNumber() const = 0;
};

// Before a band prints, its handler may hide it, hide or show items and change the text of
// labels and memos. Changes last for the rest of the printing, as a module's settings would.
class BandContext : public PrintContext {
public:
    virtual void setBandVisible(bool visible) = 0;
    virtual void setItemVisible(const QString& item, bool visible) = 0;
    virtual void setItemText(const QString& item, const QString& text) = 0;
};

} // namespace qarvel::report
