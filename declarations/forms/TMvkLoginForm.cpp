/*
 * Asks for a user name and password in a modal dialog and hands both back as one value. The static
 * Ask runs the dialog on the stack and copies the texts out before it is destroyed. The focus
 * starts on the password when a user name was supplied, otherwise on the name.
 */
#include "TMvkLoginForm.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TMvkLoginForm::TMvkLoginForm(const QString &User, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Вход в базата данни на счетоводния продукт"));
    edt_User = new QLineEdit(User, this);
    edt_User->setObjectName(QStringLiteral("edt_User"));
    edt_Password = new QLineEdit(this);
    edt_Password->setObjectName(QStringLiteral("edt_Password"));
    edt_Password->setEchoMode(QLineEdit::Password);
    edt_User->setMinimumWidth(220);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Потребител:"), edt_User);
    fields->addRow(QStringLiteral("Парола:"), edt_Password);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    // As the default button it is triggered by Enter, so the login can be finished from the
    // password box.
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Отказ"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    (User.isEmpty() ? edt_User : edt_Password)->setFocus();
}

std::optional<TMvkLogin> TMvkLoginForm::Ask(QWidget *Parent, const QString &User)
{
    TMvkLoginForm form(User, Parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    // Blanks around the user name are dropped, but the password is returned exactly as typed
    // because spaces can be part of it. Empty texts are passed on as they are.
    return TMvkLogin{form.edt_User->text().trimmed(), form.edt_Password->text()};
}
