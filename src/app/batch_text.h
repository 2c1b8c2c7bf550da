#pragma once

#include <QString>
#include <QStringView>

namespace arvelo::app::batch {

// Texts in the batch outputs, one rule for every listing (statement, movements, group table,
// comparison).

// Appends the text as a JSON string; the batch output calls it for every field of every line,
// so it writes into the output instead of making a string.
void pridatJsonText(QString& out, QStringView s);
QString jsonText(const QString& s);

// Host texts in text and CSV output: one line each, no terminal controls.
QString cisty(const QString& s);

// A CSV field: host texts without control characters (line breaks and tabs become blanks),
// quoted when they hold the separator or a quote.
QString csvPole(const QString& s);

} // namespace arvelo::app::batch
