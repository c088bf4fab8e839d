/*
 * Lets the user pick an activity from the list of one year. Choose sets the year box, loads the
 * rows and runs the dialog; picking another year reloads them through LoadYear. Each item carries
 * its number under s_numberRole, so preselection and result never parse the shown text.
 */
#include "TIzborIkonDeinost.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ActivityLists.h"
#include "DialogButtons.h"
#include "EQdException.h"
#include "QdControls.h"
#include "QdMessages.h"

namespace {

const int s_numberRole = Qt::UserRole;

} // namespace

TIzborIkonDeinost::TIzborIkonDeinost(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IzborIkonDeinost"));
    setWindowTitle(QStringLiteral("Избор на основна икономическа дейност"));

    cb_Godina = NewNamedControl<QComboBox>(this, "cb_Godina");
    for (const char *year : {"2004", "2005", "2006", "2007", "2009", "2011"})
        cb_Godina->addItem(QString::fromLatin1(year));
    lst_Deinosti = NewNamedControl<QListWidget>(this, "lst_Deinosti");
    lst_Deinosti->setSelectionMode(QAbstractItemView::SingleSelection);
    const DialogButtons buttons = NewDialogButtons(this);
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;

    // This signal comes only from the user's choice, not from setCurrentIndex, so Choose can set
    // the box without loading the list twice.
    connect(cb_Godina, &QComboBox::activated, this, [this] { LoadYear(cb_Godina->currentText().toInt()); });
    connect(lst_Deinosti, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *year = new QHBoxLayout;
    year->addWidget(new QLabel(QStringLiteral("Година:"), this));
    year->addWidget(cb_Godina);
    year->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(year);
    layout->addWidget(lst_Deinosti, 1);
    layout->addLayout(buttons.row);
    resize(820, 480);
}

int TIzborIkonDeinost::Choose(int Year, int Current)
{
    const int item = cb_Godina->findText(QString::number(Year));
    // For 2008, which has no item, the box shows the last one, "2011", while LoadYear is still
    // asked for 2008.
    cb_Godina->setCurrentIndex(item >= 0 ? item : cb_Godina->count() - 1);
    LoadYear(Year);
    // A number not found in the list leaves no row selected.
    if (Current > 0) {
        for (int row = 0; row < lst_Deinosti->count(); ++row) {
            if (lst_Deinosti->item(row)->data(s_numberRole).toInt() == Current) {
                lst_Deinosti->setCurrentRow(row);
                lst_Deinosti->scrollToItem(lst_Deinosti->item(row), QAbstractItemView::PositionAtCenter);
                break;
            }
        }
    }
    return exec() == QDialog::Accepted ? SelectedNumber() : -1;
}

void TIzborIkonDeinost::LoadYear(int Year)
{
    // Emptied before the load, so a refused year does not leave the previous year's rows under the
    // new one.
    lst_Deinosti->clear();
    TArrayOfIkonDeinost rows;
    try {
        rows = GetIkonDeinostTable(Year);
    } catch (const EQdException &e) {
        ShowWarning(e.message());
        return;
    }
    for (const TIkonDeinost &row : rows) {
        auto *item = new QListWidgetItem(QString::number(row.Number) + QStringLiteral(" - ") + row.Name);
        item->setData(s_numberRole, row.Number);
        item->setToolTip(item->text());
        lst_Deinosti->addItem(item);
    }
    // No row is preselected, so confirming without a choice gives -1 and not the first activity.
    lst_Deinosti->setCurrentRow(-1);
}

int TIzborIkonDeinost::SelectedNumber() const
{
    // The selection is read, not the current row, because a row can be current without being
    // selected.
    const QList<QListWidgetItem *> selected = lst_Deinosti->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(s_numberRole).toInt();
}
