/*
 * HasKey and Value share one linear search, so they agree on which item counts.
 */
#include "TFileWithAttrs.h"

namespace {

qsizetype findKey(const QStringList &attributes, const QString &key)
{
    for (qsizetype i = 0; i < attributes.size(); ++i) {
        const QString &item = attributes[i];
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? item : item.left(eq);
        if (name.trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

bool TFileWithAttrs::HasKey(const QString &key) const
{
    return findKey(m_attributes, key) >= 0;
}

QString TFileWithAttrs::Value(const QString &key) const
{
    const qsizetype i = findKey(m_attributes, key);
    if (i < 0)
        return QString();
    const QString &item = m_attributes[i];
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    // Only the first "=" separates, so "a=b=c" has the value "b=c". A bare item such as "readme"
    // has an empty value, and HasKey is what tells it from a missing key.
    return eq < 0 ? QString() : item.mid(eq + 1).trimmed();
}
