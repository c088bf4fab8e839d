#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;

// "Ново обезщетение" / "Нова удръжка": the kind of a new record, with a shortcut to
// define a new kind. VidID is the chosen kind on OK.
class TNewObezForm : public QDialog
{
    Q_OBJECT
public:
    explicit TNewObezForm(QWidget *parent = nullptr);

    void SetIsUdrujka(bool Udrujka);
    bool Udrujka() const { return m_udrujka; }
    void SetVidID(int VidID) { m_vidId = VidID; }
    int VidID() const { return m_vidId; }
    // The kinds' IDs parallel to the list.
    const QList<int> &IDs() const { return m_ids; }

    QComboBox *cb_ObezVid = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reload();
    void chosen(int Index);
    void BitBtn1Click();
    void SpeedButton1Click();

    bool m_udrujka = false;
    int m_vidId = 0;
    QList<int> m_ids;
};
