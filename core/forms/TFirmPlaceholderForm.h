#pragma once

#include <QWidget>

class QLabel;

// The window shown while the program has no main window yet: its caption names
// the program and the open firm, and it shows the data folder. Closing it ends
// the program.
class TFirmPlaceholderForm : public QWidget
{
    Q_OBJECT
public:
    TFirmPlaceholderForm(const QString &firmName, const QString &firmTown,
                         const QString &dataFolder, QWidget *parent = nullptr);

    QLabel *FolderLabel() const { return lbl_Folder; }

private:
    QLabel *lbl_Folder = nullptr;
};
