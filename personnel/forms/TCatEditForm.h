#pragma once

#include <QDialog>
#include <QList>

#include "CategoryRules.h"

class DataSet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TFieldBinder;

// "Категории служители ": the employee categories other than the owners', each with
// its name, labour category and flags, edited in place in the data module's table
// tblCat. Created, shown modally and freed by the caller; rows are never deleted here.
class TCatEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCatEditForm(QWidget *parent = nullptr);
    ~TCatEditForm() override;

    // The category of the list's entry becomes current, after the current change was
    // finished; a refused name keeps the category being changed.
    void SelectEntry(int Row);
    void btn_NewClick();     // "Нова категория..."
    void btn_SaveClick();    // "Запис"
    void btn_CancelClick();  // "Отказ"
    // "Затвори" and every other way of closing: the current change is finished; a
    // refused one is discarded; the window closes in any case.
    void done(int result) override;

    // The IDs of the listed categories, in list order.
    QList<int> EntryIDs() const;

    QListWidget *lst_Cat = nullptr;
    QPushButton *btn_New = nullptr;
    QLineEdit *edt_ImeCat = nullptr;
    QComboBox *cb_CatTrud = nullptr;
    // The flag boxes in the order of CatFlagBoxes().
    QList<QCheckBox *> FlagBoxes;
    QPushButton *btn_Save = nullptr;
    QPushButton *btn_Cancel = nullptr;
    QPushButton *btn_Close = nullptr;

private:
    bool editing() const;
    // Stores a change with a given name; false (after the error, the focus on the
    // name) for a name of blanks or a refused post.
    bool finishChange();
    bool post();
    // Fills the list again and selects the entry of the current category.
    void rebuildList();
    void selectCurrentEntry();
    void startEdit();
    void flagBoxClicked(int Bit, bool Checked);
    void catTrudChosen(const QString &Text);
    void showRecord();

    DataSet &m_table;
    TFieldBinder *m_binder = nullptr;
    QList<TCatEntry> m_entries;
    bool m_listing = false;
    bool m_catTrudTyped = false;
};
