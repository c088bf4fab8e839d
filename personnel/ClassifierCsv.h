#pragma once

#include <QString>

#include "TClassifierTree.h"

// Builds a classifier's tree from its published list: a CSV text whose first line
// names the source ("# source: ...") and whose second line is "code,title".
// Raises EClassifierError, naming the line, on a malformed or duplicate code, a code
// whose parent is missing, a text outside code page 1251, a title over 255 bytes or
// more nodes than the picker holds.
namespace ClassifierCsv {

// The occupations: 8-digit codes (4-digit unit group and 4-digit position number,
// never below 1); one untitled node per unit group, both levels in ascending order.
TClassifierTree occupations(const QString &Csv);
// The activities of 2008: sections (a letter), divisions ("01", under the section
// before them), groups ("01.1") and classes ("01.11") under their code prefix.
// Codes are stored without dots.
TClassifierTree activities2008(const QString &Csv);
// The activities of 2003 from groups and classes only: the divisions (the first two
// digits) and the sections (by the published division ranges) are added untitled.
TClassifierTree activities2003(const QString &Csv);

} // namespace ClassifierCsv
