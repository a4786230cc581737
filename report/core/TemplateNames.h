#pragma once

#include "report/core/Band.h"
#include "report/core/Item.h"
#include "report/core/PageSetup.h"

#include <QString>

namespace qarvel::report {

// The names enumerations have in template files. parseName() leaves the value alone and
// returns false for a name it does not know.
QString nameOf(Paper value);
QString nameOf(Orientation value);
QString nameOf(BandKind value);
QString nameOf(ItemKind value);
QString nameOf(TextAlignment value);
QString nameOf(VariableCalc value);
QString nameOf(ResetScope value);
QString nameOf(SystemVariableKind value);
QString nameOf(ShapeKind value);
QString nameOf(LinePosition value);

bool parseName(const QString& name, Paper& value);
bool parseName(const QString& name, Orientation& value);
bool parseName(const QString& name, BandKind& value);
bool parseName(const QString& name, ItemKind& value);
bool parseName(const QString& name, TextAlignment& value);
bool parseName(const QString& name, VariableCalc& value);
bool parseName(const QString& name, ResetScope& value);
bool parseName(const QString& name, SystemVariableKind& value);
bool parseName(const QString& name, ShapeKind& value);
bool parseName(const QString& name, LinePosition& value);

} // namespace qarvel::report
