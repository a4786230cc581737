/*
 * Holds the report layout being edited, which of its bodies is shown, the selected items or band,
 * and undo and redo stacks of whole-layout snapshots taken together with the selection. Items are
 * located by name through find(), which walks the current body's bands and nested children. It
 * returns the vector holding the item, its index and its parent's band-relative offset. One-step
 * edits run record(), apply the change, then commit() or discard(), so a change that alters
 * nothing leaves no undo entry. Drags instead save a base snapshot in beginGesture(), rebuild from
 * it on every step, and push it onto the undo stack only in endGesture().
 */
#include "report/ui/DesignDocument.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>

namespace qarvel::report::ui {

namespace {

// Upper bound in millimetres for positions, sizes and band heights set through properties or
// gestures.
constexpr double kMaxLength = 10000;

// Depth first: each subreport that has a body is listed, then the subreports inside that body,
// before moving on to the next item.
void collectBodyNames(const ReportBody& body, QStringList& names) {
    body.forEachItem([&](const Item& item) {
        if (item.kind == ItemKind::SubReport && item.subReport) {
            names << QStringLiteral("Sub-relatório %1").arg(item.name);
            collectBodyNames(*item.subReport, names);
        }
    });
}

// uniqueName appends a number to these prefixes; the final return covers values outside the listed
// kinds.
QString namePrefix(ItemKind kind) {
    switch (kind) {
    case ItemKind::Label:
        return QStringLiteral("ppLabel");
    case ItemKind::DataText:
        return QStringLiteral("ppDBText");
    case ItemKind::Variable:
        return QStringLiteral("ppVariable");
    case ItemKind::Memo:
        return QStringLiteral("ppMemo");
    case ItemKind::DataMemo:
        return QStringLiteral("ppDBMemo");
    case ItemKind::Line:
        return QStringLiteral("ppLine");
    case ItemKind::Shape:
        return QStringLiteral("ppShape");
    case ItemKind::Image:
        return QStringLiteral("ppImage");
    case ItemKind::SystemVariable:
        return QStringLiteral("ppSystemVariable");
    case ItemKind::Region:
        return QStringLiteral("ppRegion");
    case ItemKind::SubReport:
        return QStringLiteral("ppSubReport");
    }
    return QStringLiteral("ppItem");
}

// Default text and size in millimetres per kind; subreports get none, since addItem refuses them.
Item newItem(ItemKind kind) {
    Item item;
    item.kind = kind;
    switch (kind) {
    case ItemKind::Label:
        item.text = QStringLiteral("Rótulo");
        item.geometry.setSize(QSizeF(30, 4));
        break;
    case ItemKind::DataText:
        item.geometry.setSize(QSizeF(30, 4));
        break;
    case ItemKind::Variable:
        item.geometry.setSize(QSizeF(30, 4));
        item.displayFormat = QStringLiteral("#,0.00;-#,0.00");
        item.alignment = TextAlignment::Right;
        break;
    case ItemKind::Memo:
        item.text = QStringLiteral("Memorando");
        item.geometry.setSize(QSizeF(60, 8));
        item.stretch = true;
        break;
    case ItemKind::DataMemo:
        item.geometry.setSize(QSizeF(60, 8));
        item.stretch = true;
        break;
    case ItemKind::Line:
        item.geometry.setSize(QSizeF(50, 1));
        break;
    case ItemKind::Shape:
        item.geometry.setSize(QSizeF(30, 10));
        break;
    case ItemKind::Image:
        item.geometry.setSize(QSizeF(20, 20));
        break;
    case ItemKind::SystemVariable:
        item.systemVariable = SystemVariableKind::PageNofM;
        item.geometry.setSize(QSizeF(40, 4));
        break;
    case ItemKind::Region:
        item.geometry.setSize(QSizeF(60, 20));
        item.penWidth = 0;
        break;
    case ItemKind::SubReport:
        break;
    }
    return item;
}

// Fails for values that don't convert to a number, for NaN and infinity, and for anything outside
// min to max inclusive.
bool inRange(const QVariant& value, double min, double max) {
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok && std::isfinite(d) && d >= min && d <= max;
}

} // namespace

DesignDocument::DesignDocument(ReportLayout layout, QObject* parent)
    : QObject(parent), m_layout(std::move(layout)) {}

void DesignDocument::setBodyIndex(int index) {
    const int count = int(m_layout.bodies().size());
    // The index is clamped to the list of bodies. Item names refer to the previous body, so the
    // selection is cleared.
    index = std::clamp(index, 0, count - 1);
    if (index == m_bodyIndex)
        return;
    m_bodyIndex = index;
    m_selection.clear();
    m_selectedBand.clear();
    emit selectionChanged();
    emit changed();
}

QStringList DesignDocument::bodyNames() const {
    QStringList names{QStringLiteral("Relatório principal")};
    collectBodyNames(m_layout.body, names);
    return names;
}

const ReportBody& DesignDocument::body() const {
    // Both rely on m_bodyIndex lying within bodies(), which setBodyIndex and restore keep.
    return *m_layout.bodies()[std::size_t(m_bodyIndex)];
}

ReportBody& DesignDocument::editableBody() {
    return *m_layout.bodies()[std::size_t(m_bodyIndex)];
}

// Depth-first search of the current body only, visiting each item before its children. origin
// accumulates the top-left corners of enclosing items, so a label at (2, 3) inside a region at
// (10, 5) gets origin (10, 5). The returned pointers reach into m_layout and hold only until it is
// reassigned or the vector is resized.
std::optional<DesignDocument::ItemRef> DesignDocument::find(const QString& name) {
    std::optional<ItemRef> found;
    std::function<void(Band&, std::vector<Item>&, QPointF)> search =
        [&](Band& band, std::vector<Item>& items, QPointF origin) {
            // !found stops the loop once a nested call has matched.
            for (std::size_t i = 0; i < items.size() && !found; ++i) {
                if (items[i].name == name) {
                    found = ItemRef{&band, &items, i, origin};
                    return;
                }
                search(band, items[i].children, origin + items[i].geometry.topLeft());
            }
        };
    for (Band& band : editableBody().bands) {
        search(band, band.items, QPointF());
        if (found)
            break;
    }
    return found;
}

const Item* DesignDocument::item(const QString& name) const {
    // find changes nothing; the cast only lets the const lookups share it.
    auto ref = const_cast<DesignDocument*>(this)->find(name);
    return ref ? &ref->item() : nullptr;
}

const Band* DesignDocument::bandOf(const QString& name) const {
    auto ref = const_cast<DesignDocument*>(this)->find(name);
    return ref ? ref->band : nullptr;
}

QRectF DesignDocument::bandRect(const QString& name) const {
    auto ref = const_cast<DesignDocument*>(this)->find(name);
    // Item geometry is relative to its parent, so adding origin gives the rectangle relative to
    // the band.
    return ref ? ref->item().geometry.translated(ref->origin) : QRectF();
}

bool DesignDocument::select(const QString& name, bool add) {
    // Unknown names are refused; with add false, the new item replaces the selection. Item
    // selection and band selection exclude each other.
    if (!item(name))
        return false;
    if (!add)
        m_selection.clear();
    if (!m_selection.contains(name))
        m_selection << name;
    m_selectedBand.clear();
    emit selectionChanged();
    return true;
}

// Drops unknown and repeated names and keeps the given order. The order matters, because the first
// name anchors moves and alignment.
void DesignDocument::setSelection(const QStringList& items) {
    m_selection.clear();
    for (const QString& name : items) {
        if (item(name) && !m_selection.contains(name))
            m_selection << name;
    }
    m_selectedBand.clear();
    emit selectionChanged();
}

void DesignDocument::clearSelection() {
    m_selection.clear();
    m_selectedBand.clear();
    emit selectionChanged();
}

// The band name is not checked against the body.
void DesignDocument::selectBand(const QString& band) {
    m_selection.clear();
    m_selectedBand = band;
    emit selectionChanged();
}

std::vector<DesignDocument::ItemRef> DesignDocument::movableSelection() {
    // An item inside a selected region moves with the region, not on its own.
    std::vector<ItemRef> refs;
    for (const QString& name : m_selection) {
        auto ref = find(name);
        if (!ref)
            continue;
        // With region R and label L inside it both selected, only R is returned, so L moves once
        // with R rather than twice. Nesting at any depth counts, and the result keeps selection
        // order.
        bool insideSelected = false;
        for (const QString& other : m_selection) {
            if (other == name)
                continue;
            auto container = find(other);
            if (!container)
                continue;
            std::function<bool(const std::vector<Item>&)> holds =
                [&](const std::vector<Item>& items) {
                    return std::any_of(items.begin(), items.end(), [&](const Item& child) {
                        return child.name == name || holds(child.children);
                    });
                };
            insideSelected = insideSelected || holds(container->item().children);
        }
        if (!insideSelected)
            refs.push_back(*ref);
    }
    return refs;
}

double DesignDocument::snapped(double value) const {
    // Rounds to the nearest grid multiple when snapping is on: a grid of 2.5 and a value of 6.2
    // give 5.0.
    return m_snap ? std::round(value / m_grid) * m_grid : value;
}

// Takes the lowest free number across the whole layout, not only this body, so gaps are reused:
// with ppLabel1 and ppLabel3 taken, ppLabel2 comes back.
QString DesignDocument::uniqueName(ItemKind kind) const {
    const QString prefix = namePrefix(kind);
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!m_layout.findItem(name))
            return name;
    }
}

