/*
 * Asks for three notification counts in a modal dialog and hands them back through the caller's
 * structure. Execute fills the boxes from that structure, runs the form and copies the numbers
 * back only after acceptance, so a cancel leaves the caller's values as they were. The check sits
 * in accept, which closes the dialog only when the three boxes hold whole numbers of zero or more;
 * Counts then reads the same boxes through the same parser.
 */
#include "TUv62_PridPismOptsForm.h"

#include <optional>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "QdControls.h"
#include "QdMessages.h"
#include "TProtokConfigForm.h"
#include "TUv62PridPismInfo.h"

namespace {

// The text read as no number at all, as the count boxes always did.
constexpr int s_noNumber = -243;

// Reads in the C locale, so the user's regional settings don't change the result. Empty text,
// letters and numbers too big for an int give none. A negative number comes through for accept to
// refuse: -5 gets the "положителен" warning, while -243 gets the one for a missing number.
std::optional<int> countOf(const QLineEdit *edit)
{
    bool ok = false;
    const int value = QLocale::c().toInt(edit->text().trimmed(), &ok);
    if (!ok || value == s_noNumber)
        return std::nullopt;
    return value;
}

QLineEdit *countEdit(QWidget *parent, const char *name, int value)
{
    auto *edit = NewNamedControl<QLineEdit>(parent, name);
    edit->setText(QString::number(value));
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(90);
    return edit;
}

} // namespace

TUv62_PridPismOptsForm::TUv62_PridPismOptsForm(const TUv62PridPismInfo &Counts, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Придружително писмо"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Брой уведомления:"), this);
    auto *form = new QFormLayout(group);
    edt_Redovni = countEdit(group, "edt_Redovni", Counts.Redovni);
    edt_Korekcii = countEdit(group, "edt_Korekcii", Counts.Korekcii);
    edt_Zalichav = countEdit(group, "edt_Zalichav", Counts.Zalichav);
    form->addRow(QStringLiteral("Редовни:"), edt_Redovni);
    form->addRow(QStringLiteral("Коригиращи:"), edt_Korekcii);
    form->addRow(QStringLiteral("Заличаващи:"), edt_Zalichav);
    layout->addWidget(group);

    auto *buttons = new QHBoxLayout;
    btn_Upln = NewNamedControl<QPushButton>(this, "btn_Upln");
    btn_Upln->setText(QStringLiteral("Уполномощено лице"));
    btn_Upln->setAutoDefault(false);
    btn_OK = NewNamedControl<QPushButton>(this, "btn_OK");
    btn_OK->setText(QStringLiteral("Добре"));
    // Enter presses this button. The other two have autoDefault off, since a dialog's button
    // otherwise becomes the default one while it has the focus.
    btn_OK->setDefault(true);
    btn_Cancel = NewNamedControl<QPushButton>(this, "btn_Cancel");
    btn_Cancel->setText(QStringLiteral("Отказ"));
    btn_Cancel->setAutoDefault(false);
    buttons->addWidget(btn_Upln);
    buttons->addStretch(1);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    layout->addLayout(buttons);

    connect(btn_Upln, &QPushButton::clicked, this, [this] {
        TUplnInfo first, second, lice;
        TProtokConfigForm::Execute(first, second, lice, this);
    });
    // The pointer names the base slot, but accept is virtual, so the click runs the checks of the
    // override below.
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TUv62_PridPismOptsForm::accept()
{
    const struct {
        QLineEdit *edit;
        const char16_t *kind;
    } counts[] = {{edt_Redovni, u"редовни"}, {edt_Korekcii, u"коригиращи"}, {edt_Zalichav, u"заличаващи"}};
    // Stops at the first bad box: one warning at a time, with the focus put where the correction
    // is due and the dialog still open. Zero is accepted.
    for (const auto &count : counts) {
        const std::optional<int> value = countOf(count.edit);
        const QString kind = QString::fromUtf16(count.kind);
        if (!value) {
            ShowWarning(QStringLiteral("Задайте брой ") + kind + QStringLiteral(" записи"));
            count.edit->setFocus();
            return;
        }
        if (*value < 0) {
            ShowWarning(QStringLiteral("Задайте положителен брой ") + kind + QStringLiteral(" записи"));
            count.edit->setFocus();
            return;
        }
    }
    QDialog::accept();
}

// After acceptance the fallback 0 isn't needed; before it, a box that can't be read counts as 0
// and a negative number is returned as typed.
TUv62PridPismInfo TUv62_PridPismOptsForm::Counts() const
{
    TUv62PridPismInfo counts;
    counts.Redovni = countOf(edt_Redovni).value_or(0);
    counts.Korekcii = countOf(edt_Korekcii).value_or(0);
    counts.Zalichav = countOf(edt_Zalichav).value_or(0);
    return counts;
}

bool TUv62_PridPismOptsForm::Execute(TUv62PridPismInfo &Counts, QWidget *parent)
{
    TUv62_PridPismOptsForm form(Counts, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    Counts = form.Counts();
    return true;
}
