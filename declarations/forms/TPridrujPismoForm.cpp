/*
 * Sets up the shared period dialog with the period chooser's rules and its own title, and focuses
 * the OK button on acceptance.
 */
#include "TPridrujPismoForm.h"

#include <QPushButton>

#include "TChoosePeriodForm.h"

TPridrujPismoForm::TPridrujPismoForm(QWidget *parent) : TPeriodDialog(ChoosePeriodRules(), parent)
{
    setObjectName(QStringLiteral("PridrujPismoForm"));
    setWindowTitle(QStringLiteral("Придружително писмо"));
    finishLayout({});
}

void TPridrujPismoForm::closing(int result)
{
    if (result == QDialog::Accepted)
        btn_OK->setFocus(Qt::OtherFocusReason);
}
