#pragma once

#include <array>
#include <functional>

#include <QDialog>
#include <QString>

#include "DataSet.h"
#include "Dekl6Checks.h"
#include "Dekl6Record.h"
#include "TFieldBinder.h"
#include "TSaveOptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TMvkPrintPrw;

// The modal preview "Декларация 6 - \"Данни за дължими вноски по чл.42 от ЗДДФЛ\"" of
// the working record of dolmDisk6 (the first record of the table): the insurer on
// one page, the four blocks as columns on the other; write, print as text or over the
// drawn form, regenerate and close. The choice of printout is kept in [Dekl6]
// PrintType of the ini file.
class TDekl6PreviewForm : public QDialog
{
    Q_OBJECT

public:
    struct Services {
        FolderDb Db;
        // Builds the month's record again (the regenerate button; never for month 13).
        std::function<void(int Year, int Month)> Regenerate;
        // The shared report preview the printouts are shown in.
        std::function<TMvkPrintPrw &()> Printer;
        QString IniFileName;
    };

    TDekl6PreviewForm(Services services, int Year, int Month, QWidget *parent = nullptr);
    ~TDekl6PreviewForm() override;

    int Year() const { return m_year; }
    int Month() const { return m_month; }

    // Creates the form, shows it modally and gives the result: Accepted when it closed
    // through the write button; Year and Month then come back as the form holds them.
    static TSaveOptions ShowDekl6Preview(int &Year, int &Month, Services services, QWidget *parent = nullptr);

    // The parts a test drives.
    DataSet &Record() { return m_record; }
    QTabWidget *Pages() const { return m_pages; }
    QLineEdit *FieldBox(const QString &field) const;
    QLabel *CodeLabel() const { return m_codeLabel; }
    QCheckBox *FundMember() const { return m_fundMember; }
    QLineEdit *MonthBox(int Block) const { return m_blocks[Block].month; }
    QLineEdit *YearBox(int Block) const { return m_blocks[Block].year; }
    QComboBox *CorrectionList(int Block) const { return m_blocks[Block].correction; }
    QComboBox *KindList(int Block) const { return m_blocks[Block].kind; }
    QLineEdit *AmountBox(int Block, int Item) const { return m_blocks[Block].amounts[Item - Dekl6FirstAmountItem]; }
    QLineEdit *DateBox(int Block) const { return m_blocks[Block].date; }
    QPushButton *WriteButton() const { return m_write; }
    QPushButton *PrintButton() const { return m_print; }
    QPushButton *RegenerateButton() const { return m_regenerate; }
    QPushButton *CloseButton() const { return m_close; }
    QRadioButton *TextChoice() const { return m_text; }
    QRadioButton *GraphicChoice() const { return m_graphic; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct BlockBoxes {
        QLineEdit *month = nullptr;
        QLineEdit *year = nullptr;
        QComboBox *correction = nullptr;
        QComboBox *kind = nullptr;
        std::array<QLineEdit *, 8> amounts{};
        QLineEdit *date = nullptr;
    };

    QWidget *insurerPage();
    QWidget *sumsPage();
    QLineEdit *textBox(const QString &field, QWidget *parent);
    void openRecord();
    void showLists();
    void storeLists();
    void listChosen();
    bool postPending();
    std::array<TDekl6BlockBoxes, 4> boxes() const;
    bool passes(bool withDates);
    void focusBox(const TDekl6CheckFailure &failure);
    void write();
    void print();
    void regenerate();
    // Asks to keep a pending change; false when the form must stay.
    void closePending();
    void savePrintType();

    Services m_services;
    int m_year;
    int m_month;
    DataSet m_record;
    TFieldBinder m_binder{m_record};
    TSaveOptions m_options;
    bool m_closing = false;

    QTabWidget *m_pages = nullptr;
    QLabel *m_codeLabel = nullptr;
    QCheckBox *m_fundMember = nullptr;
    std::map<QString, QLineEdit *> m_fieldBoxes;
    std::array<BlockBoxes, 4> m_blocks;
    QPushButton *m_write = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_regenerate = nullptr;
    QPushButton *m_close = nullptr;
    QRadioButton *m_text = nullptr;
    QRadioButton *m_graphic = nullptr;
};
