/*
 * Builds the frame that options windows share: an empty content area that takes the spare height
 * and a button row below it, both of which derived windows extend through the protected accessors.
 */
#include "TObezOptionsForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"

TObezOptionsForm::TObezOptionsForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Настройки"));
    auto *layout = new QVBoxLayout(this);
    m_content = new QVBoxLayout;
    layout->addLayout(m_content, 1);
    const DialogButtons buttons = NewDialogButtons(this, {.okName = "BitBtn1", .cancelName = "BitBtn2"});
    m_buttons = buttons.row;
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    layout->addLayout(m_buttons);
}
