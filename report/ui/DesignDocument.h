#pragma once

#include "report/core/ReportLayout.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace qarvel::report::ui {

enum class ItemProperty {
    Name,
    Text,
    Field,
    Pipeline,
    DisplayFormat,
    BlankWhenZero,
    FontFamily,
    FontSize,
    Bold,
    Italic,
    Underline,
    Alignment, // TextAlignment as int
    Visible,
    X,
    Y,
    Width,
    Height,
    Stretch,
    Calc,  // VariableCalc as int
    Reset, // ResetScope as int
    ResetGroup,
    SystemVariable, // SystemVariableKind as int
    PenWidth,
    Image, // PNG or JPEG bytes
};

enum class BandProperty {
    Height,
    Visible,
    NewPage,
    GroupField,
    KeepTogether,
    GroupNewPage,
    ReprintHeader,
};

enum class Alignment { Left, Right, Top, Bottom, HorizontalCenter, VerticalCenter };

// The layout being designed, with its selection and its undo history. Every edit is one undo
// step; a mouse gesture (a drag that moves or resizes) is one step however many moves it
// makes. Positions snap to the grid when snapping is on. Coordinates are millimetres.
class DesignDocument : public QObject {
    Q_OBJECT
public:
    explicit DesignDocument(ReportLayout layout, QObject* parent = nullptr);

    const ReportLayout& layout() const { return m_layout; }

    // The body being edited: 0 is the report, then each sub-report in ReportLayout::bodies()
    // order; bodyNames() holds their captions.
    int bodyIndex() const { return m_bodyIndex; }
    void setBodyIndex(int index);
    QStringList bodyNames() const;
    const ReportBody& body() const;

    // Selection: item names, the first one is the anchor for alignment.
    const QStringList& selection() const { return m_selection; }
    bool select(const QString& item, bool add = false);
    void setSelection(const QStringList& items);
    void clearSelection();
    // A band selected shows its options; selecting items clears it.
    const QString& selectedBand() const { return m_selectedBand; }
    void selectBand(const QString& band);

    const Item* item(const QString& name) const;
    // The band holding the item (directly or inside a region) and its rectangle in band
    // coordinates.
    const Band* bandOf(const QString& item) const;
    QRectF bandRect(const QString& item) const;

    double gridStep() const { return m_grid; }
    void setGridStep(double millimetres) { m_grid = millimetres > 0 ? millimetres : 1; }
    bool snap() const { return m_snap; }
    void setSnap(bool on) { m_snap = on; }

    bool moveSelection(double dx, double dy);
    bool resizeSelection(double dw, double dh);
    bool alignSelection(Alignment alignment);
    bool bringForward();
    bool sendBackward();
    // A new item of that kind in the band, selected; returns its name.
    QString addItem(ItemKind kind, const QString& band, QPointF position);
    bool deleteSelection();
    bool setItemProperty(const QString& item, ItemProperty property, const QVariant& value);
    // Sets the property of every selected item, as one step.
    bool setSelectionProperty(ItemProperty property, const QVariant& value);
    bool setBandProperty(const QString& band, BandProperty property, const QVariant& value);

    // Mouse gestures: moves and resizes measured from where the gesture began.
    void beginGesture();
    void gestureMove(double dx, double dy);
    void gestureResize(double dw, double dh);
    void gestureBandHeight(const QString& band, double dh);
    void endGesture();
    bool inGesture() const { return m_gestureBase.has_value(); }

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    bool undo();
    bool redo();

    bool isModified() const { return m_modified; }
    void setSaved() { m_modified = false; }

signals:
    void changed();
    void selectionChanged();

private:
    struct Snapshot {
        ReportLayout layout;
        QStringList selection;
    };
    struct ItemRef {
        Band* band = nullptr;
        std::vector<Item>* container = nullptr;
        std::size_t index = 0;
        QPointF origin; // of the container in band coordinates
        Item& item() const { return (*container)[index]; }
    };

    ReportBody& editableBody();
    std::optional<ItemRef> find(const QString& name);
    std::vector<ItemRef> movableSelection();
    QString uniqueName(ItemKind kind) const;
    double snapped(double value) const;

    void record();  // saves the state before an edit
    void commit();  // after an edit that changed something
    void discard(); // after an edit that changed nothing
    bool applyMove(double dx, double dy);
    bool applyResize(double dw, double dh);
    bool applyProperty(const QString& item, ItemProperty property, const QVariant& value);
    void restore(const Snapshot& snapshot);

    ReportLayout m_layout;
    int m_bodyIndex = 0;
    QStringList m_selection;
    QString m_selectedBand;
    double m_grid = 1;
    bool m_snap = true;
    bool m_modified = false;
    std::vector<Snapshot> m_undo;
    std::vector<Snapshot> m_redo;
    std::optional<Snapshot> m_gestureBase;
};

} // namespace qarvel::report::ui
