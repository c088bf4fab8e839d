#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "FolderDb.h"
#include "TDiskRecord.h"

// A record the generation could not store: whose it is and why.
struct TDekl1Failure {
    QString Ime;
    QString EGN;
    QString Reason;
    bool Duplicate = false; // a record of the same key was stored already
};

// The warning that lists the records a generation could not store; it starts with
// "Има ЕГН-та, които се дублират" when a duplicate key is among them. Empty for none.
QString Dekl1FailuresText(const std::vector<TDekl1Failure> &failures);

// Hands one record of the generation to the store.
using TDekl1Sink = std::function<void(const TDiskRecord &)>;

// The month's records of dolmDisk as a generation replaces them.
class TDekl1Store
{
public:
    TDekl1Store(const FolderDb &db, int Year, int Month);

    // The records the month holds now.
    int ExistingCount() const;
    // True when a generation that would build `expected` records keeps the month's
    // `existing` ones: the month has records, their number is the same and the
    // generation is not forced.
    static bool KeepsExisting(int existing, int expected, bool Force);

    // Replaces the month's records by the ones `build` hands to its sink, in one
    // transaction: the month's records are deleted, then each record is posted through
    // a live query of the month's rows (so the dataset's required-field rule applies)
    // with F1, F2 of the month and Vid the number of its storing attempt (1, 2, 3 …).
    // A record that fails to store is collected in Failures() and the others go on.
    // An error raised by `build`, or no record stored (the error "Фирмата не дължи
    // никакви осигуровки"), rolls the whole replacement back: the month keeps its
    // previous records.
    void Replace(const std::function<void(const TDekl1Sink &)> &build);

    const std::vector<TDekl1Failure> &Failures() const { return m_failures; }
    int StoredCount() const { return m_stored; }

private:
    FolderDb m_db;
    int m_year;
    int m_month;
    std::vector<TDekl1Failure> m_failures;
    int m_stored = 0;
};

// Replaces the record being inserted for an owner who owes only income tax: a record
// of insured kind 90 with the identification of the given one (Ime, F4 to F11, F13,
// F14, F15), F1, F2 of the month, F3 the firm's BULSTAT, F47 90, F90 the income
// subject to tax, F95_2 the tax, F94 0 and F95 "NRAD12008" whatever the year; every
// other field empty. It is handed to the sink.
void AddTaxOnlyRecord(int Year, int Month, const TDiskRecord &Inserted, const QString &FirmaBulstat,
                      double OblZaDOD, double DOD, const TDekl1Sink &store);
