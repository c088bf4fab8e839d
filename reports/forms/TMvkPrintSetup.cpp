#include "TMvkPrintSetup.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "TMvkPrinter.h"

namespace {

QSpinBox *spin(QWidget *parent, int maximum, int value)
{
    auto *box = new QSpinBox(parent);
    box->setRange(1, std::max(1, maximum));
    box->setValue(value);
    return box;
}

} // namespace

TMvkPrintSetup::TMvkPrintSetup(TMvkPrinter *printer, const QString &iniFileName, QWidget *parent)
    : QDialog(parent), m_printer(printer), m_iniFileName(iniFileName)
{
    setWindowTitle(QStringLiteral("Печат"));
    const int pages = printer ? printer->PageCount() : 1;
    const bool text = printer
        && (printer->SprVid() == TSprVid::svTextFile || printer->SprVid() == TSprVid::svActiveText);
    const int strips = printer && text ? printer->Strips() : 1;

    auto *layout = new QVBoxLayout(this);
    auto *copies = new QHBoxLayout;
    copies->addWidget(new QLabel(QStringLiteral("Брой копия:"), this));
    ed_Copies = spin(this, 100, 1);
    copies->addWidget(ed_Copies);
    copies->addStretch();
    layout->addLayout(copies);

    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    rb_Range = new QRadioButton(QStringLiteral("От страница - До страница"), group);
    grid->addWidget(rb_Range, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("От:"), group), 1, 0);
    ed_From = spin(group, pages, 1);
    grid->addWidget(ed_From, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("До:"), group), 1, 2);
    ed_To = spin(group, pages, pages);
    grid->addWidget(ed_To, 1, 3);
    rb_Single = new QRadioButton(QStringLiteral("Единична "), group);
    grid->addWidget(rb_Single, 2, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Стрaница:"), group), 3, 0);
    ed_Page = spin(group, pages, 1);
    grid->addWidget(ed_Page, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Отрязък:"), group), 3, 2);
    ed_Strip = spin(group, strips, 1);
    grid->addWidget(ed_Strip, 3, 3);
    layout->addWidget(group);

    const DialogButtons buttons = NewDialogButtons(this, {.okCaption = QStringLiteral("Печат"), .okName = nullptr, .cancelName = nullptr, .okAccepts = false});
    btn_Print = buttons.ok;
    btn_Cancel = buttons.cancel;
    layout->addLayout(buttons.row);

    rb_Range->setChecked(true);
    if (!text) {
        rb_Range->setEnabled(false);
        rb_Single->setEnabled(false);
    }
    connect(rb_Range, &QRadioButton::toggled, this, &TMvkPrintSetup::updateGroups);
    connect(btn_Print, &QPushButton::clicked, this, &TMvkPrintSetup::btn_PrintClick);
    updateGroups();
}

// The chosen group's fields are enabled (a field whose limits are equal stays
// disabled), the other group's disabled.
void TMvkPrintSetup::updateGroups()
{
    const bool range = rb_Range->isChecked();
    auto enable = [](QSpinBox *box, bool on) { box->setEnabled(on && box->minimum() != box->maximum()); };
    enable(ed_From, range);
    enable(ed_To, range);
    enable(ed_Page, !range);
    enable(ed_Strip, !range);
}

bool TMvkPrintSetup::Execute()
{
    if (!m_printer)
        return false;
    return exec() == QDialog::Accepted;
}

void TMvkPrintSetup::btn_PrintClick()
{
    TPrintRequest request;
    request.copies = ed_Copies->value();
    request.range = rb_Range->isChecked();
    request.from = ed_From->value();
    request.to = ed_To->value();
    request.page = ed_Page->value();
    request.strip = ed_Strip->value() - 1;
    m_printer->Print(request);
    accept();
}
