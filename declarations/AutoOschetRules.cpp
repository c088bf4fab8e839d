/*
 * Holds the rules of an entry grid and its choice list as free functions that keep no state and
 * touch no window. Moving between cells rests on the rule for which columns can be edited, and the
 * list functions narrow the items, take the code from one and place the panel.
 */
#include "AutoOschetRules.h"

#include "TParagraph.h"

bool IsAutoOschetCommandLine(const QStringList &Parameters)
{
    return Parameters.size() == 1 && Parameters.front() == QLatin1String("debug");
}

QList<TMvkPaymentKind> MvkPaymentKinds()
{
    QList<TMvkPaymentKind> kinds;
    const QList<TParagraph> &lines = ParagraphTable();
    for (int i = 0; i < lines.size(); ++i) {
        const QString code = ParagraphTitle(lines[i].Paragraph);
        // Lines without a title are skipped, but the index kept is that of the full table, so it
        // can still be used to look up the line there.
        if (!code.isEmpty())
            kinds.append({code, i});
    }
    return kinds;
}

bool KontColumnEditable(int Column, int DebitNivo, int CreditNivo)
{
    if (Column == KontColumn::Debit || Column == KontColumn::Credit || Column == KontColumn::Suma)
        return true;
    if (Column > KontColumn::Debit && Column < KontColumn::Credit)
        return DebitNivo > Column - 1 - KontColumn::Debit;
    if (Column > KontColumn::Credit && Column < KontColumn::Suma)
        return CreditNivo > Column - 1 - KontColumn::Credit;
    return false;
}

QPoint NextKontCell(int Row, int Column, int DebitNivo, int CreditNivo)
{
    if (Column >= KontColumn::Suma)
        return {KontColumn::Debit, Row + 1};
    int next = Column + 1;
    // The search ends at Suma at the latest, which is editable at every level. The point holds the
    // column as x and the row as y.
    while (!KontColumnEditable(next, DebitNivo, CreditNivo))
        ++next;
    return {next, Row};
}

bool IsEnterKey(int Key)
{
    return Key == Qt::Key_Return || Key == Qt::Key_Enter;
}

bool IsChoiceListKey(int Key)
{
    return IsEnterKey(Key) || Key == Qt::Key_PageUp || Key == Qt::Key_PageDown || Key == Qt::Key_Up ||
           Key == Qt::Key_Down;
}

QString ChoiceCode(const QString &Item)
{
    // "12-Rent" gives "12"; an item without a dash is returned whole, trimmed.
    return Item.section(QLatin1Char('-'), 0, 0).trimmed();
}

QStringList FilterChoices(const QStringList &Items, const QString &Typed)
{
    const QString prefix = Typed.trimmed();
    if (prefix.isEmpty())
        return Items;
    QStringList chosen;
    // The comparison respects case and looks only at the start of the item.
    for (const QString &item : Items)
        if (item.startsWith(prefix))
            chosen.append(item);
    return chosen;
}

QPoint ChoicePanelPos(const QRect &Cell, const QSize &Panel, const QSize &Window, int RowHeight, int ColumnWidth)
{
    QPoint pos(Cell.left(), Cell.bottom() + 1);
    // With a cell bottom of 279, a panel height of 100, a window height of 300 and rows of 20, y
    // is 280 and the panel would end at 380, so it moves to 160 and ends just above the cell.
    if (pos.y() + Panel.height() > Window.height())
        pos.setY(pos.y() - Panel.height() - RowHeight);
    if (pos.x() + Panel.width() > Window.width())
        pos.setX(pos.x() - (Panel.width() - ColumnWidth));
    return pos;
}
