/*
 * Builds a row of navigator buttons from their specifications and routes every click to one
 * handler, which tells the buttons apart by key.
 */
#include "NavigatorButtons.h"

#include <QBoxLayout>
#include <QToolButton>

#include "SlotGuard.h"

std::vector<std::pair<QString, QToolButton *>> AddNavigatorButtons(QWidget *Owner, QBoxLayout *Row,
                                                                   std::initializer_list<TNavButtonSpec> Buttons,
                                                                   int MinimumWidth,
                                                                   std::function<void(const QString &Key)> OnClick)
{
    std::vector<std::pair<QString, QToolButton *>> made;
    for (const TNavButtonSpec &spec : Buttons) {
        // Owner is the Qt parent and deletes the button, so callers must not delete the returned
        // pointers.
        auto *button = new QToolButton(Owner);
        const QString key = QString::fromLatin1(spec.Name);
        button->setObjectName(QStringLiteral("nav_") + key);
        button->setText(QString::fromUtf8(spec.Text));
        button->setToolTip(QString::fromUtf8(spec.Tip));
        button->setMinimumWidth(MinimumWidth);
        Row->addWidget(button);
        // OnClick and key are captured by value because clicks come after this function has
        // returned. With Owner as context, the connection ends when Owner is destroyed.
        QObject::connect(button, &QToolButton::clicked, Owner, [OnClick, key] { RunGuarded([&] { OnClick(key); }); });
        made.emplace_back(key, button);
    }
    return made;
}
