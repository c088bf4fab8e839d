#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class IObez;
class QBoxLayout;
class QPushButton;

// The options window of a benefit kind ("Настройки"): it carries the benefit's
// month, the person's EGN and, when opened from the edit window, the record. A kind
// with options shows a window derived from this one; "Добре" (BitBtn1) accepts and
// "Отказ" (BitBtn2) cancels. Derived windows put their controls into contentLayout().
class TObezOptionsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TObezOptionsForm(QWidget *parent = nullptr);

    void SetGodinaMesec(const QDate &Month) { m_godinaMesec = Month; }
    QDate GodinaMesec() const { return m_godinaMesec; }
    void SetEGN(const QString &EGN) { m_egn = EGN; }
    const QString &EGN() const { return m_egn; }
    // The record edited (not owned); may stay unset.
    void SetObez(IObez *Obez) { m_obez = Obez; }
    IObez *Obez() const { return m_obez; }

protected:
    QBoxLayout *contentLayout() const { return m_content; }
    QBoxLayout *buttonLayout() const { return m_buttons; }
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

private:
    QDate m_godinaMesec;
    QString m_egn;
    IObez *m_obez = nullptr;
    QBoxLayout *m_content = nullptr;
    QBoxLayout *m_buttons = nullptr;
};
