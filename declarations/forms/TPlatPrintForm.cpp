/*
 * Asks how payment orders are to be laid out on the page and returns that choice with the print
 * settings. The constructor copies the incoming settings and presets the widgets; the getters
 * build the result from that copy and the current widget states. The static Execute ties this
 * together and writes to the caller's variables only after confirmation.
 */
#include "TPlatPrintForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "IPrinterCatalogue.h"

// The three layout buttons are created without a parent; the group box becomes their parent, and
// so their owner, when they are added to its layout below.
TPlatPrintForm::TPlatPrintForm(const TPlatejniPrintSettings &Settings, QWidget *parent)
    : QDialog(parent), m_settings(Settings), m_printers(new QComboBox(this)), m_noHighlight(new QCheckBox(this)),
      m_twoSame(new QRadioButton(QStringLiteral("По две еднакви на страница"))),
      m_twoDifferent(new QRadioButton(QStringLiteral("По две различни на страница"))),
      m_onePerPage(new QRadioButton(QStringLiteral("По едно на страница")))
{
    setWindowTitle(QStringLiteral("Изберете принтер"));

    IPrinterCatalogue &catalogue = PrinterCatalogue();
    const QStringList printers = catalogue.PrinterNames();
    m_printers->addItems(printers);
    // With no printers installed indexOf gives -1, which leaves the combo box without a current
    // entry; Settings relies on that to keep the saved name.
    m_printers->setCurrentIndex(
        int(printers.indexOf(PresetPlatPrinter(printers, catalogue.DefaultPrinter(), Settings.PrinterName))));
    // The box is a child of the dialog but is in no layout, so unless hidden it would be drawn
    // over the dialog's top left corner.
    m_printers->hide();
    m_noHighlight->setChecked(Settings.NoHighlight);
    m_noHighlight->hide();

    auto *graphic = new QRadioButton(QStringLiteral("Графично платежно"), this);
    graphic->setChecked(true);

    auto *arrangement = new QGroupBox(QStringLiteral("Начин на разположение:"), this);
    auto *arrangementLayout = new QVBoxLayout(arrangement);
    // Radio buttons exclude each other among siblings. Inside the group box these three form their
    // own set, so checking one does not uncheck the graphic button, whose parent is the dialog.
    for (QRadioButton *button : {m_twoSame, m_twoDifferent, m_onePerPage})
        arrangementLayout->addWidget(button);
    // The dialog starts on this layout each time; the caller's previous layout is not passed in.
    m_twoSame->setChecked(true);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *print = buttons->addButton(QStringLiteral("Печат"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отказ"), QDialogButtonBox::RejectRole);
    print->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(graphic);
    layout->addWidget(arrangement);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The inverse of Layout. TwoSame leaves the switch and shares the final return, so a value outside
// the listed cases also gets that button.
QRadioButton *TPlatPrintForm::LayoutButton(TPlatLayout Layout) const
{
    switch (Layout) {
    case TPlatLayout::OnePerPage:
        return m_onePerPage;
    case TPlatLayout::TwoDifferent:
        return m_twoDifferent;
    case TPlatLayout::TwoSame:
        break;
    }
    return m_twoSame;
}

TPlatejniPrintSettings TPlatPrintForm::Settings() const
{
    // Starts from the copy taken at construction, so any setting without a widget here comes back
    // unchanged.
    TPlatejniPrintSettings settings = m_settings;
    if (m_printers->currentIndex() >= 0)
        settings.PrinterName = m_printers->currentText();
    settings.NoHighlight = m_noHighlight->isChecked();
    return settings;
}

// Two equal orders per page is the fallback when neither of the other buttons is checked, matching
// the fallback in LayoutButton.
TPlatLayout TPlatPrintForm::Layout() const
{
    if (m_onePerPage->isChecked())
        return TPlatLayout::OnePerPage;
    if (m_twoDifferent->isChecked())
        return TPlatLayout::TwoDifferent;
    return TPlatLayout::TwoSame;
}

// Layout is output only: its incoming value is not read, and on cancel both references keep what
// they held.
bool TPlatPrintForm::Execute(QWidget *Parent, TPlatejniPrintSettings &Settings, TPlatLayout &Layout)
{
    TPlatPrintForm form(Settings, Parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    Settings = form.Settings();
    Layout = form.Layout();
    return true;
}