// Each record() must be followed by exactly one commit() or discard(); discard pops the entry that
// record() just pushed.
void DesignDocument::record() {
    m_undo.push_back(Snapshot{m_layout, m_selection});
}

// A new edit makes the redo stack invalid.
void DesignDocument::commit() {
    m_redo.clear();
    m_modified = true;
    emit changed();
}

void DesignDocument::discard() {
    m_undo.pop_back();
}

bool DesignDocument::applyMove(double dx, double dy) {
    std::vector<ItemRef> refs = movableSelection();
    if (refs.empty())
        return false;
    // Snapping is applied to the first movable item's band-relative position, and the same delta
    // goes to all items, so their spacing is kept. With grid 5, x 12 and dx 4, snapped(16) = 15,
    // so dx = 3.
    const QRectF anchor = refs.front().item().geometry.translated(refs.front().origin);
    dx = snapped(anchor.x() + dx) - anchor.x();
    dy = snapped(anchor.y() + dy) - anchor.y();
    // The delta is then limited so no item goes left of or above its container's origin: an item
    // at x 2 with dx -5 caps dx at -2 for every item.
    for (const ItemRef& ref : refs) {
        dx = std::max(dx, -ref.item().geometry.x());
        dy = std::max(dy, -ref.item().geometry.y());
    }
    if (dx == 0 && dy == 0)
        return false;
    for (const ItemRef& ref : refs)
        ref.item().geometry.translate(dx, dy);
    return true;
}

