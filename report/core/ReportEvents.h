#pragma once

#include "report/core/PrintContext.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>

namespace qarvel::report {

// Behaviour a module attaches to items and bands by name, so a redesigned template keeps it.
// Before-print handlers run for every occasion of their band, hidden or not, so they can show
// it again.
//
// When a kept-together group moves to the next page, the engine lays its bands out again:
// before-print handlers and calculations may then run more than once for a band and must not
// keep state of their own (running totals belong in variables, whose values the engine
// restores). After-print handlers run exactly once for every band that stays printed.
class ReportEvents {
public:
    // Receives the text the item is about to print and may replace it.
    using TextHandler = std::function<void(QString& text, const PrintContext&)>;
    using BeforePrintHandler = std::function<void(BandContext&)>;
    using AfterPrintHandler = std::function<void(const PrintContext&)>;
    // Custom calculation of a variable: called for each row of its pipeline with the
    // variable's value so far; returns the new value.
    using CalcHandler = std::function<QVariant(const QVariant& current, const PrintContext&)>;

    void onGetText(const QString& item, TextHandler handler) { m_text[item] = std::move(handler); }
    void onBeforePrint(const QString& band, BeforePrintHandler handler) {
        m_before[band] = std::move(handler);
    }
    void onAfterPrint(const QString& band, AfterPrintHandler handler) {
        m_after[band] = std::move(handler);
    }
    void onCalc(const QString& variable, CalcHandler handler) {
        m_calc[variable] = std::move(handler);
    }

    const TextHandler* textHandler(const QString& item) const { return find(m_text, item); }
    const BeforePrintHandler* beforePrint(const QString& band) const {
        return find(m_before, band);
    }
    const AfterPrintHandler* afterPrint(const QString& band) const { return find(m_after, band); }
    const CalcHandler* calc(const QString& variable) const { return find(m_calc, variable); }

private:
    template <typename T> static const T* find(const QHash<QString, T>& map, const QString& name) {
        auto it = map.constFind(name);
        return it == map.constEnd() ? nullptr : &it.value();
    }

    QHash<QString, TextHandler> m_text;
    QHash<QString, BeforePrintHandler> m_before;
    QHash<QString, AfterPrintHandler> m_after;
    QHash<QString, CalcHandler> m_calc;
};

} // namespace qarvel::report
