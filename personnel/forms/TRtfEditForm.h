#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QPushButton;
class QTextEdit;

// The document editor: the laid-out pages and the editing page.
class TRtfEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TRtfEditForm(QWidget *Parent = nullptr);
    void SetDocTitle(const QString &Title);
    void SetStatusText(const QString &Text);
    QTextEdit *Editor() const;                       // the document being edited
    void LoadRtf(const QByteArray &Rtf, const QString &Source = QString());  // into the editor
    QByteArray DocumentRtf() const;                  // the editor's content as RTF
    void LayoutPages();                              // lays the pages out again (full page width)
    bool IsModified() const;
    void SetModified(bool Modified);
    // A button of page 1's button row, placed before "Изход".
    QPushButton *AddPreviewButton(const QString &Caption);

protected:
    // In this slot order; the base versions only show their message.
    virtual void PrepareDocument();
    virtual void GenerateFromTemplate();
    virtual void SaveDocument();
    virtual void LoadStoredDocument();

private:
    QTextEdit *m_editor = nullptr;
};