bool DesignDocument::applyResize(double dw, double dh) {
    bool changed = false;
    // Sizes snap per item and never drop below one grid step when snapping, or 0.5 mm otherwise;
    // the top-left corner stays put. Grid 5, width 12 and dw 4 give 15.
    const double minimum = m_snap ? m_grid : 0.5;
    for (const ItemRef& ref : movableSelection()) {
        QRectF& g = ref.item().geometry;
        const double width = std::max(minimum, snapped(g.width() + dw));
        const double height = std::max(minimum, snapped(g.height() + dh));
        if (width != g.width() || height != g.height()) {
            g.setSize(QSizeF(width, height));
            changed = true;
        }
    }
    return changed;
}

bool DesignDocument::moveSelection(double dx, double dy) {
    record();
    if (!applyMove(dx, dy)) {
        discard();
        return false;
    }
    commit();
    return true;
}

bool DesignDocument::resizeSelection(double dw, double dh) {
    record();
    if (!applyResize(dw, dh)) {
        discard();
        return false;
    }
    commit();
    return true;
}

bool DesignDocument::alignSelection(Alignment alignment) {
    // Needs two or more items; the first selected item is the anchor and the rest are moved to it.
    if (m_selection.size() < 2)
        return false;
    record();
    const QRectF anchor = bandRect(m_selection.front());
    bool changed = false;
    for (const QString& name : m_selection.mid(1)) {
        auto ref = find(name);
        if (!ref)
            continue;
        // Compared in band coordinates, since items can sit at different nesting depths. The
        // result is then shifted back by origin and kept at or right of and below the container's
        // origin. An anchor left of 20 with an item whose parent is at x 10 gives geometry x 10.
        QRectF target = ref->item().geometry.translated(ref->origin);
        switch (alignment) {
        case Alignment::Left:
            target.moveLeft(anchor.left());
            break;
        case Alignment::Right:
            target.moveRight(anchor.right());
            break;
        case Alignment::Top:
            target.moveTop(anchor.top());
            break;
        case Alignment::Bottom:
            target.moveBottom(anchor.bottom());
            break;
        case Alignment::HorizontalCenter:
            target.moveCenter(QPointF(anchor.center().x(), target.center().y()));
            break;
        case Alignment::VerticalCenter:
            target.moveCenter(QPointF(target.center().x(), anchor.center().y()));
            break;
        }
        target.translate(-ref->origin);
        target.moveTopLeft(QPointF(std::max(0.0, target.x()), std::max(0.0, target.y())));
        if (target != ref->item().geometry) {
            ref->item().geometry = target;
            changed = true;
        }
    }
    if (!changed) {
        discard();
        return false;
    }
    commit();
    return true;
}

