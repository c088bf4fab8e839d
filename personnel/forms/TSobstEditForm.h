#pragma once

#include <QDialog>
#include <QString>

#include "TFieldBinder.h"
#include "TSobstRows.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class TOblastEditFilter;
class TQdDateEdit;

// The owners' editor "Собственици": the self-insured owners of one month (a list with
// "Нов..." and "Изтриване") and three pages over the current owner's row: "Обща
// информация" (identity, address, department, the month's income, kind of owner and
// kind of self-insurance), "Болнични" (sick leave, maternity, the small-child benefit
// and the owner's children) and "Назначаване, освобождаване". The rules of the rows are
// TSobstRows'; every post of the row goes through postRow(), which shows a refusal on
// the page of its field. The caller sets the month and the lock, then shows it modally.
class TSobstEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSobstEditForm(QWidget *parent = nullptr);
    ~TSobstEditForm() override;

    void SetGodina(qint16 Year) { m_year = Year; }
    void SetMesec(qint16 Month) { m_month = Month; }
    void SetMonthLocked(bool Locked) { m_locked = Locked; }

    // Creates the editor on the month, shows it modally and frees it.
    static void Execute(qint16 Year, qint16 Month, bool Locked, QWidget *parent = nullptr);

    TSobstRows &Sobst() { return m_sobst; }

    // The actions, as their buttons run them.
    void btn_NewClick();
    void btn_DeleteClick();
    // "Съхраняване": nothing unless a row is entered or changed; else postRow().
    void btn_SaveClick();
    void btn_RecalcClick();
    void btn_Info6Click();
    void btn_NewDeteClick();
    void btn_EditDeteClick();
    void btn_DeleteDeteClick();
    // Stores the pending row: a refused check shows the page of its field, focuses it
    // and warns; a locked month has warned and cancelled. True when stored (or nothing
    // was pending).
    bool postRow();

    void reject() override;

    QListWidget *lst_Sobst = nullptr;
    QPushButton *btn_New = nullptr;
    QPushButton *btn_Delete = nullptr;
    QTabWidget *pc_Pages = nullptr;
    QLineEdit *ed_Ime = nullptr;
    QRadioButton *rb_EGN = nullptr;
    QRadioButton *rb_LN4 = nullptr;
    QButtonGroup *grp_LN4 = nullptr;
    QLineEdit *ed_EGN = nullptr;
    QLabel *lbl_DataRazdane = nullptr;
    TQdDateEdit *ed_DataRazdane = nullptr;
    QLabel *lbl_Pol = nullptr;
    QComboBox *cmb_Pol = nullptr;
    QLineEdit *ed_Familia = nullptr;
    QLineEdit *ed_Iniciali = nullptr;
    QLineEdit *ed_PostCode = nullptr;
    QLineEdit *ed_Oblast = nullptr;
    QPushButton *btn_Oblast = nullptr;
    QLineEdit *ed_Naseleno = nullptr;
    QLineEdit *ed_Adres = nullptr;
    QComboBox *cmb_Otdel = nullptr;
    QLineEdit *ed_Vuznagr = nullptr;
    QLineEdit *ed_DrugiOsigDohod = nullptr;
    QComboBox *cmb_PodVid = nullptr;
    QGroupBox *rg_CustOsnZap = nullptr;
    QButtonGroup *grp_CustOsnZap = nullptr;
    QCheckBox *cb_Nov = nullptr;
    QCheckBox *cb_Chlen114 = nullptr;
    QPushButton *btn_Save1 = nullptr;
    QLineEdit *ed_BolnDni = nullptr;
    QCheckBox *cb_SobBoln_UseLast = nullptr;
    QLineEdit *ed_Boln = nullptr;
    QLineEdit *ed_BolnRL = nullptr;
    QLineEdit *ed_Mai4_DniV = nullptr;
    QCheckBox *cb_SobRBoln_UseLast = nullptr;
    QLineEdit *ed_Mai4_Boln = nullptr;
    QLineEdit *ed_Mai4_BolnRL = nullptr;
    QLineEdit *ed_BrDniDete = nullptr;
    QLineEdit *ed_MalkoDete = nullptr;
    QPushButton *btn_Recalc = nullptr;
    QPushButton *btn_Info6 = nullptr;
    QTableView *grid_Deca = nullptr;
    QPushButton *btn_NewDete = nullptr;
    QPushButton *btn_EditDete = nullptr;
    QPushButton *btn_DeleteDete = nullptr;
    QPushButton *btn_Save2 = nullptr;
    QLineEdit *ed_A1_BegDay = nullptr;
    QLineEdit *ed_A3_EndDay = nullptr;
    QPushButton *btn_Close = nullptr;
    TOblastEditFilter *OblastFilter = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *newGeneralPage();
    QWidget *newSickPage();
    QWidget *newDatesPage();
    void bindFields();
    void connectActions();
    void openMonth();
    void rowChanged();
    void loadRow();
    void rebuildList();
    void listChosen(int row);
    bool showResult(const TSobstPostResult &Result);
    void focusField(const QString &Field);
    void pageChanged(int index);
    void afterLeaving(QObject *watched);
    bool hasRow() const;
    bool canClose();
    bool postPendingForChildren();
    void runGuarded(const std::function<void()> &Action);

    qint16 m_year = 0;
    qint16 m_month = 0;
    bool m_locked = false;
    bool m_opened = false;
    TSobstRows m_sobst;
    TFieldBinder m_binder;
    // The row last loaded: its ID, or -1 for a new row; 0 for none.
    int m_loadedID = 0;
    bool m_rebuilding = false;
    bool m_loading = false;
    bool m_switchingPage = false;
    QString m_enteredText;
};
