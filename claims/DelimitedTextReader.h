#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// Reads comma-separated lines as the claims program's record and export files hold
// them:
// - Lines end at CR LF, LF or CR outside double quotes; blank lines are skipped.
// - Before each field, characters with codes 1 to 32 (other than line ends) are
//   skipped.
// - A field that begins with a double quote ends at a double quote followed by ",",
//   CR, LF or the end of the text; inside it a pair of double quotes that does not
//   close the field reads as one quote, and CR and LF belong to the field. Text
//   between the closing quote and the next "," is ignored.
// - Any other field ends at the next ","; trailing characters up to code 32 are
//   removed.
// - A line with fewer fields reads the missing ones as empty; further ones are ignored.
class DelimitedTextReader
{
public:
    struct Line {
        QStringList fields; // exactly the requested count
        QString text;       // the line as it stood, without its line end
        int number = 0;     // 1-based number of the line's first physical line
    };

    static std::vector<Line> read(const QString &text, int fieldCount);
};