bool DesignDocument::bringForward() {
    record();
    bool changed = false;
    // Each selected item swaps one place toward the end of its container, which draws it later and
    // so on top. The last selected name goes first: [A, B, C] with A and B selected becomes [A, C,
    // B], then [C, A, B]. An item already last stays where it is.
    for (auto it = m_selection.crbegin(); it != m_selection.crend(); ++it) {
        auto ref = find(*it);
        if (ref && ref->index + 1 < ref->container->size()) {
            std::swap((*ref->container)[ref->index], (*ref->container)[ref->index + 1]);
            changed = true;
        }
    }
    if (!changed) {
        discard();
        return false;
    }
    commit();
    return true;
}

bool DesignDocument::sendBackward() {
    record();
    bool changed = false;
    // The mirror of bringForward, moving toward the front: [A, B, C] with B and C selected becomes
    // [B, A, C], then [B, C, A].
    for (const QString& name : m_selection) {
        auto ref = find(name);
        if (ref && ref->index > 0) {
            std::swap((*ref->container)[ref->index], (*ref->container)[ref->index - 1]);
            changed = true;
        }
    }
    if (!changed) {
        discard();
        return false;
    }
    commit();
    return true;
}

QString DesignDocument::addItem(ItemKind kind, const QString& bandName, QPointF position) {
    // Subreports can't be added here, and the band must be in the current body; neither refusal
    // records an undo step.
    if (kind == ItemKind::SubReport)
        return QString();
    auto band = std::find_if(editableBody().bands.begin(), editableBody().bands.end(),
                             [&](const Band& b) { return b.name == bandName; });
    if (band == editableBody().bands.end())
        return QString();
    record();
    Item item = newItem(kind);
    item.name = uniqueName(kind);
    // The position is snapped and kept non-negative. The new item is appended, so it draws on top,
    // and it becomes the only selection.
    item.geometry.moveTopLeft(
        QPointF(std::max(0.0, snapped(position.x())), std::max(0.0, snapped(position.y()))));
    band->items.push_back(item);
    m_selection = QStringList{item.name};
    m_selectedBand.clear();
    commit();
    emit selectionChanged();
    return item.name;
}

bool DesignDocument::deleteSelection() {
    if (m_selection.isEmpty())
        return false;
    record();
    // Each name is found again after earlier erasures, since erasing shifts later items. A child
    // whose parent was erased first is no longer found and is skipped.
    for (const QString& name : m_selection) {
        if (auto ref = find(name))
            ref->container->erase(ref->container->begin() + std::ptrdiff_t(ref->index));
    }
    m_selection.clear();
    commit();
    emit selectionChanged();
    return true;
}

