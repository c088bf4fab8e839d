#pragma once

#include <initializer_list>

#include "TKontSchemeStore.h"

// A line of an accounting scheme from its values in the columns' order; the values
// not given stay empty.
inline TKontRow kontRow(std::initializer_list<const char *> values)
{
    TKontRow row;
    int i = 0;
    for (const char *value : values)
        row[i++] = QString::fromUtf8(value);
    return row;
}
