#pragma once

#include <QHash>
#include <QString>

// The place of the field first named so without regard to letter case, found by the
// name as spelled or, failing that, trimmed and in lower case (internal to core/db).
class FieldNameIndex
{
public:
    // Adds the next field; a name already there keeps its first place.
    void add(const QString &spelled, int place)
    {
        const QString lower = spelled.toLower();
        const int first = m_byLowerName.value(lower, place);
        if (first == place)
            m_byLowerName.insert(lower, place);
        if (!m_bySpelling.contains(spelled))
            m_bySpelling.insert(spelled, first);
    }
    // -1 when no field has the name.
    int find(const QString &name) const
    {
        const auto found = m_bySpelling.constFind(name);
        if (found != m_bySpelling.constEnd())
            return *found;
        return m_byLowerName.value(name.trimmed().toLower(), -1);
    }
    bool isEmpty() const { return m_byLowerName.isEmpty(); }
    void clear()
    {
        m_bySpelling.clear();
        m_byLowerName.clear();
    }

private:
    QHash<QString, int> m_bySpelling;
    QHash<QString, int> m_byLowerName;
};