// Changes one property and reports whether the item actually differs afterwards, so setting an
// equal value or a rejected one leaves no undo step.
bool DesignDocument::applyProperty(const QString& name, ItemProperty property,
                                   const QVariant& value) {
    auto ref = find(name);
    if (!ref)
        return false;
    Item& item = ref->item();
    const Item before = item;
    switch (property) {
    case ItemProperty::Name: {
        // A new name must be non-empty after trimming and unused anywhere in the layout; selection
        // entries follow the rename.
        const QString renamed = value.toString().trimmed();
        if (renamed.isEmpty() || renamed == item.name || m_layout.findItem(renamed))
            return false;
        item.name = renamed;
        for (QString& selected : m_selection) {
            if (selected == name)
                selected = renamed;
        }
        break;
    }
    case ItemProperty::Text:
        item.text = value.toString();
        break;
    case ItemProperty::Field:
        item.field = value.toString();
        break;
    case ItemProperty::Pipeline:
        item.pipeline = value.toString();
        break;
    case ItemProperty::DisplayFormat:
        item.displayFormat = value.toString();
        break;
    case ItemProperty::BlankWhenZero:
        item.blankWhenZero = value.toBool();
        break;
    case ItemProperty::FontFamily:
        if (value.toString().trimmed().isEmpty())
            return false;
        item.font.family = value.toString().trimmed();
        break;
    case ItemProperty::FontSize:
        if (!inRange(value, 1, 200))
            return false;
        item.font.pointSize = value.toDouble();
        break;
    case ItemProperty::Bold:
        item.font.bold = value.toBool();
        break;
    case ItemProperty::Italic:
        item.font.italic = value.toBool();
        break;
    case ItemProperty::Underline:
        item.font.underline = value.toBool();
        break;
    case ItemProperty::Alignment:
        // Enum-valued properties are checked against their range of integer values before the
        // cast.
        if (!inRange(value, 0, 2))
            return false;
        item.alignment = TextAlignment(value.toInt());
        break;
    case ItemProperty::Visible:
        item.visible = value.toBool();
        break;
    case ItemProperty::X:
    case ItemProperty::Y:
    case ItemProperty::Width:
    case ItemProperty::Height:
        if (!inRange(value, 0, kMaxLength))
            return false;
        // Width and height keep the left and top edges; X and Y keep the size.
        if (property == ItemProperty::X)
            item.geometry.moveLeft(value.toDouble());
        else if (property == ItemProperty::Y)
            item.geometry.moveTop(value.toDouble());
        else if (property == ItemProperty::Width)
            item.geometry.setWidth(value.toDouble());
        else
            item.geometry.setHeight(value.toDouble());
        break;
    case ItemProperty::Stretch:
        item.stretch = value.toBool();
        break;
    case ItemProperty::Calc:
        if (!inRange(value, 0, 2))
            return false;
        item.calc = VariableCalc(value.toInt());
        break;
    case ItemProperty::Reset:
        if (!inRange(value, 0, 2))
            return false;
        item.reset = ResetScope(value.toInt());
        break;
    case ItemProperty::ResetGroup:
        item.resetGroup = value.toString();
        break;
    case ItemProperty::SystemVariable:
        if (!inRange(value, 0, 5))
            return false;
        item.systemVariable = SystemVariableKind(value.toInt());
        break;
    case ItemProperty::PenWidth:
        if (!inRange(value, 0, 100))
            return false;
        item.penWidth = value.toDouble();
        break;
    case ItemProperty::Image: {
        const QByteArray bytes = value.toByteArray();
        // Empty bytes clear the image; non-empty bytes must decode.
        if (!bytes.isEmpty() && QImage::fromData(bytes).isNull())
            return false;
        item.image = bytes;
        break;
    }
    }
    return !(item == before);
}

bool DesignDocument::setItemProperty(const QString& name, ItemProperty property,
                                     const QVariant& value) {
    record();
    if (!applyProperty(name, property, value)) {
        discard();
        return false;
    }
    commit();
    // A rename rewrote selection entries, so listeners are told.
    if (property == ItemProperty::Name)
        emit selectionChanged();
    return true;
}

bool DesignDocument::setSelectionProperty(ItemProperty property, const QVariant& value) {
    record();
    bool changed = false;
    // Iterates a copy, since a rename rewrites m_selection. applyProperty is written first so it
    // runs for every item even after one succeeds. Renaming several items to one name changes only
    // the first, because the rest then find the name taken.
    for (const QString& name : QStringList(m_selection))
        changed = applyProperty(name, property, value) || changed;
    if (!changed) {
        discard();
        return false;
    }
    commit();
    if (property == ItemProperty::Name)
        emit selectionChanged();
    return true;
}

