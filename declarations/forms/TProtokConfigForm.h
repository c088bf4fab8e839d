#pragma once

#include <array>

#include <QDialog>

#include "TUplnInfo.h"

class QComboBox;
class QLineEdit;
class QTabWidget;
class QWidget;

// "Данни за протокол": the installation's authorised persons ("Лице 1" … "Лице 7",
// kept in "PROT.INI") and the firm's two authorisers (kept in its settings).
// Choosing another person stores the boxes of the one shown until then at once;
// "Добре" stores the chosen person and then both authorisers.
class TProtokConfigForm : public QDialog
{
    Q_OBJECT
public:
    using TUplnEdits = std::array<QLineEdit *, 11>;

    explicit TProtokConfigForm(QWidget *parent = nullptr);

    // Shows the form modally; true and the three persons when the clerk confirmed,
    // false (the records untouched) on "Отказ".
    static bool Execute(TUplnInfo &Authoriser1, TUplnInfo &Authoriser2, TUplnInfo &AuthorisedPerson,
                        QWidget *parent = nullptr);
    // Person Index of "PROT.INI" (-1: the one chosen last); returns the index read.
    static int ReadUplnLice(TUplnInfo &Info, int Index);
    // Stores Info as person Index and makes it the one chosen last.
    static void WriteUplnLice(const TUplnInfo &Info, int Index);

    QComboBox *LiceList() const { return cb_Lice; }
    QTabWidget *Pages() const { return pc_Upalnomoshtiteli; }
    const TUplnEdits &LiceEdits() const { return m_lice; }
    const TUplnEdits &AuthoriserEdits(int Number) const { return Number == 1 ? m_first : m_second; }

    TUplnInfo AuthorisedPerson() const { return shown(m_lice); }
    TUplnInfo Authoriser1() const { return shown(m_first); }
    TUplnInfo Authoriser2() const { return shown(m_second); }

    void accept() override;

private:
    QWidget *newPersonBoxes(TUplnEdits &edits, const QString &prefix);
    static TUplnInfo shown(const TUplnEdits &edits);
    static void show(TUplnEdits &edits, const TUplnInfo &info);
    void liceChosen(int index);

    QComboBox *cb_Lice = nullptr;
    QTabWidget *pc_Upalnomoshtiteli = nullptr;
    TUplnEdits m_lice{};
    TUplnEdits m_first{};
    TUplnEdits m_second{};
    int m_shownLice = 0;
};
