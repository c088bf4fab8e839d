#pragma once

#include "Dekl6Record.h"

// Records of declaration 6 for the tests of the file, the checks and the printouts.

// A block with its period, kind of payment and amounts of items 10 to 17.
inline TDekl6Block Dekl6Block(int Month, int Year, const QString &Date, int Correction, int Kind,
                              std::array<double, 8> Amounts)
{
    TDekl6Block block;
    block.Month = Month;
    block.Year = Year;
    block.Date = Date;
    block.Correction = Correction;
    block.Kind = Kind;
    block.Amounts = Amounts;
    return block;
}

// A monthly record of March 2007: block 1 paid with zero, rounding and negative
// amounts and a date with single digits, block 2 without employment relationship
// with a date in "/", block 3 a correction whose date is no date, block 4 empty.
inline TDekl6Record MonthlyDekl6Record()
{
    TDekl6Record record;
    record.GodinaMesec = QDate(2007, 3, 1);
    record.F1 = QStringLiteral("121212120");
    record.F2 = QStringLiteral("ФИРМА ЕООД - София");
    record.F3 = 1;
    record.F4 = QStringLiteral(" office@firma.bg ");
    record.F5 = QStringLiteral("02 123456");
    record.F6 = QString();
    record.Blocks[0] = Dekl6Block(3, 2007, QStringLiteral("5.3.2007"), 0, 3,
                                  {1234.5, 0, 45.674, 0.004, 210.125, -3, 0, 333.333});
    record.Blocks[1] = Dekl6Block(3, 2007, QStringLiteral("15/04/2007"), 0, 4,
                                  {100, 0, 12.01, 0, 60, 0, 0, 0});
    record.Blocks[2] = Dekl6Block(2, 2007, QStringLiteral("вчера"), 1, 2, {1, 2, 3, 4, 5, 6, 0, 0});
    return record;
}

// The annual record of an owner for 2008.
inline TDekl6Record AnnualDekl6Record()
{
    TDekl6Record record;
    record.GodinaMesec = QDate(2008, 12, 2);
    record.F1 = QStringLiteral("7501011232");
    record.F2 = QStringLiteral("Иван Петров Иванов");
    record.Blocks[0] = Dekl6Block(13, 2008, QString(), 0, 3, {2400, 0, 0, 0, 960.5, 0, 1250.75, 0});
    return record;
}
