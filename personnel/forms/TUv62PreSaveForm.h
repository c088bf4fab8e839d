#pragma once

#include <optional>

#include <QDialog>

#include "DataSet.h"
#include "TEasyCopy.h"
#include "TUv62PridPismInfo.h"

class IDeclFolderChooser;
class QListWidget;
class QPushButton;

// "Дискета с уведомления по чл. 62, ал. 4 от КТ ": the notifications of the payroll
// row's month (and every one not sent yet) with a tick each; "Запис на дискета"
// writes the ticked ones into the notification file, copies it and marks them sent.
class TUv62PreSaveForm : public QDialog
{
    Q_OBJECT
public:
    // Chooser: where the copy goes (none: the program's folder chooser); FreeSpace:
    // the free space of the target's folder.
    TUv62PreSaveForm(const DataSet &Row, IDeclFolderChooser *Chooser = nullptr,
                     TEasyCopy::FreeSpaceQuery FreeSpace = TEasyCopy::FreeSpaceOf, QWidget *parent = nullptr);
    ~TUv62PreSaveForm() override;

    // Shows the dialog for the payroll row's month; the counts of the file written,
    // none when the dialog was closed without one.
    static std::optional<TUv62PridPismInfo> Execute(const DataSet &Row, QWidget *parent = nullptr);

    // Lists the notifications of the month's window, ticking those not sent.
    void FillList();

    QListWidget *List() const { return lst_Uv62; }
    QPushButton *WriteButton() const { return btn_Write; }
    QPushButton *CancelButton() const { return btn_Cancel; }
    const TUv62PridPismInfo &Counts() const { return m_counts; }

private:
    void writeClick();

    DataSet m_uv62;
    QDate m_month;
    IDeclFolderChooser *m_chooser;
    TEasyCopy::FreeSpaceQuery m_freeSpace;
    TUv62PridPismInfo m_counts;
    QListWidget *lst_Uv62 = nullptr;
    QPushButton *btn_Write = nullptr;
    QPushButton *btn_Cancel = nullptr;
};
