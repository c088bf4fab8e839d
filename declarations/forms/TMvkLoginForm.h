#pragma once

#include <optional>

#include <QDialog>

#include "TMvkInfo.h"

class QLineEdit;

// The login of the accounting product's database: the user name (prefilled) and
// the password. Nothing of it is stored here.
class TMvkLoginForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMvkLoginForm(const QString &User, QWidget *parent = nullptr);

    // Asks for the login; nullopt when cancelled.
    static std::optional<TMvkLogin> Ask(QWidget *Parent, const QString &User);

    QLineEdit *UserEdit() const { return edt_User; }
    QLineEdit *PasswordEdit() const { return edt_Password; }

private:
    QLineEdit *edt_User = nullptr;
    QLineEdit *edt_Password = nullptr;
};
