#pragma once

#include <array>
#include <vector>

#include <QDate>
#include <QString>
#include <QVariantMap>

class FolderDb;

// The working record of declaration 6 (dolmDisk6): the insurer and four blocks of
// amounts, one per period and kind of payment.

// One block: F7 .. F19 for the first, 13 fields further for each next one.
struct TDekl6Block {
    int Month = 0;      // 13 in the annual record
    int Year = 0;
    QString Date;       // item 18, the date of payment or accrual as typed ("dd.mm.yyyy")
    int Correction = 0; // 0 regular, 1 correction
    int Kind = 0;       // 1 advance, 2 accrued, 3 paid, 4 without employment relationship; 0 none
    std::array<double, 8> Amounts{}; // items 10 to 17 as stored

    // Counted by the checks: the month or the year above 0.
    bool Counts() const { return Month > 0 || Year > 0; }
    // Printed: the month and the year both 1 or more.
    bool Printed() const { return Month >= 1 && Year >= 1; }
    // Written into the file: not both the month and the year 0 or less.
    bool Written() const { return Month > 0 || Year > 0; }
};

struct TDekl6Record {
    int ID = 0; // 0 until stored
    QDate GodinaMesec;
    QString F1; // the insurer's code: BULSTAT, or the owner's EGN in the annual record
    QString F2; // the insurer's name
    int F3 = 0; // member of an insurance fund
    QString F4; // e-mail
    QString F5; // telephone
    QString F6; // mobile telephone
    std::array<TDekl6Block, 4> Blocks;
    QString F59;

    // The record's fields by name, as the table holds them (ID left out when 0).
    QVariantMap toFields() const;
    static TDekl6Record fromFields(const QVariantMap &fields);
};

// The number of the block items in the file and on the forms: items 10 to 17 are
// the amounts, 18 the date.
constexpr int Dekl6FirstAmountItem = 10;

// The table's name of a block's field: Block 0 to 3, Position 0 (month) to 12 (item 17).
QString Dekl6FieldName(int Block, int Position);
// The field of an amount item (10 to 17) of a block (0 to 3).
inline QString Dekl6AmountField(int Block, int Item) { return Dekl6FieldName(Block, Item - 5); }

// Every record of dolmDisk6 in table order (by ID, then month).
std::vector<TDekl6Record> ReadDekl6Records(const FolderDb &db);

// Stores the record over the first record of dolmDisk6, or inserts it into an empty
// table; the other records stay. Returns the stored record's ID.
int StoreDekl6Record(const FolderDb &db, const TDekl6Record &record);

// A block's date text as "dd/mm/yyyy" (SplitDekl6Date); empty when it does not split
// into three parts.
QString Dekl6SlashDate(const QString &Text);
