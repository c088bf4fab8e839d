/*
 * Builds a plain top-level window entirely in its constructor: the firm's name in large type, the
 * town when there is one, and the data folder, stacked in one vertical layout.
 */
#include "TFirmPlaceholderForm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "FirmNames.h"
#include "MessageSink.h"

// Qt::Window keeps this a window of its own even when a parent is given.
TFirmPlaceholderForm::TFirmPlaceholderForm(const QString &firmName, const QString &firmTown,
                                           const QString &dataFolder, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FirmPlaceholderForm"));
    setWindowTitle(FirmCaption(ApplicationTitle(), firmName, firmTown));
    resize(640, 240);

    auto *layout = new QVBoxLayout(this);
    auto *firm = new QLabel(firmName, this);
    firm->setObjectName(QStringLiteral("lbl_Firm"));
    QFont big = firm->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    firm->setFont(big);
    firm->setAlignment(Qt::AlignCenter);
    layout->addWidget(firm);
    // A town of spaces only counts as empty and gets no label, so no blank row appears.
    if (!firmTown.trimmed().isEmpty()) {
        auto *town = new QLabel(firmTown, this);
        town->setObjectName(QStringLiteral("lbl_Town"));
        town->setAlignment(Qt::AlignCenter);
        layout->addWidget(town);
    }
    lbl_Folder = new QLabel(QStringLiteral("Папка с данни: ") + dataFolder, this);
    lbl_Folder->setObjectName(QStringLiteral("lbl_Folder"));
    lbl_Folder->setAlignment(Qt::AlignCenter);
    // Lets the user select the path with the mouse and copy it.
    lbl_Folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lbl_Folder);
}
