#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// A modal view of a text file (the program's own logs): the file in a read-only
// memo and the button "Затвори".
class TLogForm : public QDialog
{
    Q_OBJECT
public:
    explicit TLogForm(QWidget *parent = nullptr);
    ~TLogForm() override;

    // Shows the file modally under the caption in a window of its own. A file that
    // cannot be read raises an EQdException with the system's error text.
    static void ShowLog(const QString &caption, const QString &fileName);

    // Loads the file (UTF-8, one memo line per file line) into the memo; raises an
    // EQdException with the system's error text when it cannot be read.
    void LoadFile(const QString &fileName);

    QPlainTextEdit *Memo() const { return mem_Log; }
    QPushButton *CloseButton() const { return m_close; }

private:
    QPlainTextEdit *mem_Log = nullptr;
    QPushButton *m_close = nullptr;
};
