#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

// Code page 1251, for the files and reports that are written in it. Every byte
// decodes to one character and encodes back to the same byte (the one unassigned
// byte, 0x98, maps to the control character of the same number); a character
// outside the code page encodes as "?".
namespace Cp1251 {

QString toUnicode(QByteArrayView bytes);
QByteArray fromUnicode(QStringView text);
// The character of a byte.
QChar charOf(unsigned char byte);
// The byte of a character; false (and "?") for a character outside the code page.
bool byteOf(QChar ch, unsigned char &byte);
// The byte of a character, "?" for a character outside the code page.
unsigned char byteOrQuestion(QChar ch);

} // namespace Cp1251
