#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

// A bag of named values for reports and the payroll engine: a report fills it with
// the fields of a record and some computed values, and its template or code reads
// them back by name. Names are compared without regard to letter case (they are
// kept in small letters, QString::toLower, which handles Cyrillic). Each name holds
// one value (its "box"); the value keeps the type it was stored with.
//
// The Get operations convert the stored value and raise EQdException when the name
// is missing ("'<name>' липсва") or the value cannot be converted (null, or text
// that is no number).
class TQdVariantHash
{
public:
    // HashSize: the number of names expected (the hash's initial capacity).
    explicit TQdVariantHash(int HashSize = 64);

    // The boxes are always held by value, so there is nothing to free by hand; the
    // flag is kept for the callers that set it.
    void SetOwnsBoxes(bool Owns) { m_ownsBoxes = Owns; }
    bool OwnsBoxes() const { return m_ownsBoxes; }

    // True and the name's box when the name is present; false (Box left nullptr)
    // otherwise. The box stays valid until the bag is changed.
    bool FindBox(const QString &Name, QVariant *&Box);
    bool FindBox(const QString &Name, const QVariant *&Box) const;
    // Adds an empty box under the name (replacing one that is present) and returns it.
    QVariant &AddBox(const QString &Name);
    // The name's box, added empty when missing.
    QVariant &FindOrAddBox(const QString &Name);
    // Stores a copy of the value under the name.
    void SetBox(const QString &Name, const QVariant &Value);

    void SetInteger(const QString &Name, qint32 Value);
    void SetFloat(const QString &Name, double Value);
    void SetDate(const QString &Name, const QDate &Value);
    void SetString(const QString &Name, const QString &Value);

    // A whole number; reals and numeric texts are rounded to the nearest integer,
    // half away from zero.
    qint32 GetInteger(const QString &Name) const;
    // A number; a date gives its day number counted from 30.12.1899.
    double GetFloat(const QString &Name) const;
    // A date value, or a number (or numeric text) taken as a day number counted from
    // 30.12.1899; the fraction of a day is dropped.
    QDate GetDate(const QString &Name) const;

    bool Contains(const QString &Name) const;
    int Count() const { return static_cast<int>(m_values.size()); }
    void Clear() { m_values.clear(); }

private:
    const QVariant &valueOf(const QString &Name) const;

    QHash<QString, QVariant> m_values;
    bool m_ownsBoxes = true;
};
