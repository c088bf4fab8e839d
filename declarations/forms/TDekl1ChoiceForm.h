#pragma once

#include <vector>

#include <QDialog>
#include <QString>

#include "TDiskRecord.h"
#include "TSaveOptions.h"

class QListWidget;
class QPushButton;
class QRadioButton;

// A record offered for the file of declaration 1: its key, EGN and family name.
struct TDekl1ChoiceLine {
    TDiskRecordKey Key;
    QString F4;
    QString F6;
};

// The modal dialog "Избор на типа дискета": a regular or a corrective transfer and
// the records that go into the file, one checkable line per record ("F4", five
// blanks, "F6"), every line checked at the start. The write button accepts only with
// at least one line checked.
class TDekl1ChoiceForm : public QDialog
{
    Q_OBJECT

public:
    explicit TDekl1ChoiceForm(std::vector<TDekl1ChoiceLine> lines, QWidget *parent = nullptr);

    // Accepted, whether the transfer is corrective and the keys of the checked lines
    // in the order of the lines; Accepted false (and nothing more) when not accepted.
    TSaveOptions Options() const;

    QRadioButton *RegularButton() const { return m_regular; }
    QRadioButton *CorrectiveButton() const { return m_corrective; }
    QListWidget *Lines() const { return m_list; }
    QPushButton *CheckAllButton() const { return m_checkAll; }
    QPushButton *UncheckAllButton() const { return m_uncheckAll; }
    QPushButton *WriteButton() const { return m_write; }

    void accept() override;

private:
    void checkAll(bool checked);

    std::vector<TDekl1ChoiceLine> m_lines;
    QRadioButton *m_regular;
    QRadioButton *m_corrective;
    QListWidget *m_list;
    QPushButton *m_checkAll;
    QPushButton *m_uncheckAll;
    QPushButton *m_write;
};
