/*
 * Lets the user pick a target folder and file name in a modal dialog and returns the full path.
 * The constructor fills the folder list and the edit box; from then on the edit box alone holds
 * the result, and a click in the list merely rewrites its folder part. accept() checks the folder
 * before the dialog may close, and ChooseSubdir() turns a cancelled dialog into an empty string.
 */
#include "TChooseSubdirForm.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "QdMessages.h"

namespace {

QString WithSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The file-name part of a path: after its last "\", "/" or ":".
QString FileNamePart(const QString &path)
{
    // With no separator found, last stays -1 and mid(0) returns the whole text; for "C:\out\a.txt"
    // the last one is at 6 and the result is "a.txt".
    qsizetype last = -1;
    for (const QChar separator : {QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char(':')})
        last = std::max(last, path.lastIndexOf(separator));
    return path.mid(last + 1);
}

} // namespace

TChooseSubdirForm::TChooseSubdirForm(const QString &Root, const QString &FileName, QWidget *parent)
    : QDialog(parent), m_fileName(FileName), m_folders(new QListWidget(this)), m_path(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Изберете папка или натиснете Enter"));
    const QString root = WithSlash(QDir::fromNativeSeparators(Root));
    QStringList folders{root};
    for (const QString &name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!name.startsWith(QLatin1Char('.')))
            folders << root + name + QLatin1Char('/');
    }
    // The root is a prefix of the other entries, so sorting puts it first; row 0 and
    // folders.first() below rely on that.
    folders.sort();
    m_folders->addItems(folders);
    m_folders->setCurrentRow(0);
    m_path->setText(folders.first() + FileName);
    m_path->setMinimumWidth(420);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *choose = buttons->addButton(QStringLiteral("Избор"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отказ"), QDialogButtonBox::RejectRole);
    choose->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_folders);
    layout->addWidget(new QLabel(QStringLiteral("Изходящ файл:"), this));
    layout->addWidget(m_path);
    layout->addWidget(buttons);

    connect(m_folders, &QListWidget::itemClicked, this, &TChooseSubdirForm::folderClicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &TChooseSubdirForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TChooseSubdirForm::reject);
}

QString TChooseSubdirForm::Path() const
{
    return m_path->text();
}

void TChooseSubdirForm::folderClicked(QListWidgetItem *item)
{
    const QString name = FileNamePart(m_path->text());
    // A path that ends in a separator, such as "/out/", has no name part, so the name given to the
    // constructor is used again.
    m_path->setText(item->text() + (name.isEmpty() ? m_fileName : name));
}

void TChooseSubdirForm::accept()
{
    const QString folder = WithSlash(QFileInfo(QDir::fromNativeSeparators(Path())).absolutePath());
    if (!QFileInfo(folder).isDir()) {
        ShowWarning(QStringLiteral("Папка ") + folder + QStringLiteral(" не съществува!"));
        // Returning without QDialog::accept() keeps the dialog open with the typed path intact.
        return;
    }
    QDialog::accept();
}

QString TChooseSubdir::ChooseSubdir(const QString &Root, const QString &FileName)
{
    TChooseSubdirForm form(Root, FileName, m_parent);
    return form.exec() == QDialog::Accepted ? form.Path() : QString();
}
