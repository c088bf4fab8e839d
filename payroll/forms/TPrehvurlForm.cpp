/*
 * Asks for the source month, the range of target months, the way of copying and whom to copy.
 * SetSettings turns the settings into field texts, and the copy button sends the texts through
 * CheckPrehvurlInput, which has to pass before the stored settings change and the dialog closes.
 * ExecutePrehvurlDialog wraps this sequence and writes to the caller's settings only after
 * acceptance.
 */
#include "TPrehvurlForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "QdMessages.h"

namespace {

// The object name matters at run time: onCopy finds the field to focus by the name that the failed
// check returns.
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// A group with the month and year edits of one month.
QGroupBox *monthGroup(const QString &title, QLineEdit *month, QLineEdit *year, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QFormLayout(group);
    // Adding the edits to this layout moves them from the dialog into the group. They can still be
    // found by name from the dialog, because findChild searches nested widgets too.
    layout->addRow(QStringLiteral("Месец:"), month);
    layout->addRow(QStringLiteral("Година:"), year);
    return group;
}

} // namespace

TPrehvurlForm::TPrehvurlForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Прехвърляне"));
    edt_FromMesec = lineEdit(this, "edt_FromMesec", 2);
    edt_FromGodina = lineEdit(this, "edt_FromGodina", 4);
    edt_ToMesec_Beg = lineEdit(this, "edt_ToMesec_Beg", 2);
    edt_ToGodina_Beg = lineEdit(this, "edt_ToGodina_Beg", 4);
    edt_ToMesec_End = lineEdit(this, "edt_ToMesec_End", 2);
    edt_ToGodina_End = lineEdit(this, "edt_ToGodina_End", 4);

    auto *from = monthGroup(QStringLiteral("От:"), edt_FromMesec, edt_FromGodina, this);
    auto *to = new QGroupBox(QStringLiteral("До:"), this);
    auto *toLayout = new QHBoxLayout(to);
    toLayout->addWidget(monthGroup(QStringLiteral("Начало:"), edt_ToMesec_Beg, edt_ToGodina_Beg, to));
    toLayout->addWidget(monthGroup(QStringLiteral("Край:"), edt_ToMesec_End, edt_ToGodina_End, to));

    auto *rg_CopyWay = new QGroupBox(QStringLiteral("Начин:"), this);
    rg_CopyWay->setObjectName(QStringLiteral("rg_CopyWay"));
    auto *ways = new QVBoxLayout(rg_CopyWay);
    // The position of a caption is the CopyWayItem value: 0 asks before overwriting, 1 overwrites,
    // 2 deletes everything first, 3 does not overwrite. Reordering the captions would change what
    // a stored choice means. The buttons exclude one another because they share a parent.
    const QString captions[4] = {QStringLiteral("Питай преди да прeпокриеш"), QStringLiteral("Винаги препокривай"),
                                 QStringLiteral("Изтрий всичко преди копиране"), QStringLiteral("Не препокривай")};
    for (int i = 0; i < 4; ++i) {
        m_ways[i] = new QRadioButton(captions[i], rg_CopyWay);
        m_ways[i]->setObjectName(QStringLiteral("rg_CopyWay_%1").arg(i));
        ways->addWidget(m_ways[i]);
    }

    auto *copy = new QGroupBox(QStringLiteral("Копирай:"), this);
    auto *copyLayout = new QVBoxLayout(copy);
    cb_CopySluz = new QCheckBox(QStringLiteral("Служителите"), copy);
    cb_CopySluz->setObjectName(QStringLiteral("cb_CopySluz"));
    cb_CopySobst = new QCheckBox(QStringLiteral("Собственика"), copy);
    cb_CopySobst->setObjectName(QStringLiteral("cb_CopySobst"));
    copyLayout->addWidget(cb_CopySluz);
    copyLayout->addWidget(cb_CopySobst);

    // 32767 is the default limit of QLineEdit, so this field is not shortened the way the month
    // and year fields are.
    edt_EGN = lineEdit(this, "edt_EGN", 32767);
    auto *egnLabel = new QLabel(QStringLiteral("Копирай само с ЕГН:"), this);
    egnLabel->setBuddy(edt_EGN);

    // With okAccepts off the button does not close the dialog, which leaves onCopy free to check
    // the input first.
    const DialogButtons buttons = NewDialogButtons(
        this, {.okCaption = QStringLiteral("Копирай"), .okName = "BitBtn1", .cancelName = "BitBtn2", .okAccepts = false});
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    connect(BitBtn1, &QPushButton::clicked, this, &TPrehvurlForm::onCopy);

    // Leaving the first target month or year copies it into the last one.
    connect(edt_ToMesec_Beg, &QLineEdit::editingFinished, this, [this] {
        // Text that is not a month leaves the last month alone. Entering 3 here sets the last
        // month to 3 as well, so for a longer range the last month is filled in afterwards.
        if (IsMonthText(edt_ToMesec_Beg->text()))
            edt_ToMesec_End->setText(edt_ToMesec_Beg->text());
    });
    connect(edt_ToGodina_Beg, &QLineEdit::editingFinished, this, [this] {
        // Month and year are copied separately, so correcting only the first year keeps a last
        // month that was already entered.
        if (IsYearText(edt_ToGodina_Beg->text()))
            edt_ToGodina_End->setText(edt_ToGodina_Beg->text());
    });

    auto *top = new QHBoxLayout;
    top->addWidget(from);
    top->addWidget(to, 1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(rg_CopyWay, 1);
    middle->addWidget(copy);
    auto *egn = new QHBoxLayout;
    egn->addWidget(egnLabel);
    egn->addWidget(edt_EGN, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(egn);
    layout->addLayout(buttons.row);
}

TPrehvurlForm::~TPrehvurlForm() = default;

// Setting the texts from code does not raise editingFinished, so a range of several months is
// shown whole and its end is not overwritten by its start.
void TPrehvurlForm::SetInput(const TPrehvurlInput &Input)
{
    edt_FromMesec->setText(Input.FromMesec);
    edt_FromGodina->setText(Input.FromGodina);
    edt_ToMesec_Beg->setText(Input.ToMesecBeg);
    edt_ToGodina_Beg->setText(Input.ToGodinaBeg);
    edt_ToMesec_End->setText(Input.ToMesecEnd);
    edt_ToGodina_End->setText(Input.ToGodinaEnd);
    // The item is used as an array index without a check, so it must be from 0 to 3.
    m_ways[Input.CopyWayItem]->setChecked(true);
    cb_CopySluz->setChecked(Input.CopySluz);
    cb_CopySobst->setChecked(Input.CopySobst);
    edt_EGN->setText(Input.EGN);
}

// Collects the texts as typed; judging and converting them is left to CheckPrehvurlInput.
TPrehvurlInput TPrehvurlForm::Input() const
{
    TPrehvurlInput input;
    input.FromMesec = edt_FromMesec->text();
    input.FromGodina = edt_FromGodina->text();
    input.ToMesecBeg = edt_ToMesec_Beg->text();
    input.ToGodinaBeg = edt_ToGodina_Beg->text();
    input.ToMesecEnd = edt_ToMesec_End->text();
    input.ToGodinaEnd = edt_ToGodina_End->text();
    // If no button is checked, CopyWayItem keeps the value that a new TPrehvurlInput starts with.
    for (int i = 0; i < 4; ++i)
        if (m_ways[i]->isChecked())
            input.CopyWayItem = i;
    input.CopySluz = cb_CopySluz->isChecked();
    input.CopySobst = cb_CopySobst->isChecked();
    input.EGN = edt_EGN->text();
    return input;
}

void TPrehvurlForm::SetSettings(const TPrehvurlSettings &Settings)
{
    // The full settings are kept beside the fields because onCopy starts from them, so values that
    // the form does not show are carried through.
    m_settings = Settings;
    SetInput(PrehvurlInputOf(Settings));
}

void TPrehvurlForm::onCopy()
{
    // The check works on a copy, so a failed attempt leaves m_settings as it was even if some
    // values were already filled in.
    TPrehvurlSettings settings = m_settings;
    const TPrehvurlCheck check = CheckPrehvurlInput(Input(), settings);
    if (!check.ok()) {
        ShowWarning(check.Message);
        // A name that matches no widget gives null, and then only the warning is shown.
        if (auto *control = findChild<QWidget *>(check.Control))
            control->setFocus();
        return;
    }
    m_settings = settings;
    accept();
}

// Returns 1 when the copy was confirmed and 2 for every other way of closing, in which case
// Settings stays untouched.
int ExecutePrehvurlDialog(TPrehvurlSettings &Settings, QWidget *Parent)
{
    TPrehvurlForm form(Parent);
    form.SetSettings(Settings);
    if (form.exec() != QDialog::Accepted)
        return 2;
    Settings = form.Settings();
    return 1;
}
