#pragma once

#include <memory>

#include <QByteArray>
#include <QDialog>
#include <QString>

#include "TDocRuler.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabBar;
class QTabWidget;
class QTextEdit;
class QToolButton;
class TDocPageView;
class TMvkPrinter;
struct TDocPaper;

// The document editor: page 1 "Изглед на страницата" shows the document laid out into printed pages, one tab
// per page, at a zoom, and prints them; page 2 "Редактиране на документа" edits it with a tool bar, a ruler
// and a status bar. Where documents come from is left to a descendant through the four virtual operations.
class TRtfEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TRtfEditForm(QWidget *Parent = nullptr);
    ~TRtfEditForm() override;

    void SetDocTitle(const QString &Title);
    void SetStatusText(const QString &Text);
    QTextEdit *Editor() const;                       // the document being edited
    void LoadRtf(const QByteArray &Rtf, const QString &Source = QString());  // into the editor
    QByteArray DocumentRtf() const;                  // the editor's content as RTF
    void LayoutPages();                              // lays the pages out again (full page width)
    bool IsModified() const;
    void SetModified(bool Modified);
    // A button of page 1's button row, placed before "Изход" (a descendant adds its own).
    QPushButton *AddPreviewButton(const QString &Caption);

    // Reads a file into the editor as "Избор на файл за печат" does (RTF when it begins with "{\rtf", else
    // plain text, UTF-8 when valid, else code page 1251); it counts as a change. EQdException when the file
    // cannot be read.
    void LoadFileToPrint(const QString &FileName);
    // Shows page 1 (laying the pages out) or page 2.
    void ShowPreviewPage();
    void ShowEditPage();
    bool PreviewPageShown() const;
    // The zoom list's item chosen (-1 when the zoom is none of the list's).
    int ZoomIndex() const;
    void SetZoomIndex(int Index);
    // "+" and "-" of page 1: one step down or up the zoom list, stopping at its ends.
    void ZoomStep(int Step);
    TDocPageView *PageView() const { return m_pageView; }
    QTabBar *PageTabs() const { return m_pageTabs; }
    TMvkPrinter &Printer() const { return *m_printer; }
    // The paper the pages are laid out on: the printer's, swapped for landscape.
    TDocPaper Paper() const;

    // Page 1.
    QPushButton *btn_Print = nullptr;
    QPushButton *btn_First = nullptr;
    QPushButton *btn_Prior = nullptr;
    QPushButton *btn_Next = nullptr;
    QPushButton *btn_Last = nullptr;
    QPushButton *btn_Edit = nullptr;
    QPushButton *btn_Exit = nullptr;
    QComboBox *cb_Zoom = nullptr;
    QPushButton *btn_File = nullptr;
    QLabel *lbl_Printer = nullptr;                   // the printer, or "няма инсталиран принтер"
    // Page 2.
    QPushButton *btn_Save = nullptr;
    QPushButton *btn_EditPrint = nullptr;
    QPushButton *btn_Undo = nullptr;
    QComboBox *cb_Font = nullptr;
    QSpinBox *ed_Size = nullptr;
    QToolButton *btn_Bold = nullptr;
    QToolButton *btn_Italic = nullptr;
    QToolButton *btn_Underline = nullptr;
    QToolButton *btn_AlignLeft = nullptr;
    QToolButton *btn_AlignCenter = nullptr;
    QToolButton *btn_AlignRight = nullptr;
    QToolButton *btn_Bullets = nullptr;
    TDocRuler *Ruler = nullptr;
    QLabel *lbl_Position = nullptr;
    QLabel *lbl_Modified = nullptr;

    // "Печат": on page 2 it shows page 1; while pages are made it does nothing; else the page setup, and on
    // "Добре" every page prints as one job.
    void PrintClick();
    void FileClick();
    void SaveClick();

    void done(int Result) override;

protected:
    // In this slot order; the base versions only show their message.
    virtual void PrepareDocument();
    virtual void GenerateFromTemplate();
    virtual void SaveDocument();
    virtual void LoadStoredDocument();
    // The first show runs PrepareDocument once.
    void showEvent(QShowEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;

private:
    QWidget *buildPreviewPage();
    QWidget *buildEditPage();
    QWidget *buildToolBar();
    // Lays the pages out again at the zoom chosen.
    void layOut();
    void updateWrapWidth();
    void updateCaption();
    void updatePreviewButtons();
    void updateToolBar();
    void updateRuler();
    void updatePosition();
    void applyZoomItem(int Index);
    void zoomChangedInView();
    void pageChanged(int Page);
    void printAll();
    void applyAlignment(Qt::Alignment Align);
    void applyBullets(bool On);
    void applyIndent(TDocRuler::Marker Which, qreal Value);

    std::unique_ptr<TMvkPrinter> m_printer;
    QTabWidget *m_pages = nullptr;
    TDocPageView *m_pageView = nullptr;
    QTabBar *m_pageTabs = nullptr;
    QTextEdit *m_editor = nullptr;
    QString m_title;
    QString m_status;
    bool m_prepared = false;
    bool m_layingOut = false;
    bool m_printing = false;
    bool m_updatingToolBar = false;
};
