#pragma once

#include <memory>

#include <QDialog>

#include "IPreviewWindow.h"

class IUrlOpener;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;
class TMvkPageImage;
class TMvkPrinter;

// The preview window: a toolbar, the page control in a scroll box and a status bar
// with the page counter and the printer. The user pages through the report, zooms,
// searches the text, opens the page setup and the print dialog, the calculator and
// the key help. The window sees every key before its controls.
//
// The program installs one window as the preview window; each showing binds it to
// the preview's renderer until the window closes.
class TMvkPrnPrwForm : public QDialog, public IPreviewWindow
{
    Q_OBJECT
public:
    explicit TMvkPrnPrwForm(QWidget *parent = nullptr);
    ~TMvkPrnPrwForm() override;

    void ShowModal(TMvkPrintPrw &preview, const TPreviewSetup &setup) override;

    // The bound renderer while the window is shown; nullptr otherwise.
    TMvkPrinter *Printer() const { return m_printer; }
    const TPreviewSetup &Setup() const { return m_setup; }

    // Enables the navigation, writes the page counter and the printer line.
    void UpdateControls();
    // "няма инсталиран принтер", or the kind of output and the printer's name.
    QString PrinterLine() const;

    // The commands of the toolbar and the keys.
    void FirstPage();
    void PreviousPage();
    void NextPage();
    void LastPage();
    void GoToPage();
    void ZoomIn();
    void ZoomOut();
    void FindClick();
    void FindNextClick();
    void PageSetupClick();
    void PrintClick();
    void CalculatorClick();
    void HelpClick();
    // Opens a UTF-8 copy of the text report with the desktop's application for text
    // files; says so when there is none, or when the copy cannot be written.
    void TextCopyClick();
    // Replaces the opener of the text copy (not owned); nullptr restores the desktop's.
    void SetUrlOpener(IUrlOpener *opener);

    QLabel *lbl_Logo = nullptr;
    QToolButton *btn_First = nullptr;
    QToolButton *btn_Previous = nullptr;
    QToolButton *btn_GoTo = nullptr;
    QToolButton *btn_Next = nullptr;
    QToolButton *btn_Last = nullptr;
    QToolButton *btn_Setup = nullptr;
    QToolButton *btn_Print = nullptr;
    QSpinBox *ed_Zoom = nullptr;
    QToolButton *btn_Find = nullptr;
    QToolButton *btn_Calculator = nullptr;
    QToolButton *btn_Help = nullptr;
    QToolButton *btn_Exit = nullptr;
    QScrollArea *ScrollBox = nullptr;
    TMvkPageImage *PageImage = nullptr;
    QLabel *lbl_Pages = nullptr;
    QLabel *lbl_Printer = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Acts on a key of the window's map; false for other keys.
    bool handleKey(QKeyEvent *event, QObject *target);
    bool textKind() const;
    // Renders what the layout change asked for, sizes the page control and repaints.
    void layoutChanged();
    void fitPageImage();
    void scrollBy(int dx, int dy);
    void afterSearch();
    void bind(TMvkPrinter *printer);
    void unbind();

    TMvkPrinter *m_printer = nullptr;
    TPreviewSetup m_setup;
    std::unique_ptr<IUrlOpener> m_desktopOpener;
    IUrlOpener *m_opener;
    bool m_inLayout = false;
};
