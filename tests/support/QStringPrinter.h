#pragma once

#include <ostream>

#include <QString>

// Shows a QString as text in the test messages. Every test source sees this one
// definition: the test support library puts it in front of each of them.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
