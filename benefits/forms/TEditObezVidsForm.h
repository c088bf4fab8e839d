#pragma once

#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;

// "Видове обезщетения" / "Видове удръжки": the firm's benefit or deduction kinds,
// with new, edit, delete and the defaults per period of the selected kind.
class TEditObezVidsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TEditObezVidsForm(QWidget *parent = nullptr);

    void SetUdrujka(bool Udrujka);
    bool Udrujka() const { return m_udrujka; }
    // The IDs parallel to the list.
    const QList<int> &IDs() const { return m_ids; }

    QListWidget *cb_ObezVid = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QPushButton *BitBtn5 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reload();
    int selectedID() const;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

    bool m_udrujka = false;
    QList<int> m_ids;
};
