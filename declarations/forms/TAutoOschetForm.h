#pragma once

#include <memory>
#include <optional>

#include <QDialog>

#include "AutoOschetRules.h"
#include "FolderDb.h"
#include "TKontSchemeStore.h"
#include "TMvkInfo.h"
#include "TMvkSettings.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

// "Настойка на автоматично осчетоводяване": per payment kind, the accounting scheme
// of debit and credit accounts with their analytics and the amount; the link to
// the accounting product (an export file or its database); the account variables.
// With the direct link the choice panel offers the accounts and nomenclature items
// of the product's database, which is read through TMvkInfo after a login whose
// password is kept for the window's life only. "Запис" stores the scheme shown; the
// [Mirvek] keys are written when the window closes.
class TAutoOschetForm : public QDialog
{
    Q_OBJECT
public:
    TAutoOschetForm(FolderDb Db, QString IniFileName, QWidget *parent = nullptr);
    ~TAutoOschetForm() override;

    void done(int result) override;

    QListWidget *VidPlList() const { return lb_VidPl; }
    QTableWidget *Grid() const { return m_grid; }
    QLabel *SchemeLabel() const { return lbl_KontShema; }
    QLabel *DataLabel() const { return lbl_Danni; }
    QFrame *ChoicePanel() const { return pan_Izbor; }
    QListWidget *ChoiceList() const { return lb_Izbor; }
    QToolButton *ChoiceCloseButton() const { return btn_IzborClose; }
    QRadioButton *ExportFileRadio() const { return rb_VhodMvk; }
    QRadioButton *DirectLinkRadio() const { return rb_Mirvek; }
    QPushButton *ChooseDataButton() const { return btn_ConfMvk; }
    QPushButton *SaveButton() const { return btn_Save; }
    QPushButton *AccountsButton() const { return btn_EditKontVar; }
    QPushButton *CloseButton() const { return btn_Close; }
    bool Connected() const { return m_connected; }
    bool Modified() const { return m_modified; }

    // Hands a key to the grid's handling (the open editor's or the grid's own);
    // true when it was consumed. Used by the grid, its editor and the tests.
    bool GridKey(int Key);
    // The text typed into the current cell so far.
    void CellTyped(const QString &Text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    void fillKinds();
    void selectKind(int Index);
    void loadScheme();
    bool saveScheme();
    bool settleScheme();
    void markModified();
    void setKindMark(int Index, bool Marked);
    QList<TKontRow> schemeRows() const;
    void resetGrid(int Rows);
    QString cellText(int Row, int Column) const;
    void setCellText(int Row, int Column, const QString &Text);
    int accountNivo(int Row, int Column) const;
    void applyEditable(int Row, bool EmptyClosed);
    void applyEditableAll();
    void cellChanged(int Row, int Column);
    void linkChanged();
    void chooseData();
    bool connectReader();
    void showChoices();
    QStringList choicesFor(int Row, int Column) const;
    void placePanel(int Row, int Column);
    void setChoiceItems(const QStringList &Items);
    void takeChoice();
    void moveOn();
    void hidePanel();
    void focusMoved(QWidget *from, QWidget *to);
    void editAccounts();
    bool isGridOrEditor(const QWidget *Widget) const;

    FolderDb m_db;
    TKontSchemeStore m_schemes;
    QString m_iniFileName;
    TMvkSettings m_settings;
    QList<TMvkPaymentKind> m_kinds;
    std::unique_ptr<TMvkInfo> m_reader;
    std::optional<TMvkLogin> m_login;
    bool m_connected = false;
    bool m_modified = false;
    bool m_loading = false;
    // A choice list is being made (a login or an error shown meanwhile).
    bool m_choosing = false;
    int m_kindIndex = -1;
    QStringList m_fullChoices;

    QListWidget *lb_VidPl = nullptr;
    QLabel *lbl_KontShema = nullptr;
    QLabel *lbl_Danni = nullptr;
    QTableWidget *m_grid = nullptr;
    QFrame *pan_Izbor = nullptr;
    QListWidget *lb_Izbor = nullptr;
    QToolButton *btn_IzborClose = nullptr;
    QRadioButton *rb_VhodMvk = nullptr;
    QRadioButton *rb_Mirvek = nullptr;
    QPushButton *btn_ConfMvk = nullptr;
    QPushButton *btn_Save = nullptr;
    QPushButton *btn_EditKontVar = nullptr;
    QPushButton *btn_Close = nullptr;
};
