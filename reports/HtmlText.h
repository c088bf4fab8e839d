#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The text routines of the HTML reports.

// The text with "&", "<", ">", '"' and "'" written as character references.
QString HtmlEscape(const QString &Text);

// The text in code page 1251 as an HTML file holds it: a character without a byte of
// the code page becomes its numeric character reference ("&#8364;" style, one for a
// character outside the basic plane).
QByteArray HtmlCp1251(const QString &Text);

// A date and time by a pattern of the letters d, dd (day), m, mm (month), yy, yyyy
// (year), h, hh (hour), n, nn (minute), s, ss (second), in either case; a doubled
// letter pads to two digits. Any other character, and a letter that forms none of
// these, stands for itself.
QString FormatDatePattern(const QString &Pattern, const QDateTime &Value);
