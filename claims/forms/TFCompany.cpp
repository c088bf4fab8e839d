/*
 * Edits the employer's data as one CompanyEntry, which Entry reads from the widgets and SetEntry
 * writes to them. FillFromSettings and SaveDataToIni translate between that entry and the settings
 * record. OK validates first, then exports the records if a remembered identifier was changed,
 * then saves, and only then accepts. The menu path fills the dialog before showing it; a caller
 * that skips the filling gets empty texts and no remembered identifier, so OK exports nothing.
 */
#include "TFCompany.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ClaimsDialogButtons.h"
#include "ClaimsRegions.h"
#include "ClaimsSettings.h"
#include "IRecordExport.h"
#include "QdControls.h"
#include "QdMessages.h"

namespace {

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    return NewNamedControl<QLineEdit>(parent, name);
}

// Shown by onOk just before the export that a changed identifier causes.
const QString s_changedIdentifier = QStringLiteral(
    "Вие сменихте основни данни на работодателя.\r\nЩе бъде извършен експорт на данните, които"
    "\r\nса въведени до момента!\r\nМоля поставете носител в устройството !");

} // namespace

TFCompany::TFCompany(IRecordExport &exporter, ClaimsSettings &settings, const IClaimsClock &,
                     QWidget *parent)
    : QDialog(parent)
    , m_exporter(exporter)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("Данни за работодателя"));
    auto *layout = new QVBoxLayout(this);

    auto *kindRow = new QHBoxLayout;
    m_bulstat = new QRadioButton(QStringLiteral("БУЛСТАТ"), this);
    m_egn = new QRadioButton(QStringLiteral("ЕГН"), this);
    m_lnch = new QRadioButton(QStringLiteral("ЛНЧ"), this);
    m_bulstat->setObjectName(QStringLiteral("bulstat"));
    m_egn->setObjectName(QStringLiteral("egn"));
    m_lnch->setObjectName(QStringLiteral("lnch"));
    // Both sets of radio buttons end up with the dialog as parent, where Qt would treat them as
    // one exclusive set. Separate groups let the employer's kind and the representative's kind be
    // chosen independently.
    auto *kinds = new QButtonGroup(this);
    for (QRadioButton *b : {m_bulstat, m_egn, m_lnch}) {
        kinds->addButton(b);
        kindRow->addWidget(b);
        // The signal comes from the button that goes off as well as from the one that goes on, so
        // the slot runs more than once per change and looks at the states instead of the argument.
        connect(b, &QRadioButton::toggled, this, &TFCompany::onKindChanged);
    }
    kindRow->addStretch();
    layout->addLayout(kindRow);

    auto *top = new QFormLayout;
    m_identifierLabel = new QLabel(QStringLiteral("БУЛСТАТ"), this);
    m_identifier = lineEdit(this, "identifier");
    top->addRow(m_identifierLabel, m_identifier);
    m_name = lineEdit(this, "name");
    top->addRow(QStringLiteral("Наименование на осигурителя"), m_name);
    m_phone = lineEdit(this, "phone");
    top->addRow(QStringLiteral("Телефон"), m_phone);
    layout->addLayout(top);

    // The address fields are created with the dialog as parent; adding them to the box's layout
    // moves them into the box.
    auto *addressBox = new QGroupBox(this);
    auto *address = new QFormLayout(addressBox);
    m_city = lineEdit(this, "city");
    address->addRow(QStringLiteral("Град/Село"), m_city);
    m_municipality = lineEdit(this, "municipality");
    address->addRow(QStringLiteral("Община"), m_municipality);
    m_region = new QComboBox(this);
    m_region->setObjectName(QStringLiteral("region"));
    // The order matters for SetEntry, which falls back to the first item.
    m_region->addItems(ClaimsRegionList());
    address->addRow(QStringLiteral("Област"), m_region);
    m_address = lineEdit(this, "address");
    address->addRow(QStringLiteral("Адрес"), m_address);
    m_postalCode = lineEdit(this, "postalCode");
    address->addRow(QStringLiteral("Пощенски код"), m_postalCode);
    layout->addWidget(addressBox);

    m_fund = new QCheckBox(QStringLiteral("ОСИГУРИТЕЛНА КАСА"), this);
    m_fund->setObjectName(QStringLiteral("fund"));
    layout->addWidget(m_fund);

    auto *personBox = new QGroupBox(QStringLiteral("Представляван от "), this);
    auto *person = new QFormLayout(personBox);
    m_person1 = lineEdit(this, "person1");
    person->addRow(QStringLiteral("Име"), m_person1);
    m_person2 = lineEdit(this, "person2");
    person->addRow(QStringLiteral("Презиме"), m_person2);
    m_person3 = lineEdit(this, "person3");
    person->addRow(QStringLiteral("Фамилия"), m_person3);
    layout->addWidget(personBox);

    auto *rest = new QFormLayout;
    m_quality = lineEdit(this, "quality");
    rest->addRow(QStringLiteral("Качество на представляващ"), m_quality);
    m_mobile = lineEdit(this, "mobile");
    rest->addRow(QStringLiteral("Мобилен Телефон"), m_mobile);
    m_email = lineEdit(this, "email");
    rest->addRow(QStringLiteral("e-mail"), m_email);
    auto *personIdRow = new QHBoxLayout;
    m_personEgn = new QRadioButton(QStringLiteral("ЕГН"), this);
    m_personLnch = new QRadioButton(QStringLiteral("ЛНЧ"), this);
    m_personEgn->setObjectName(QStringLiteral("personEgn"));
    m_personLnch->setObjectName(QStringLiteral("personLnch"));
    auto *personKinds = new QButtonGroup(this);
    personKinds->addButton(m_personEgn);
    personKinds->addButton(m_personLnch);
    // One of the pair is thus selected from the start, and Entry reports personLnch as false until
    // the other is chosen.
    m_personEgn->setChecked(true);
    m_personId = lineEdit(this, "personId");
    personIdRow->addWidget(m_personEgn);
    personIdRow->addWidget(m_personLnch);
    personIdRow->addWidget(m_personId);
    rest->addRow(QStringLiteral("ЕГН/ЛНЧ"), personIdRow);
    m_cardNumber = lineEdit(this, "cardNumber");
    rest->addRow(QStringLiteral("Лична карта №"), m_cardNumber);
    auto *dateRow = new QHBoxLayout;
    m_cardDay = lineEdit(this, "cardDay");
    m_cardMonth = lineEdit(this, "cardMonth");
    m_cardYear = lineEdit(this, "cardYear");
    for (QLineEdit *e : {m_cardDay, m_cardMonth, m_cardYear})
        dateRow->addWidget(e);
    rest->addRow(QStringLiteral("Издадена на"), dateRow);
    m_cardIssuer = lineEdit(this, "cardIssuer");
    rest->addRow(QStringLiteral("Издадена от"), m_cardIssuer);
    layout->addLayout(rest);

    // The standard cancel button takes the role of "Изход" and keeps its rejecting behaviour under
    // a new caption and object name.
    DialogButtonsOptions options = ClaimsDialogButtons(false);
    options.cancelCaption = QStringLiteral("Изход");
    options.cancelName = "exit";
    const DialogButtons buttons = NewDialogButtons(this, options);
    m_ok = buttons.ok;
    m_exit = buttons.cancel;
    layout->addLayout(buttons.row);
    connect(m_ok, &QPushButton::clicked, this, &TFCompany::onOk);

    // Done after the label exists and the signals are connected, because checking the button calls
    // onKindChanged, which writes to the label.
    m_bulstat->setChecked(true);
    // The fund flag is taken from the settings even when FillFromSettings is not called, so an
    // unfilled dialog does not reset it on OK.
    m_fund->setChecked(m_settings.IsFund());
}

