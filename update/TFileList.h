#pragma once

#include <vector>

#include <QString>

#include "TFileWithAttrs.h"

// The file list of the update service, or the outdated part of it.
class TFileList
{
public:
    // Parses one answer line: the name before the first "[" (trimmed), and the
    // attribute part after it without the line's last character, lower-cased and
    // split at ";". A line without "[" is a name alone. Returns the new index.
    int AddFromLine(const QString &line);

    const TFileWithAttrs &Item(int index) const { return m_items.at(std::size_t(index)); }
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }

private:
    std::vector<TFileWithAttrs> m_items;
};
