#pragma once

#include <QByteArray>

class TClassifierTree;

// The classifier file (".dat"): a header (magic "QDCL", format version, kind, node
// count, the source line of the data, a line saying what the converter derived),
// then the nodes in pre-order, each with its child count and its node record.
// Integers are little-endian; texts are code page 1251; names and codes are short
// strings (a length byte and up to 255 bytes). Reading checks the whole file and
// raises EClassifierError on any fault; writing raises it for a text that the
// format cannot hold.
namespace ClassifierFile {

constexpr quint32 FormatVersion = 1;

QByteArray write(const TClassifierTree &Tree);
TClassifierTree read(const QByteArray &Bytes);

} // namespace ClassifierFile
