#pragma once

#include "report/core/CopyPtr.h"
#include "report/core/FontStyle.h"

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

namespace qarvel::report {

struct ReportBody;

enum class ItemKind {
    Label,    // fixed text
    DataText, // a field of a pipeline, formatted
    Variable, // sum, count or custom calculation over the rows
    Memo,     // fixed text on several lines
    DataMemo, // a field on several lines
    Line,
    Shape,
    Image,
    SystemVariable, // page number, page count, print date
    Region,         // a container shown or hidden with its content
    SubReport,      // rows of another pipeline, laid out inside the band
};

enum class TextAlignment { Left, Center, Right };
enum class VariableCalc { Sum, Count, Custom };
enum class ResetScope { Report, Page, Group };
enum class SystemVariableKind {
    PageNumber,
    PageCount,
    PageNofM,
    PrintDate,
    PrintTime,
    PrintDateTime
};
enum class ShapeKind { Rectangle, RoundedRectangle, Ellipse };
enum class LinePosition { Top, Bottom, Left, Right };

// One printable element of a band. The fields that matter depend on the kind; the others keep
// their defaults. Geometry is in millimetres, relative to the band or to the enclosing region.
struct Item {
    ItemKind kind = ItemKind::Label;
    QString name;
    QRectF geometry{0, 0, 20, 4};
    bool visible = true;

    // Texts (label, data text, variable, memos, system variable).
    FontStyle font;
    TextAlignment alignment = TextAlignment::Left;
    QString text;          // label and memo text
    QString pipeline;      // data items reading another pipeline than their band's
    QString field;         // data text, data memo, variable (summed or counted field)
    QString displayFormat; // number or date pattern
    bool blankWhenZero = false;
    bool stretch = false; // memos grow to hold their text and push what lies below

    // Variables.
    VariableCalc calc = VariableCalc::Sum;
    ResetScope reset = ResetScope::Report;
    QString resetGroup; // group name when reset is ResetScope::Group

    SystemVariableKind systemVariable = SystemVariableKind::PageNumber;

    // Lines, shapes and region frames.
    ShapeKind shape = ShapeKind::Rectangle;
    LinePosition linePosition = LinePosition::Top;
    double penWidth = 0.75; // points; 0 draws no outline
    QColor penColor = Qt::black;
    QColor fillColor; // invalid: not filled

    QByteArray image; // PNG or JPEG bytes
    bool keepAspect = true;

    std::vector<Item> children; // region content, relative to the region

    // Sub-reports: the body laid out for each printing, optionally linked to the master row.
    CopyPtr<ReportBody> subReport;
    QString masterField; // field of the band's row ...
    QString detailField; // ... that rows of the sub-report's pipeline must match
    bool printWhenEmpty = false;

    // Out of line: the sub-report body is only complete in the source file.
    Item();
    ~Item();
    Item(const Item&);
    Item(Item&&) noexcept;
    Item& operator=(const Item&);
    Item& operator=(Item&&) noexcept;

    bool isText() const;
    bool isMemo() const { return kind == ItemKind::Memo || kind == ItemKind::DataMemo; }
    // Memos that grow and regions change height with their content and move what lies below.
    bool isFlexible() const { return (isMemo() && stretch) || kind == ItemKind::Region; }

    friend bool operator==(const Item& a, const Item& b);
    friend bool operator!=(const Item& a, const Item& b) { return !(a == b); }
};

} // namespace qarvel::report
