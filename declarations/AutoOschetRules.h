#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// The rules of the accounting-link setup that need no window.

// The accounting setup is offered only when the program's command line has exactly
// one parameter and it is "debug" in lower case. Parameters: the command line
// without the program's name.
bool IsAutoOschetCommandLine(const QStringList &Parameters);

// An item of the payment-kind list: the kind's code and the index of the obligation
// line (ParagraphTable) that yields it.
struct TMvkPaymentKind
{
    QString Code;
    int Line = 0;
};

// For each obligation line in order, the payment-kind code of its obligation code
// (ParagraphTitle); lines without one are left out, so a code may stand several times.
QList<TMvkPaymentKind> MvkPaymentKinds();

// The scheme grid's columns: 0 "Дт", 1-3 its analytics, 4 "Кт", 5-7 its analytics,
// 8 "Сума".
namespace KontColumn {
constexpr int Debit = 0;
constexpr int Credit = 4;
constexpr int Suma = 8;
constexpr int Count = 9;
} // namespace KontColumn

// Whether a column of a row may be typed in: the accounts and the amount always, an
// analytics level when the row's account uses it (DebitNivo and CreditNivo: the
// accounts' levels in the chart, 0 when the account is not in it or no chart is read).
bool KontColumnEditable(int Column, int DebitNivo, int CreditNivo);

// The cell that moving on from (Row, Column) reaches: from the amount the first
// column of the next row, else the next editable column to the right.
QPoint NextKontCell(int Row, int Column, int DebitNivo, int CreditNivo);

// Enter or Return.
bool IsEnterKey(int Key);
// The keys that act on the choice list while it is shown: Enter, Page Up, Page Down,
// Up and Down.
bool IsChoiceListKey(int Key);

// The code of a choice-list item: its text before the first "-", trimmed.
QString ChoiceCode(const QString &Item);
// The items that begin with Typed; all of them when Typed is blank.
QStringList FilterChoices(const QStringList &Items, const QString &Typed);

// Where the choice panel's top left goes, in the window's coordinates: under the
// cell; above it (up by the panel's height and one row) when it would pass the
// window's bottom; shifted left by its width less one column when it would pass the
// window's right edge.
QPoint ChoicePanelPos(const QRect &Cell, const QSize &Panel, const QSize &Window, int RowHeight, int ColumnWidth);
