#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class ClaimsSettings;

// "Носител": the drive letter of the medium and the folder that stands for it.
// OK stores both ([OTHER] "US" and [Nositel] <letter>).
class TfrmNos : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNos(ClaimsSettings &settings, QWidget *parent = nullptr);

    // The letters offered, in order (no X).
    static QStringList Letters();
    // The message for a folder whose path code page 1251 cannot hold.
    static QString FolderRefusal();

private:
    void onLetterChanged();
    void onBrowse();
    void onOk();

    ClaimsSettings &m_settings;
    QComboBox *m_letter;
    QLineEdit *m_folder;
};
