#pragma once

#include <memory>
#include <vector>

#include "TMetafile.h"

// The pages of an owner-drawn report in page order; the list owns them.
class TMetafilePageList
{
public:
    void Clear() { m_pages.clear(); }
    int Count() const { return int(m_pages.size()); }
    // Page i (from 0); nullptr past the last page.
    TMetafile *Pages(int index) const;
    void Add(std::unique_ptr<TMetafile> page);
    // Appends a new empty page and gives it to draw on.
    TMetafile &AddPage();

private:
    std::vector<std::unique_ptr<TMetafile>> m_pages;
};
