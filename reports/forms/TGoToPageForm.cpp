/*
 * Asks for a page number in a spin box that cannot leave the report's range, so the result needs
 * no further check.
 */
#include "TGoToPageForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "DialogButtons.h"

TGoToPageForm::TGoToPageForm(int pageCount, int current, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Смяна на страницата"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Страница:"), this));
    ed_Page = new QSpinBox(this);
    // With a page count of 0 the range becomes 1 to 1 instead of turning upside down.
    ed_Page->setRange(1, std::max(1, pageCount));
    // A current page outside the range is pulled in: 12 of 10 pages starts at 10.
    ed_Page->setValue(std::clamp(current, 1, std::max(1, pageCount)));
    row->addWidget(ed_Page, 1);
    layout->addLayout(row);
    const DialogButtons buttons = NewDialogButtons(this, {.okCaption = QStringLiteral("Смени"), .okName = nullptr, .cancelName = nullptr});
    btn_Go = buttons.ok;
    btn_Cancel = buttons.cancel;
    layout->addLayout(buttons.row);
    // Selected so that typing replaces the number.
    ed_Page->selectAll();
}

bool TGoToPageForm::Execute(int pageCount, int &page, QWidget *parent)
{
    TGoToPageForm form(pageCount, page, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    page = form.ed_Page->value();
    return true;
}
