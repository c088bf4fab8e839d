#pragma once

#include <climits>
#include <initializer_list>
#include <optional>
#include <vector>

#include <QString>

#include "EQdException.h"

// A statutory table keyed by year: ranges of years, each with its value, and the
// value of the years that no range names ("other years"). Adding a year is adding
// a range; the lookups stay as they are.
//
// A year that no range names and that has no "other years" value is data the
// table does not have: the lookup raises EQdException
// "Няма данни за <what> за <year> г.", never a made-up value.
template <typename T>
class TYearTable
{
public:
    // The open ends of a range: "up to <year>" starts at EarlierYears, "<year> and
    // later" ends at LaterYears.
    static constexpr int EarlierYears = INT_MIN;
    static constexpr int LaterYears = INT_MAX;

    struct Entry
    {
        int First; // inclusive
        int Last;  // inclusive
        T Value;
    };

    // What is the genitive text of the error ("минималните осигурителни доходи").
    TYearTable(QString What, std::initializer_list<Entry> Entries,
               std::optional<T> OtherYears = std::nullopt)
        : m_what(std::move(What)), m_entries(Entries), m_otherYears(std::move(OtherYears))
    {
    }

    // The value of the year; the first range naming it wins.
    const T &operator()(int Year) const
    {
        for (const Entry &e : m_entries) {
            if (Year >= e.First && Year <= e.Last)
                return e.Value;
        }
        if (m_otherYears)
            return *m_otherYears;
        throw EQdException(QStringLiteral("Няма данни за %1 за %2 г.").arg(m_what).arg(Year));
    }

private:
    QString m_what;
    std::vector<Entry> m_entries;
    std::optional<T> m_otherYears;
};
