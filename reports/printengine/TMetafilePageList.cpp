/*
 * Owns its pages one by one on the heap, so a page pointer stays valid while the list grows, until
 * it is cleared.
 */
#include "TMetafilePageList.h"

TMetafile *TMetafilePageList::Pages(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_pages[std::size_t(index)].get();
}

void TMetafilePageList::Add(std::unique_ptr<TMetafile> page)
{
    if (page)
        m_pages.push_back(std::move(page));
}

TMetafile &TMetafilePageList::AddPage()
{
    m_pages.push_back(std::make_unique<TMetafile>());
    return *m_pages.back();
}
