#pragma once

#include <QList>
#include <QString>

class QComboBox;
class QHBoxLayout;
class QWidget;

// The departments offered by a report dialog's "За отдел:" box: an empty first item
// (all departments), then the names of the data module's departments in key order.
class TOtdelChoices
{
public:
    // The row "За отдел:" with its box "cb_Otdeli", made for the dialog.
    static QHBoxLayout *NewRow(QWidget *Dialog, QComboBox *&Box);
    // Fills the box again from the department table, keeping the table's row.
    void Fill(QComboBox *Box);
    // The ID of the first department of the name in key order; 0 for the empty item
    // or a name no department has.
    int IdOf(const QString &Ime) const;

private:
    struct TItem {
        int ID = 0;
        QString Ime;
    };
    QList<TItem> m_items;
};
