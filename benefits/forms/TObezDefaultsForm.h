#pragma once

#include <memory>

#include <QDate>
#include <QDialog>
#include <QList>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TAutoFieldGen;
class TObezVid;

// "Стойности по подразбиране": the periods of a kind's defaults and, for the period
// shown, one generated box per argument with a default per period. Values are
// stored only by "Запис"; switching to another period drops unsaved edits.
class TObezDefaultsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TObezDefaultsForm(QWidget *parent = nullptr);
    ~TObezDefaultsForm() override;

    // Creates the window for the kind, shows it modally and frees it.
    static int Execute(int VidID, bool Udrujka, QWidget *Parent = nullptr);

    void SetVid(int VidID);
    void SetUdrujka(bool Udrujka);
    // The period shown; the empty date when none is.
    QDate ShownPeriod() const { return m_shown; }
    TAutoFieldGen *Gen() const { return m_gen.get(); }

    QLabel *Label1 = nullptr;
    QLabel *lbl_ObezName = nullptr;
    QListWidget *lb_Periods = nullptr;
    QWidget *panel = nullptr;
    QLabel *lbl_NoFieldsMessage = nullptr;
    QPushButton *btn_NewPeriod = nullptr;
    QPushButton *btn_DeletePeriod = nullptr;
    QPushButton *btn_Save = nullptr;
    QPushButton *btn_Cancel = nullptr;
    QPushButton *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadPeriods();
    void showPeriod(const QDate &Period, bool Force = false);
    void buildFields(const QDate &Period);
    void btn_SaveClick();
    void btn_CancelClick();
    void btn_NewPeriodClick();
    void btn_DeletePeriodClick();

    int m_vidId = 0;
    bool m_udrujka = false;
    std::unique_ptr<TObezVid> m_vid;
    QList<QDate> m_periods;
    QDate m_shown;
    std::unique_ptr<TAutoFieldGen> m_gen;
    bool m_loaded = false;
};
