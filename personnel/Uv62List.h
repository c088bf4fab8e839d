#pragma once

#include <QString>
#include <QVariantList>

class DataSet;
class FolderDb;

// The list of art. 62 notifications, apart from its window.

// How the list is opened: a set of these bits.
enum Uv62ListFlag : unsigned {
    uvViewOnly = 1,         // no "Отказ"; the choice button reads "Изход"
    uvNoLink = 2,           // the choice does not link the payroll row
    uvContractsOnly = 4,    // only types 0 and 1
    uvAgreementsOnly = 8,   // only type 2
    uvTerminationsOnly = 16, // only type 3
    uvHideFilter = 32,      // no filter by person
};
using Uv62ListFlags = unsigned;

// The query of the list and its caption.
struct TUv62ListFilter {
    QString Sql;
    QVariantList Params;
    QString Caption;
    // Only the person's notifications are listed; false hides the filter group.
    bool PersonOnly = false;
};

// The list for the flags and the person of the payroll row (EGN and Ime): only the
// person's notifications when PersonSelected and both are not empty, else all; the
// first type flag of contracts, agreements and terminations that is set; newest
// conclusion date first.
TUv62ListFilter Uv62ListFilter(Uv62ListFlags Flags, const QString &EGN, const QString &Ime, bool PersonSelected);

// The text of the person's filter item: "Само за " + EGN + " / " + name.
QString Uv62PersonFilterText(const QString &EGN, const QString &Ime);

// Adds the calculated columns of the list to a dataset over dolmUv62 rows: WholeName
// (the three names, at most 50 characters), TipDocStr (the type's short text and
// " № " with the contract number when there is one) and DogOsnovStr (the ground's
// name, at most 100 characters).
void AddUv62ListColumns(DataSet &List);

// Deletes the notification and unlinks every payroll row that points to it, of all
// months, in one transaction.
void DeleteUv62(const FolderDb &Db, int ID);
