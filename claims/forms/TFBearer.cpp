/*
 * Edits the bearer's details and saves them once they pass the check. The constructor builds the
 * controls and fills them from the settings; onOk carries the data back, from the fields through a
 * trimmed BearerEntry and the check to the settings. The entry holds the kind of number as a flag
 * and the settings hold it as a text, so both ends convert. The settings are written only in onOk,
 * so leaving the dialog another way keeps the old data.
 */
#include "TFBearer.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ClaimsDialogButtons.h"
#include "ClaimsSettings.h"
#include "IClaimsClock.h"
#include "QdControls.h"
#include "QdMessages.h"

namespace {

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    return NewNamedControl<QLineEdit>(parent, name);
}

} // namespace

TFBearer::TFBearer(ClaimsSettings &settings, const IClaimsClock &clock, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_clock(clock)
{
    setWindowTitle(QStringLiteral("Данни "));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Приносител"), this);
    auto *form = new QFormLayout(group);
    m_name = lineEdit(this, "name");
    form->addRow(QStringLiteral("Име"), m_name);
    m_midName = lineEdit(this, "midName");
    form->addRow(QStringLiteral("Презиме"), m_midName);
    m_famName = lineEdit(this, "famName");
    form->addRow(QStringLiteral("Фамилия"), m_famName);
    auto *idRow = new QHBoxLayout;
    m_isEgn = new QRadioButton(QStringLiteral("ЕГН"), this);
    m_isLnch = new QRadioButton(QStringLiteral("ЛНЧ"), this);
    m_isEgn->setObjectName(QStringLiteral("isEgn"));
    m_isLnch->setObjectName(QStringLiteral("isLnch"));
    // Within the group, checking one kind unchecks the other; Entry relies on this when it reads
    // only m_isLnch.
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(m_isEgn);
    kinds->addButton(m_isLnch);
    m_egn = lineEdit(this, "egn");
    idRow->addWidget(m_isEgn);
    idRow->addWidget(m_isLnch);
    idRow->addWidget(m_egn);
    form->addRow(idRow);
    m_cardNumber = lineEdit(this, "cardNumber");
    form->addRow(QStringLiteral("ЛК №"), m_cardNumber);
    auto *dateRow = new QHBoxLayout;
    m_cardDay = lineEdit(this, "cardDay");
    m_cardMonth = lineEdit(this, "cardMonth");
    m_cardYear = lineEdit(this, "cardYear");
    for (QLineEdit *e : {m_cardDay, m_cardMonth, m_cardYear})
        dateRow->addWidget(e);
    form->addRow(QStringLiteral("Издадена на : "), dateRow);
    m_cardIssuer = lineEdit(this, "cardIssuer");
    form->addRow(QStringLiteral("От"), m_cardIssuer);
    layout->addWidget(group);

    // With false, OK does not close the dialog by itself, which leaves onOk free to refuse.
    const DialogButtons buttons = NewDialogButtons(this, ClaimsDialogButtons(false));
    layout->addLayout(buttons.row);
    connect(buttons.ok, &QPushButton::clicked, this, &TFBearer::onOk);

    // The fields are loaded last because setEntry writes to controls that must already exist.
    const BearerSettings s = m_settings.ReadBearer();
    BearerEntry e;
    e.name = s.name;
    e.midName = s.midName;
    e.famName = s.famName;
    e.egn = s.egn;
    // Any flag other than "2", an empty one included, selects ЕГН.
    e.lnch = s.egnFlag == u'2';
    e.cardNumber = s.cardNumber;
    e.cardDay = s.cardDay;
    e.cardMonth = s.cardMonth;
    e.cardYear = s.cardYear;
    e.cardIssuer = s.cardIssuer;
    setEntry(e);
}

// Returns the texts exactly as typed; trimming is left to onOk.
BearerEntry TFBearer::Entry() const
{
    BearerEntry e;
    e.name = m_name->text();
    e.midName = m_midName->text();
    e.famName = m_famName->text();
    e.lnch = m_isLnch->isChecked();
    e.egn = m_egn->text();
    e.cardNumber = m_cardNumber->text();
    e.cardDay = m_cardDay->text();
    e.cardMonth = m_cardMonth->text();
    e.cardYear = m_cardYear->text();
    e.cardIssuer = m_cardIssuer->text();
    return e;
}

// Checks one kind button and leaves clearing the other to the group, so it can be called again
// with a different entry.
void TFBearer::setEntry(const BearerEntry &e)
{
    m_name->setText(e.name);
    m_midName->setText(e.midName);
    m_famName->setText(e.famName);
    (e.lnch ? m_isLnch : m_isEgn)->setChecked(true);
    m_egn->setText(e.egn);
    m_cardNumber->setText(e.cardNumber);
    m_cardDay->setText(e.cardDay);
    m_cardMonth->setText(e.cardMonth);
    m_cardYear->setText(e.cardYear);
    m_cardIssuer->setText(e.cardIssuer);
}

void TFBearer::onOk()
{
    // The trimmed values go back into the fields, so after an error the user sees the very texts
    // that were checked.
    const BearerEntry e = Entry().trimmed();
    setEntry(e);
    const QString errors = BearerDataErrors(e, m_clock.today());
    // An empty text means the entry passed. Otherwise the dialog stays open with the fields as
    // they are, and nothing is stored.
    if (!errors.isEmpty()) {
        MessageDlg(errors, TMsgDlgType::mtError, {mbOK});
        return;
    }
    BearerSettings s;
    s.name = e.name;
    s.midName = e.midName;
    s.famName = e.famName;
    s.egn = e.egn;
    // This mirrors the test in the constructor, so the chosen kind comes back when the dialog is
    // next opened.
    s.egnFlag = e.lnch ? QStringLiteral("2") : QStringLiteral("0");
    s.cardNumber = e.cardNumber;
    s.cardDay = e.cardDay;
    s.cardMonth = e.cardMonth;
    s.cardYear = e.cardYear;
    s.cardIssuer = e.cardIssuer;
    // Storing comes before accept, so a caller that continues once the dialog has closed finds the
    // new data in the settings.
    m_settings.WriteBearer(s);
    accept();
}