QString TFCompany::MenuWarning()
{
    return QStringLiteral(
        "В случай, че желаете да смените БУЛСТАТ на работодателя , моля извършете предварително "
        "операция ЕКСПОРТ НА ДАННИ и ПЕЧАТ НА ПРИДРУЖИТЕЛНО ПИСМО, след което преминете към смяна "
        "на БУЛСТАТ ! При промяна на останалите  данни (без БУЛСТАТ)- тези действия не се "
        "извършват !");
}

// Copies the caption of the checked kind to the label beside the identifier field. It depends only
// on the current states, so repeated calls give the same label.
void TFCompany::onKindChanged()
{
    if (m_bulstat->isChecked())
        m_identifierLabel->setText(m_bulstat->text());
    else if (m_egn->isChecked())
        m_identifierLabel->setText(m_egn->text());
    else if (m_lnch->isChecked())
        m_identifierLabel->setText(m_lnch->text());
}

// Hides the button only; Escape and the window frame can still reject the dialog.
void TFCompany::SetExitVisible(bool visible)
{
    m_exit->setVisible(visible);
}

// Takes the texts exactly as typed, without trimming or checking, so it can be called at any
// moment, also on invalid input. CompanyDataErrors judges the result.
CompanyEntry TFCompany::Entry() const
{
    CompanyEntry e;
    // БУЛСТАТ is the fallback when neither of the other two is checked.
    e.kind = m_egn->isChecked()    ? StoredIdentifier::Kind::Egn
             : m_lnch->isChecked() ? StoredIdentifier::Kind::Lnch
                                   : StoredIdentifier::Kind::Bulstat;
    e.identifier = m_identifier->text();
    e.name = m_name->text();
    e.phone = m_phone->text();
    e.city = m_city->text();
    e.municipality = m_municipality->text();
    e.region = m_region->currentText();
    e.address = m_address->text();
    e.postalCode = m_postalCode->text();
    e.fund = m_fund->isChecked();
    e.person1 = m_person1->text();
    e.person2 = m_person2->text();
    e.person3 = m_person3->text();
    e.quality = m_quality->text();
    e.mobile = m_mobile->text();
    e.email = m_email->text();
    e.personLnch = m_personLnch->isChecked();
    e.personId = m_personId->text();
    e.cardNumber = m_cardNumber->text();
    e.cardDay = m_cardDay->text();
    e.cardMonth = m_cardMonth->text();
    e.cardYear = m_cardYear->text();
    e.cardIssuer = m_cardIssuer->text();
    return e;
}

