#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "FolderDb.h"
#include "TDekl1ContractBuilder.h"

#include "TDiskRecord.h"
#include "TSaveOptions.h"

// A declaration-1 record whose every field holds a value that shows where it is
// written: an integer field its number (F12 = 12), a float its number plus a quarter
// (F36 = 36.25), a text "T" and its number; the key fields as given.
inline TDiskRecord FullDiskRecord(int Vid, int Year, int Month, const QString &Egn)
{
    TDiskRecord record;
    const std::vector<TFieldDecl> &fields = TDiskRecord::Fields();
    for (int i = 0; i < int(fields.size()); ++i) {
        const QString &name = fields[i].name;
        bool isNumber = false;
        const int number = name.mid(1).toInt(&isNumber);
        if (!name.startsWith(QLatin1Char('F')) || !isNumber)
            continue;
        switch (fields[i].kind) {
        case TFieldKind::Alpha:
            record.setAt(i, QStringLiteral("T%1").arg(number));
            break;
        case TFieldKind::Number:
            record.setAt(i, number + 0.25);
            break;
        default:
            record.setAt(i, number);
            break;
        }
    }
    record.set(QStringLiteral("Vid"), Vid);
    record.set(QStringLiteral("F1"), Month);
    record.set(QStringLiteral("F2"), Year);
    record.set(QStringLiteral("F3"), QStringLiteral("121212120"));
    record.set(QStringLiteral("F4"), Egn);
    record.set(QStringLiteral("F6"), QStringLiteral("ИВАНОВ"));
    record.set(QStringLiteral("F7"), QStringLiteral("ИП"));
    record.set(QStringLiteral("F24"), QStringLiteral("12200"));
    record.set(QStringLiteral("F94"), 0);
    record.set(QStringLiteral("F94_2"), 3);
    record.set(QStringLiteral("F95_2"), 41.5);
    record.set(QStringLiteral("Ime"), QStringLiteral("Иван Петров Иванов"));
    return record;
}

// Options choosing every record given.
inline TSaveOptions ChooseAll(const std::vector<TDiskRecord> &records, bool corrective = false)
{
    TSaveOptions options;
    options.Accepted = true;
    options.Corrective = corrective;
    for (const TDiskRecord &record : records)
        options.Records.push_back(record.key());
    return options;
}

// Stores the record into dolmDisk as it stands, every field bound.
inline void StoreDiskRecord(const FolderDb &db, const TDiskRecord &record)
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    const std::vector<TFieldDecl> &fields = TDiskRecord::Fields();
    for (int i = 0; i < int(fields.size()); ++i) {
        columns << FolderDb::quoted(fields[i].name);
        marks << QStringLiteral("?");
        values << record.at(i);
    }
    db.exec(QStringLiteral("insert into dolmDisk (%1) values (%2)")
                .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values);
}

// April 2009: Monday to Friday work, 22 days (the 1st is a Wednesday).
inline TDekl1Month April2009(int Year = 2009)
{
    TDekl1Month month;
    month.Year = Year;
    month.Month = 4;
    for (int day = 1; day <= 30; ++day) {
        if (QDate(2009, 4, day).dayOfWeek() <= 5)
            SetDayBit(month.WorkDays, day, true);
    }
    month.MonthDays = CountDayBits(month.WorkDays);
    month.FirmaBulstat = QStringLiteral("121212120");
    // A rate that shows its code: the kind, then 1 in the tenths for the employer's
    // share, in the hundredths for the insured's and in the thousandths when born
    // before 1960.
    month.Rate = [](TRateCode code) {
        return TRate::fromThousandthsOfPercent(RateCode::kindOf(code) * 1000
                                               + ((code & RateCode::Employer) ? 100 : 0)
                                               + ((code & RateCode::Employee) ? 10 : 0)
                                               + ((code & RateCode::BornBefore1960) ? 1 : 0));
    };
    return month;
}

