#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include "TGDMonths.h"

class DataSet;
class FolderDb;
class TDolmOperator;

// Civil contracts (dolmGD) with their month rows (dolmGDMesec), which belong to a
// contract by its year and number.

// The highest number of the year plus 1; 1 for a year without contracts.
int NextGDNomer(const FolderDb &Db, int Year);
bool GDNomerExists(const FolderDb &Db, int Number, int Year);
// "Вече има договор с номер <number> през тази година. Моля въведете друг номер."
QString GDNomerExistsText(int Number);

// Opens the contracts whose period overlaps the month as a live query, in number
// order.
void OpenGDList(DataSet &List, const FolderDb &Db, int Year, int Month);
// Computes the contract's months and totals (CalcGDMonths) before every post of the
// list's rows. Register once per dataset.
void RegisterGDCalculation(DataSet &List, TDolmOperator &Operator);

// The first fault of a contract being saved: the warning and the field to focus
// ("Nomer", "Data", "DataKrai", "Miasto", "Proc_Priznati", "Predmet"), or the month
// rows' fault.
struct TGDFault {
    QString Message;
    QString Field;
    std::optional<TGDMonthFault> Month;
};

// The checks of "Запис", in order. Year is the editor's year, for the number of a new
// contract; Disabled is the performer's disability.
std::optional<TGDFault> ValidateGD(const DataSet &Contract, bool IsNew, int Year, const TGDMonths &Months,
                                   bool Disabled);

// Saves the contract being edited in the list with its month rows, all in one
// transaction: the month rows replace those stored under the previous year and number
// (OldGodina, OldNomer; for a new contract its own), the row takes the months' totals
// of sums and taxable parts and is posted through the list (its calculation runs
// then). A number that the signing year already has is refused with the
// duplicate-number warning and nothing is written. Any failure rolls all of it back
// and leaves the row in edit; false then.
bool SaveGD(DataSet &List, const TGDMonths &Months, int OldGodina, int OldNomer);

// Deletes the list's current contract and its month rows in one transaction.
void DeleteGD(DataSet &List);
