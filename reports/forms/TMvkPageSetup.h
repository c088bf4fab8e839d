#pragma once

#include <QDialog>
#include <QFont>

#include "TPrinterSettings.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class TMvkPrinter;
struct TPrwConstraints;

// "Настройки на страницата": printer, paper, orientation, margins and font of the
// report, or the raw-text output for matrix printers (code table, characters per
// row, condensed print, rows per page, port or file). What the report's constraints
// fix cannot be changed. "Добре" checks the fields, keeping the dialog open with a
// message or the raised margins, and applies everything with one re-layout.
class TMvkPageSetup : public QDialog
{
    Q_OBJECT
public:
    TMvkPageSetup(TMvkPrinter *printer, const QString &iniFileName, QWidget *parent = nullptr);
    ~TMvkPageSetup() override;

    // Shows the dialog; true when the settings were applied. False without a
    // renderer or when it was cancelled.
    bool Execute();
    QString IniFileName() const { return m_iniFileName; }

    // The font the dialog applies (changed by "Избор на шрифт").
    QFont ChosenFont() const { return m_font; }
    void SetChosenFont(const QFont &font) { m_font = font; }

    QComboBox *cb_Printer = nullptr;
    QRadioButton *rb_Windows = nullptr;
    QRadioButton *rb_Dos = nullptr;
    QWidget *pnl_Windows = nullptr;
    QComboBox *cb_Paper = nullptr;
    QGroupBox *gb_CustomSize = nullptr;
    QSpinBox *ed_Width = nullptr;
    QSpinBox *ed_Length = nullptr;
    QRadioButton *rb_Portrait = nullptr;
    QRadioButton *rb_Landscape = nullptr;
    QSpinBox *ed_Top = nullptr;
    QSpinBox *ed_Bottom = nullptr;
    QSpinBox *ed_Left = nullptr;
    QSpinBox *ed_Right = nullptr;
    QWidget *pnl_Dos = nullptr;
    QComboBox *cb_CodePage = nullptr;
    QComboBox *cb_RowLength = nullptr;
    QComboBox *cb_PrintKind = nullptr;
    QComboBox *cb_RowCount = nullptr;
    QComboBox *cb_File = nullptr;
    QPushButton *btn_Font = nullptr;
    QPushButton *btn_Ok = nullptr;
    QPushButton *btn_Cancel = nullptr;

private:
    void buildWindowsPanel();
    void buildDosPanel();
    void fillFromPrinter();
    void fillPapers();
    void applyConstraints();
    bool allowsDefault() const;
    void printerChanged();
    void paperChanged();
    void outputChanged();
    void btn_FontClick();
    void btn_OkClick();
    // Raises the margin fields to the chosen printer's least margins; true when
    // any was raised.
    bool raiseMargins();
    void apply();

    TMvkPrinter *m_printer;
    QString m_iniFileName;
    const TPrwConstraints *m_constraints = nullptr;
    // The chosen printer's settings while the dialog is open.
    TPrinterSettings m_settings;
    QFont m_font;
    bool m_allFonts = false;
    int m_lastPaper = -1;
};
