#pragma once

#include <QString>

// The region of a person's address and the parts of a full name ("Ime") that the
// declaration data need.

// True when the upper-cased name equals one of the program's regions (RegionList)
// exactly.
bool IsValidOblast(const QString &Name);

// The family name in a full name (blanks around it ignored): empty when the name
// holds no blank; otherwise the name without its first word and, when the rest still
// holds a blank, without its second word too; trimmed. Both "ИВАН ПЕТРОВ ИВАНОВ" and "ИВАН ИВАНОВ" give "ИВАНОВ".
// The letter case is kept.
QString ExtractFamilia(const QString &Ime);

// The initials in a full name: empty for a blank name; otherwise the first character
// of the trimmed name followed by the first character after its first blank (several
// blanks count as one), or by the first character again when the name holds no blank
// ("ИВАН" gives "ИИ"). The letter case is kept.
QString ExtractIniciali(const QString &Ime);
