#pragma once

#include "report/core/ReportLayout.h"

#include <QByteArray>
#include <QString>

namespace qarvel::report {

// Template files (.RTM): the whole layout as versioned JSON.
//
// Reading never trusts the file: a file that is not a template, of a version this program
// does not know, truncated or with values out of range raises ReportError with a Portuguese
// message naming the file; it never crashes.
class TemplateFile {
public:
    static constexpr int kVersion = 1;

    static QByteArray toJson(const ReportLayout& layout);
    // `source` names the file in messages.
    static ReportLayout fromJson(const QByteArray& json, const QString& source);

    // Paths may name Qt resources (":/..."), where built-in layouts live.
    static ReportLayout load(const QString& path);
    // Written through a temporary file renamed into place.
    static void save(const ReportLayout& layout, const QString& path);
};

} // namespace qarvel::report