// Replaces the content of every field, but leaves the remembered identifier alone. A caller that
// needs the change check must set that separately, as FillFromSettings does.
void TFCompany::SetEntry(const CompanyEntry &e)
{
    switch (e.kind) {
    case StoredIdentifier::Kind::Bulstat:
        m_bulstat->setChecked(true);
        break;
    case StoredIdentifier::Kind::Egn:
        m_egn->setChecked(true);
        break;
    case StoredIdentifier::Kind::Lnch:
        m_lnch->setChecked(true);
        break;
    }
    m_identifier->setText(e.identifier);
    m_name->setText(e.name);
    m_phone->setText(e.phone);
    m_city->setText(e.city);
    m_municipality->setText(e.municipality);
    // findText gives -1 for a region that is not in the list, and the first item is then selected.
    // The text is trimmed so that surrounding spaces do not prevent a match.
    const int region = m_region->findText(e.region.trimmed());
    m_region->setCurrentIndex(region >= 0 ? region : 0);
    m_address->setText(e.address);
    m_postalCode->setText(e.postalCode);
    m_fund->setChecked(e.fund);
    m_person1->setText(e.person1);
    m_person2->setText(e.person2);
    m_person3->setText(e.person3);
    m_quality->setText(e.quality);
    m_mobile->setText(e.mobile);
    m_email->setText(e.email);
    (e.personLnch ? m_personLnch : m_personEgn)->setChecked(true);
    m_personId->setText(e.personId);
    m_cardNumber->setText(e.cardNumber);
    m_cardDay->setText(e.cardDay);
    m_cardMonth->setText(e.cardMonth);
    m_cardYear->setText(e.cardYear);
    m_cardIssuer->setText(e.cardIssuer);
}

