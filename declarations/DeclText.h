#pragma once

#include <QString>
#include <QStringView>

// Text of the declaration records.

// The text in capitals with every character outside the set the declarations allow
// (the apostrophe, "-", ".", "/", the digits, ";", the Latin I, V and X, the
// back-quote, "№" and the Cyrillic capitals А to Я) replaced by a blank. The length
// is kept.
QString CleanDeclText(QStringView text);

// True when the declaration file cannot carry the text: a double quote, a line break
// or a character outside code page 1251.
bool DeclTextUnwritable(QStringView text);

// Raises EQdException naming the field when DeclTextUnwritable(text).
void CheckDeclText(const QString &field, QStringView text);
