/*
 * Lays out a fixed dialog from top to bottom: a description, two centred lines and an OK button.
 * It keeps no state, and its one connection lets OK accept the dialog.
 */
#include "TFAbout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFAbout::TFAbout(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About"));
    auto *layout = new QVBoxLayout(this);
    auto *description = new QLabel(
        QStringLiteral("Програма за въвеждане на болнични листове, заявления за обезщетения, "
                       "декларации за промяна на обстоятелствата и допълнително представени "
                       "приложения и за експорт на данните на носител."),
        this);
    // Without wrapping, the long description would be a single line and stretch the dialog; the
    // minimum width set at the end keeps the wrapped text from becoming too narrow.
    description->setWordWrap(true);
    layout->addWidget(description);
    auto *institute = new QLabel(QStringLiteral("ФРЦ"), this);
    institute->setAlignment(Qt::AlignCenter);
    layout->addWidget(institute);
    auto *version = new QLabel(QStringLiteral("Version  5.0"), this);
    version->setObjectName(QStringLiteral("version"));
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);
    auto *buttons = new QHBoxLayout;
    // The stretches on both sides of the button share the spare width equally and so keep it
    // centred.
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(360);
}
