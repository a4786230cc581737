/*
 * Maps each enumeration stored in template files to a fixed lowercase name and back. Each
 * enumeration has one table of value/name pairs; a macro turns every table into a nameOf and a
 * parseName overload, and both scan the table linearly. The strings here are what files hold, so
 * changing one makes files written with the old string fail to parse, since the reader refuses
 * names parseName does not know.
 */
#include "report/core/TemplateNames.h"

#include <utility>

namespace qarvel::report {

namespace {

// The pairs live in the initializer list's backing array for the whole program, so the const char*
// names never dangle.
template <typename E> using Table = std::initializer_list<std::pair<E, const char*>>;

const Table<Paper> kPapers = {
    {Paper::Letter, "letter"}, {Paper::A4, "a4"}, {Paper::Custom, "custom"}};
const Table<Orientation> kOrientations = {{Orientation::Portrait, "portrait"},
                                          {Orientation::Landscape, "landscape"}};
// checkBands builds its duplicate keys from these names, so two kinds must never share a name.
const Table<BandKind> kBands = {{BandKind::Title, "title"},
                                {BandKind::PageHeader, "pageHeader"},
                                {BandKind::GroupHeader, "groupHeader"},
                                {BandKind::Detail, "detail"},
                                {BandKind::GroupFooter, "groupFooter"},
                                {BandKind::Summary, "summary"},
                                {BandKind::PageFooter, "pageFooter"}};
const Table<ItemKind> kItems = {{ItemKind::Label, "label"},
                                {ItemKind::DataText, "dataText"},
                                {ItemKind::Variable, "variable"},
                                {ItemKind::Memo, "memo"},
                                {ItemKind::DataMemo, "dataMemo"},
                                {ItemKind::Line, "line"},
                                {ItemKind::Shape, "shape"},
                                {ItemKind::Image, "image"},
                                {ItemKind::SystemVariable, "systemVariable"},
                                {ItemKind::Region, "region"},
                                {ItemKind::SubReport, "subReport"}};
const Table<TextAlignment> kAlignments = {{TextAlignment::Left, "left"},
                                          {TextAlignment::Center, "center"},
                                          {TextAlignment::Right, "right"}};
const Table<VariableCalc> kCalcs = {
    {VariableCalc::Sum, "sum"}, {VariableCalc::Count, "count"}, {VariableCalc::Custom, "custom"}};
const Table<ResetScope> kResets = {
    {ResetScope::Report, "report"}, {ResetScope::Page, "page"}, {ResetScope::Group, "group"}};
const Table<SystemVariableKind> kSystem = {{SystemVariableKind::PageNumber, "pageNumber"},
                                           {SystemVariableKind::PageCount, "pageCount"},
                                           {SystemVariableKind::PageNofM, "pageNofM"},
                                           {SystemVariableKind::PrintDate, "printDate"},
                                           {SystemVariableKind::PrintTime, "printTime"},
                                           {SystemVariableKind::PrintDateTime, "printDateTime"}};
const Table<ShapeKind> kShapes = {{ShapeKind::Rectangle, "rectangle"},
                                  {ShapeKind::RoundedRectangle, "roundedRectangle"},
                                  {ShapeKind::Ellipse, "ellipse"}};
const Table<LinePosition> kLines = {{LinePosition::Top, "top"},
                                    {LinePosition::Bottom, "bottom"},
                                    {LinePosition::Left, "left"},
                                    {LinePosition::Right, "right"}};

// A value missing from its table yields an empty QString rather than failing.
template <typename E> QString lookupName(const Table<E>& table, E value) {
    for (const auto& [v, name] : table) {
        if (v == value)
            return QString::fromLatin1(name);
    }
    return QString();
}

// Matching is exact and case-sensitive: "landscape" sets Orientation::Landscape and returns true,
// while "Landscape" returns false and leaves the value as it was.
template <typename E> bool lookupValue(const Table<E>& table, const QString& name, E& value) {
    for (const auto& [v, n] : table) {
        if (name == QLatin1String(n)) {
            value = v;
            return true;
        }
    }
    return false;
}

} // namespace

// Defines the nameOf and parseName pair for one enumeration against its table, matching the
// declarations in TemplateNames.h.
#define QARVEL_NAMES(Type, table)                                                                  \
    QString nameOf(Type value) {                                                                   \
        return lookupName(table, value);                                                           \
    }                                                                                              \
    bool parseName(const QString& name, Type& value) {                                             \
        return lookupValue(table, name, value);                                                    \
    }

// One expansion for every declared overload; an enumeration without a line here would leave its
// declarations undefined at link time.
QARVEL_NAMES(Paper, kPapers)
QARVEL_NAMES(Orientation, kOrientations)
QARVEL_NAMES(BandKind, kBands)
QARVEL_NAMES(ItemKind, kItems)
QARVEL_NAMES(TextAlignment, kAlignments)
QARVEL_NAMES(VariableCalc, kCalcs)
QARVEL_NAMES(ResetScope, kResets)
QARVEL_NAMES(SystemVariableKind, kSystem)
QARVEL_NAMES(ShapeKind, kShapes)
QARVEL_NAMES(LinePosition, kLines)

#undef QARVEL_NAMES

} // namespace qarvel::report