// Reads the whole employer record once, turns it into an entry and lets SetEntry show it. Any text
// already typed is overwritten.
void TFCompany::FillFromSettings()
{
    const EmployerSettings s = m_settings.ReadEmployer();
    // The settings keep kind and number in one string; split separates them for the radio buttons
    // and the text field.
    const StoredIdentifier id = StoredIdentifier::split(s.identifier);
    CompanyEntry e;
    e.kind = id.kind;
    e.identifier = id.number;
    e.name = s.name;
    e.phone = s.phone;
    e.city = s.city;
    e.municipality = s.municipality;
    e.region = s.region;
    e.address = s.address;
    e.postalCode = s.postalCode;
    e.fund = s.fund;
    e.person1 = s.person1;
    e.person2 = s.person2;
    e.person3 = s.person3;
    e.quality = s.personQuality;
    e.mobile = s.mobile;
    e.email = s.email;
    // Only "2" selects ЛНЧ; any other value, an empty one included, selects ЕГН.
    e.personLnch = s.personFlag == u'2';
    e.personId = s.personEgn;
    e.cardNumber = s.cardNumber;
    e.cardDay = s.cardDay;
    e.cardMonth = s.cardMonth;
    e.cardYear = s.cardYear;
    e.cardIssuer = s.cardIssuer;
    SetEntry(e);
    // Just the number is remembered, because onOk compares it with the identifier field, which
    // holds no kind.
    m_remembered = id.number;
}

// The same check as in onOk, but without a message.
bool TFCompany::isValidData() const
{
    return CompanyDataErrors(Entry()).isEmpty();
}

// Writes whatever the fields hold without checking it, so callers must validate first, as onOk
// does. The settings receive one complete record, so a field added to CompanyEntry has to be
// copied both here and in FillFromSettings.
void TFCompany::SaveDataToIni()
{
    const CompanyEntry e = Entry();
    EmployerSettings s;
    // The counterpart of split in FillFromSettings: kind and number become one stored string
    // again.
    s.identifier = StoredIdentifier{e.kind, e.identifier}.joined();
    s.name = e.name;
    s.phone = e.phone;
    s.person1 = e.person1;
    s.person2 = e.person2;
    s.person3 = e.person3;
    s.personQuality = e.quality;
    s.address = e.address;
    s.city = e.city;
    s.postalCode = e.postalCode;
    s.municipality = e.municipality;
    // Trimmed here as well as on reading, so that padding in the list does not reach the settings.
    s.region = e.region.trimmed();
    s.mobile = e.mobile;
    s.email = e.email;
    s.personEgn = e.personId;
    // Must agree with the test in FillFromSettings, which recognises "2" alone.
    s.personFlag = e.personLnch ? QStringLiteral("2") : QStringLiteral("0");
    s.cardNumber = e.cardNumber;
    s.cardDay = e.cardDay;
    s.cardMonth = e.cardMonth;
    s.cardYear = e.cardYear;
    s.cardIssuer = e.cardIssuer;
    s.fund = e.fund;
    m_settings.WriteEmployer(s);
}

// On errors the dialog stays open with the input intact, and nothing is exported or saved.
void TFCompany::onOk()
{
    const QString errors = CompanyDataErrors(Entry());
    if (!errors.isEmpty()) {
        MessageDlg(errors, TMsgDlgType::mtError, {mbOK});
        return;
    }
    // With "123" remembered, "123" goes straight to saving while "124" exports first. An empty
    // remembered identifier means there was no earlier employer to export for. The comparison is
    // exact, so an added space counts as a change.
    if (m_identifier->text() != m_remembered && !m_remembered.isEmpty()) {
        ShowMessageDialog(s_changedIdentifier, TMsgDlgType::mtCustom, {mbOK});
        // Has to precede SaveDataToIni. The main window's exporter uses the same settings object,
        // which at this point still holds the old employer.
        m_exporter.ExportRecords();
    }
    SaveDataToIni();
    accept();
}

// Returns true only when OK passed the checks and the data was saved. The warning is purely
// informative: its single button leads on to the dialog.
bool TFCompany::ExecuteFromMenu(IRecordExport &exporter, ClaimsSettings &settings,
                                const IClaimsClock &clock, QWidget *parent)
{
    MessageDlg(MenuWarning(), TMsgDlgType::mtWarning, {mbOK});
    TFCompany dialog(exporter, settings, clock, parent);
    dialog.SetExitVisible(false);
    // Must run before exec, since it also sets the remembered identifier; without it a changed
    // number would be saved with no export.
    dialog.FillFromSettings();
    return dialog.exec() == QDialog::Accepted;
}
