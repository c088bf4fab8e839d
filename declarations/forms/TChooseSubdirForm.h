#pragma once

#include <QDialog>
#include <QString>

#include "IDeclFolderChooser.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;

// The modal chooser of the folder and the name of a declaration file's copy: the
// root and its direct subfolders (no hidden ones) in a sorted list, the root first,
// and the full path of the target file in an edit box. Choosing a folder keeps the
// file name typed so far; "Избор" accepts only a path whose folder exists.
class TChooseSubdirForm : public QDialog
{
    Q_OBJECT

public:
    TChooseSubdirForm(const QString &Root, const QString &FileName, QWidget *parent = nullptr);

    // The full path of the target file as it stands in the edit box.
    QString Path() const;

    QListWidget *Folders() const { return m_folders; }
    QLineEdit *PathEdit() const { return m_path; }

    void accept() override;

private:
    void folderClicked(QListWidgetItem *item);

    QString m_fileName;
    QListWidget *m_folders;
    QLineEdit *m_path;
};

// The chooser the program hands to the copy of a declaration file.
class TChooseSubdir final : public IDeclFolderChooser
{
public:
    explicit TChooseSubdir(QWidget *parent = nullptr) : m_parent(parent) {}
    QString ChooseSubdir(const QString &Root, const QString &FileName) override;

private:
    QWidget *m_parent;
};
