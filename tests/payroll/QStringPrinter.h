#pragma once

#include <ostream>

#include <QString>

// Shows a QString as text in the test messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