bool DesignDocument::setBandProperty(const QString& bandName, BandProperty property,
                                     const QVariant& value) {
    ReportBody& body = editableBody();
    auto band = std::find_if(body.bands.begin(), body.bands.end(),
                             [&](const Band& b) { return b.name == bandName; });
    if (band == body.bands.end())
        return false;
    // Group options need the band to belong to a group. This is checked before record(), so a
    // refusal leaves no snapshot.
    Group* group = body.group(band->group);
    const bool groupOption =
        property == BandProperty::GroupField || property == BandProperty::KeepTogether ||
        property == BandProperty::GroupNewPage || property == BandProperty::ReprintHeader;
    if (groupOption && !group)
        return false;
    record();
    const Band beforeBand = *band;
    const Group beforeGroup = group ? *group : Group();
    switch (property) {
    case BandProperty::Height:
        // An out-of-range height or an empty group field is ignored; the comparison below then
        // finds nothing changed and discards the snapshot.
        if (inRange(value, 0, kMaxLength))
            band->height = value.toDouble();
        break;
    case BandProperty::Visible:
        band->visible = value.toBool();
        break;
    case BandProperty::NewPage:
        band->newPage = value.toBool();
        break;
    case BandProperty::GroupField:
        if (!value.toString().trimmed().isEmpty())
            group->field = value.toString().trimmed();
        break;
    case BandProperty::KeepTogether:
        group->keepTogether = value.toBool();
        break;
    case BandProperty::GroupNewPage:
        group->newPage = value.toBool();
        break;
    case BandProperty::ReprintHeader:
        group->reprintHeader = value.toBool();
        break;
    }
    if (*band == beforeBand && (!group || *group == beforeGroup)) {
        discard();
        return false;
    }
    commit();
    return true;
}

void DesignDocument::beginGesture() {
    // Saves the layout and selection before a drag; gesture steps do nothing without it.
    m_gestureBase = Snapshot{m_layout, m_selection};
}

void DesignDocument::gestureMove(double dx, double dy) {
    if (!m_gestureBase)
        return;
    // Each step starts from the saved layout and applies the whole offset from the press, so steps
    // never add up. Steps neither mark the document modified nor clear redo.
    m_layout = m_gestureBase->layout;
    applyMove(dx, dy);
    emit changed();
}

void DesignDocument::gestureResize(double dw, double dh) {
    if (!m_gestureBase)
        return;
    m_layout = m_gestureBase->layout;
    applyResize(dw, dh);
    emit changed();
}

void DesignDocument::gestureBandHeight(const QString& bandName, double dh) {
    if (!m_gestureBase)
        return;
    m_layout = m_gestureBase->layout;
    for (Band& band : editableBody().bands) {
        if (band.name == bandName)
            band.height = std::clamp(snapped(band.height + dh), 0.0, kMaxLength);
    }
    emit changed();
}

void DesignDocument::endGesture() {
    if (!m_gestureBase)
        return;
    // The undo entry is the state before the drag, and a drag that ends where it began adds none.
    // changed is emitted either way.
    if (m_layout != m_gestureBase->layout) {
        m_undo.push_back(std::move(*m_gestureBase));
        m_redo.clear();
        m_modified = true;
    }
    m_gestureBase.reset();
    emit changed();
}

void DesignDocument::restore(const Snapshot& snapshot) {
    m_layout = snapshot.layout;
    m_selection = snapshot.selection;
    m_selectedBand.clear();
    // The snapshot may hold fewer bodies than the current layout, so the index is pulled back into
    // range.
    m_bodyIndex = std::min(m_bodyIndex, int(m_layout.bodies().size()) - 1);
    m_modified = true;
    emit changed();
    emit selectionChanged();
}

bool DesignDocument::undo() {
    if (m_undo.empty())
        return false;
    // The current state goes onto the opposite stack first, so undo and redo can alternate.
    m_redo.push_back(Snapshot{m_layout, m_selection});
    Snapshot snapshot = std::move(m_undo.back());
    m_undo.pop_back();
    restore(snapshot);
    return true;
}

bool DesignDocument::redo() {
    if (m_redo.empty())
        return false;
    m_undo.push_back(Snapshot{m_layout, m_selection});
    Snapshot snapshot = std::move(m_redo.back());
    m_redo.pop_back();
    restore(snapshot);
    return true;
}

} // namespace qarvel::report::ui
