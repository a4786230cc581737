/*
 * Gives Item its out-of-line special members and two queries: which kinds carry text, and equality
 * over every field.
 */
#include "report/core/Item.h"

#include "report/core/ReportBody.h"

namespace qarvel::report {

// Defined here so that the CopyPtr<ReportBody> members, which deep-copy and destroy the body, see
// ReportBody complete.
Item::Item() = default;
Item::~Item() = default;
Item::Item(const Item&) = default;
Item::Item(Item&&) noexcept = default;
Item& Item::operator=(const Item&) = default;
Item& Item::operator=(Item&&) noexcept = default;

// Label, data text, variable, both memos and system variable carry text; lines, shapes, images,
// regions and sub-reports do not.
bool Item::isText() const {
    switch (kind) {
    case ItemKind::Label:
    case ItemKind::DataText:
    case ItemKind::Variable:
    case ItemKind::Memo:
    case ItemKind::DataMemo:
    case ItemKind::SystemVariable:
        return true;
    default:
        return false;
    }
}

// Children and the sub-report compare by value, recursing through CopyPtr's deep comparison; two
// absent sub-reports are equal.
bool operator==(const Item& a, const Item& b) {
    return a.kind == b.kind && a.name == b.name && a.geometry == b.geometry &&
           a.visible == b.visible && a.font == b.font && a.alignment == b.alignment &&
           a.text == b.text && a.pipeline == b.pipeline && a.field == b.field &&
           a.displayFormat == b.displayFormat && a.blankWhenZero == b.blankWhenZero &&
           a.stretch == b.stretch && a.calc == b.calc && a.reset == b.reset &&
           a.resetGroup == b.resetGroup && a.systemVariable == b.systemVariable &&
           a.shape == b.shape && a.linePosition == b.linePosition && a.penWidth == b.penWidth &&
           a.penColor == b.penColor && a.fillColor == b.fillColor && a.image == b.image &&
           a.keepAspect == b.keepAspect && a.children == b.children && a.subReport == b.subReport &&
           a.masterField == b.masterField && a.detailField == b.detailField &&
           a.printWhenEmpty == b.printWhenEmpty;
}

} // namespace qarvel::report
