#pragma once

#include <QString>
#include <QStringList>

namespace qarvel::test {

// Standard output of a command-line tool such as pdftotext or pdfinfo, or "<tool falhou>" when
// it cannot run, takes too long or fails, so a test's text check fails with a telling value.
QString toolOutput(const QString& program, const QStringList& arguments);

// The text of a PDF as pdftotext reads it, in reading order or keeping the layout.
QString pdfText(const QString& file, bool keepLayout = false);

} // namespace qarvel::test
