#pragma once

#include <QStringList>

class FolderDb;
class IPrintPreview;

// The payroll sheet of civil contracts of a month: one line per contract month with
// its sums, the contributions and the tax, and the column totals, 163 columns wide.
struct TVedomGDSheet {
    // Repeated on every page.
    QStringList Header;
    // The rows, the dashes, the totals and an empty line.
    QStringList Body;
    QStringList Footer;
};

// The sheet of the month's contract months, joined to their contract by year and
// number, of the contracts whose period touches the month; Otdel > 0 keeps the
// contracts of that department only. Rows in contract year and number order.
TVedomGDSheet BuildVedomGD(const FolderDb &Db, int Godina, int Mesec, int Otdel);

// Writes the sheet into a new temporary file and shows it in the preview, titled
// "Ведомост на гражданските договори".
void PrintVedomGD(const FolderDb &Db, IPrintPreview &Preview, int Godina, int Mesec, int Otdel);
