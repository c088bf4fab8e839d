#pragma once

#include <QDialog>

#include "DataSet.h"
#include "FolderDb.h"
#include "TFieldBinder.h"

class QComboBox;
class QLineEdit;
class TQdDateEdit;

// "Свойства на документа": the dolmDocs3 row of a stored document. "Запис" stores
// the changes and closes with OK; closing otherwise discards them.
class TDolmDocPropertiesForm : public QDialog
{
    Q_OBJECT
public:
    TDolmDocPropertiesForm(const FolderDb &Db, int DocId, QWidget *Parent = nullptr);

    // True when saved.
    static bool Execute(int DocId, QWidget *Parent = nullptr);
    static bool Execute(const FolderDb &Db, int DocId, QWidget *Parent = nullptr);

    void done(int Result) override;

    QLineEdit *TitleEdit() const { return edt_Title; }
    QLineEdit *FilenameEdit() const { return edt_Filename; }
    TQdDateEdit *DateEdit() const { return edt_DocDate; }
    QLineEdit *NomerEdit() const { return edt_DocNomer; }
    QLineEdit *EgnEdit() const { return edt_EGN; }
    QLineEdit *ImeEdit() const { return edt_SlujIme; }
    QComboBox *TypeBox() const { return cmb_DocType; }

private:
    DataSet m_row;
    TFieldBinder m_binder;
    QLineEdit *edt_Title = nullptr;
    QLineEdit *edt_Filename = nullptr;
    TQdDateEdit *edt_DocDate = nullptr;
    QLineEdit *edt_DocNomer = nullptr;
    QLineEdit *edt_EGN = nullptr;
    QLineEdit *edt_SlujIme = nullptr;
    QComboBox *cmb_DocType = nullptr;
};
