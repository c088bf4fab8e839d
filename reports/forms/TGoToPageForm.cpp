#include "TGoToPageForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TGoToPageForm::TGoToPageForm(int pageCount, int current, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Смяна на страницата"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Страница:"), this));
    ed_Page = new QSpinBox(this);
    ed_Page->setRange(1, std::max(1, pageCount));
    ed_Page->setValue(std::clamp(current, 1, std::max(1, pageCount)));
    row->addWidget(ed_Page, 1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btn_Go = new QPushButton(QStringLiteral("Смени"), this);
    btn_Go->setDefault(true);
    btn_Cancel = new QPushButton(QStringLiteral("Отказ"), this);
    buttons->addWidget(btn_Go);
    buttons->addWidget(btn_Cancel);
    layout->addLayout(buttons);
    connect(btn_Go, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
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
