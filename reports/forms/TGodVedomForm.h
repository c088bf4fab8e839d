#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TPeriodBoxCheck;
class TPersonGrid;

// Справка "Годишна ведомост": the year and either every employee or one person of
// the year. The year box accepts 1990 to 2050 as it is left. The person list is read
// when "За..." is chosen and is not read again when the year changes.
class TGodVedomForm : public QDialog
{
    Q_OBJECT
public:
    explicit TGodVedomForm(QWidget *parent = nullptr);
    ~TGodVedomForm() override;

    // Stores the year and shows it.
    void SetGodina(int Year);
    int Godina() const { return m_godina; }
    // The chosen person's EGN; empty for every employee.
    const QString &EGN() const { return m_egn; }

    // "Добре" checks the year first; a bad year keeps the window open.
    void done(int result) override;

    QLineEdit *edt_Godina = nullptr;
    QRadioButton *rb1 = nullptr;
    QRadioButton *rb2 = nullptr;
    TPersonGrid *grid = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool checkYear();
    void showPersons();

    int m_godina = 0;
    QString m_egn;
    QStackedWidget *m_cover = nullptr;
    TPeriodBoxCheck *m_boxCheck = nullptr;
};
