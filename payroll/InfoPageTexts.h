#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "Currency.h"

class DataSet;
class FolderDb;
struct TUv62Info;

// The rich texts of the information bar's pages about the current payroll row, as
// HTML for a read-only text browser: the default sans font at the point sizes of
// the pages, every value read from the data HTML-escaped. The sheet is read on its
// current row, its fields by name.

// A day count of the payroll row shown on the general page: a caption and the
// name of its payroll field.
struct TDayCountLine {
    QString Caption;
    QString Field;
};

// A supplementary payment of the row: its name, hours and amount.
struct TSupplementLine {
    QString Name;
    double Hours = 0;
    Currency Amount;
};

// The first text of the general page for the row shown in the month of MonthDate,
// one line each:
// - "* Не е въведена информиция за уведомление по чл. 62, ал. 4 от КТ" (bold blue)
//   when the row has no notification (Uv62 0);
// - "* ЕГН <EGN> най-вероятно е грешно" (bold red) for a person who is no foreigner
//   with an EGN that fails IsValidEGN;
// - "Първи работен ден на <d>-<ending> число от месеца" (red) when BegDate lies in
//   the month, and "Последен работен ден на ..." for EndDate;
// - the bold labels "Трите имена", "ЛНЧ" (EGN / birth date "dd.mm.yyyy г.", for a
//   foreigner) or "ЕГН", "Договорена заплата", "Код по НКИД 2003",
//   "Квалификационна група", "Осигурителен праг", each followed by ": " and its
//   value (amounts with two decimals);
// - "Трудов стаж: <y> годин(а|и), <m> месец(|а), <d> (ден|дни)" when any of the
//   current service figures is not 0 (whole days).
// Empty when the sheet has no current row.
QString GeneralInfoHtml(const DataSet &Sheet, const QDate &MonthDate);

// The second text of the general page: one line per day count whose value, as a
// whole number, is above 0 ("<caption>: <days>", the caption bold), in the given
// order; then one line per supplementary payment: "<name>: <hours> часа - <amount>
// лв." (the name bold, the amount with two decimals). Empty when the sheet has no
// current row.
QString DayCountsHtml(const DataSet &Sheet, const QList<TDayCountLine> &DayCounts,
                      const QList<TSupplementLine> &Supplements);

// The notification page: for a row without a notification (Uv62 0) the text "Не е
// зададено уведомление!" in bold red at 20 points; otherwise the notification of
// Uv62 read from Db (ReadUv62Info), one "<label>: <value>" line each: the document
// type, the contract's ground, number, date, wage, term (when set), the
// occupation's code (with "-" before its fifth character), the occupation, the
// activity's code and name and the end date (when set).
QString UvedInfoHtml(const FolderDb &Db, const DataSet &Sheet);
// The notification's lines as the notification page lists them, the activity's code
// under the caption given.
QString Uv62InfoHtml(const TUv62Info &Info, const QString &NkidCaption);
// A plain text in the pages' font.
QString PlainInfoHtml(const QString &Text);
