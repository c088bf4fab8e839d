/*
 * Holds the bounds check and storage behind the list of children: GetItem refuses an index outside
 * the list before reading the vector.
 */
#include "TDecaInfoColl.h"

#include "EQdException.h"

namespace {

void checkIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw EAssertionFailed(QStringLiteral("TDecaInfoColl: няма дете с индекс %1 (%2 деца)")
                                   .arg(index)
                                   .arg(count));
}

} // namespace

const TDecaInfoCollItem &TDecaInfoColl::GetItem(int Index) const
{
    checkIndex(Index, Count());
    return m_items[static_cast<size_t>(Index)];
}

TDecaInfoCollItem &TDecaInfoColl::GetItem(int Index)
{
    checkIndex(Index, Count());
    return m_items[static_cast<size_t>(Index)];
}

// The returned reference holds only until the next Add, since the vector may move its items when
// it grows.
TDecaInfoCollItem &TDecaInfoColl::Add(const TDecaInfoCollItem &Item)
{
    m_items.push_back(Item);
    return m_items.back();
}
