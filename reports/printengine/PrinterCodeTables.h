#pragma once

#include <QByteArray>

#include "TCodePage.h"

// The byte tables between code page 1251 (the system's text) and the code tables
// of text report files and matrix printers. They work byte by byte and keep every
// byte below 128.
namespace PrinterCodeTables {

// A report file's line in its code page to code page 1251: dos lifts the
// Bulgarian DOS letters 128..191 to 192..255; koi8 maps the codes 192..254 back
// through the KOI8 table; wind keeps every byte.
QByteArray toDisplay(const QByteArray &line, TCodePage input);

// A code page 1251 line to a matrix printer's code table: dos writes the letters
// 192..255 at 128..191; koi8 writes them through the KOI8 table (Ъ, Ы, ъ, ы at
// 248, 249, 216, 217); wind keeps every byte.
QByteArray toOutput(const QByteArray &line, TCodePage output);

} // namespace PrinterCodeTables
