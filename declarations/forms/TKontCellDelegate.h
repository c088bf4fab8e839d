#pragma once

#include <QStyledItemDelegate>

class TAutoOschetForm;

// The editor of the accounting scheme's cells: at most MaxLength characters, its
// typing reaches the form, and Enter and the choice list's keys go to the form's
// handling of the grid's keys before the editor's own. With the choice panel shown,
// Enter drops what was typed (the choice replaces it); else Enter keeps it.
class TKontCellDelegate : public QStyledItemDelegate
{
public:
    TKontCellDelegate(TAutoOschetForm *form, int MaxLength);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    TAutoOschetForm *m_form;
    int m_maxLength;
};
