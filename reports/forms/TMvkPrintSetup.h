#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;
class QSpinBox;
class TMvkPrinter;

// "Печат": the number of copies (one job each) and either a range of pages or one
// page and one strip of it. "Печат" runs the jobs and closes the window; "Отказ"
// closes it without printing. Owner-drawn reports always print a range.
class TMvkPrintSetup : public QDialog
{
    Q_OBJECT
public:
    TMvkPrintSetup(TMvkPrinter *printer, const QString &iniFileName, QWidget *parent = nullptr);

    // Shows the dialog; false without a renderer or when it was cancelled.
    bool Execute();
    QString IniFileName() const { return m_iniFileName; }

    QSpinBox *ed_Copies = nullptr;
    QRadioButton *rb_Range = nullptr;
    QSpinBox *ed_From = nullptr;
    QSpinBox *ed_To = nullptr;
    QRadioButton *rb_Single = nullptr;
    QSpinBox *ed_Page = nullptr;
    QSpinBox *ed_Strip = nullptr;
    QPushButton *btn_Print = nullptr;
    QPushButton *btn_Cancel = nullptr;

private:
    void updateGroups();
    void btn_PrintClick();

    TMvkPrinter *m_printer;
    QString m_iniFileName;
};
