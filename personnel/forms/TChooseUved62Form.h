#pragma once

#include <QDialog>

#include "DataSet.h"
#include "TEnterUved62Form.h"
#include "TUv62PridPismInfo.h"
#include "Uv62List.h"

class DataSetModel;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;

// The list of art. 62 notifications of the person of a payroll row or of all
// persons, newest conclusion first: new, edit, delete, the notification file, the
// printout, the cover letter and the choice that links the row to a notification.
class TChooseUved62Form : public QDialog
{
    Q_OBJECT
public:
    TChooseUved62Form(DataSet &Row, Uv62ListFlags Flags, TUv62FormServices Services = TUv62FormServices::Real(),
                      QWidget *parent = nullptr);
    ~TChooseUved62Form() override;

    // Shows the list for the payroll row; true when the clerk left with the choice
    // button, which (unless uvNoLink) links the row to the current notification.
    static bool ShowUv62List(DataSet &Row, Uv62ListFlags Flags, QWidget *parent = nullptr);
    // The same window for a dataset with the columns EGN and IME positioned on the
    // person; the ID of the current notification when the clerk left with the choice
    // button (0 for an empty list), -1 otherwise.
    static int ChooseUv62(DataSet &Rows, Uv62ListFlags Flags, QWidget *parent = nullptr);

    // Reads the list again for the filter chosen.
    void ApplyFilter();
    // The ID of the current notification; 0 for an empty list.
    int CurrentID() const;

    DataSet &List() { return m_list; }
    QTableView *Grid() const { return grd_Uv62; }
    QGroupBox *FilterGroup() const { return grp_Filter; }
    QRadioButton *PersonButton() const { return rb_Person; }
    QRadioButton *AllButton() const { return rb_All; }
    QPushButton *NewButton() const { return btn_New; }
    QPushButton *EditButton() const { return btn_Edit; }
    QPushButton *DeleteButton() const { return btn_Delete; }
    QPushButton *FileButton() const { return btn_File; }
    QPushButton *PridPismButton() const { return btn_PridPism; }
    QPushButton *PrintButton() const { return btn_Print; }
    QPushButton *ChooseButton() const { return btn_Choose; }
    QPushButton *CancelButton() const { return btn_Cancel; }
    const TUv62PridPismInfo &Counts() const { return m_counts; }

private:
    QString rowText(const char *name) const;
    void reload(int ID);
    void updateButtons();
    void newClick();
    void editClick();
    void deleteClick();
    void fileClick();
    void pridPismClick();
    void printClick();
    void chooseClick();

    DataSet &m_row;
    Uv62ListFlags m_flags;
    TUv62FormServices m_services;
    DataSet m_list;
    DataSetModel *m_model = nullptr;
    TUv62PridPismInfo m_counts;
    bool m_filterHidden = false;
    QTableView *grd_Uv62 = nullptr;
    QGroupBox *grp_Filter = nullptr;
    QRadioButton *rb_Person = nullptr;
    QRadioButton *rb_All = nullptr;
    QPushButton *btn_New = nullptr;
    QPushButton *btn_Edit = nullptr;
    QPushButton *btn_Delete = nullptr;
    QPushButton *btn_File = nullptr;
    QPushButton *btn_PridPism = nullptr;
    QPushButton *btn_Print = nullptr;
    QPushButton *btn_Choose = nullptr;
    QPushButton *btn_Cancel = nullptr;
};
