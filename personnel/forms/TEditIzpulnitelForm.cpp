/*
 * Edits one performer row of a data set owned by the caller. NewIzpulnitel and EditIzpulnitel open
 * the row for change and call loadControls before the dialog runs. Text, number and date boxes go
 * through m_binder, while the radio buttons, lists and check box are moved by loadControls and
 * writeControls, so both ways must be kept in step when a field is added. On Accepted, done calls
 * save, which commits, validates and posts; otherwise the row's changes are cancelled.
 */
#include "TEditIzpulnitelForm.h"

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

#include "DataSet.h"
#include "DialogButtons.h"
#include "EQdException.h"
#include "Performers.h"
#include "QdControls.h"
#include "QdMessages.h"
#include "TKeyFilterInstaller.h"
#include "TOblastEditFilter.h"
#include "TQdDateEdit.h"

namespace {

// The length limit of two digit-only boxes, the personal number and the identity card number.
constexpr int s_numberLength = 10;

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    return NewNamedControl<QLineEdit>(parent, name);
}

TQdDateEdit *dateEdit(QWidget *parent, const char *name)
{
    return NewNamedControl<TQdDateEdit>(parent, name);
}

} // namespace

TEditIzpulnitelForm::TEditIzpulnitelForm(DataSet &Rows, QWidget *parent)
    : QDialog(parent), m_rows(Rows), m_binder(Rows, this)
{
    setWindowTitle(QStringLiteral("Изпълнител"));
    auto *layout = new QVBoxLayout(this);

    auto *person = new QGroupBox(QStringLiteral("Лице"), this);
    auto *personForm = new QFormLayout(person);
    edt_ID = lineEdit(person, "edt_ID");
    edt_ID->setReadOnly(true);
    edt_Ime = lineEdit(person, "edt_Ime");
    edt_Prezime = lineEdit(person, "edt_Prezime");
    edt_Familia = lineEdit(person, "edt_Familia");
    personForm->addRow(QStringLiteral("№:"), edt_ID);
    personForm->addRow(QStringLiteral("Име:"), edt_Ime);
    personForm->addRow(QStringLiteral("Презиме:"), edt_Prezime);
    personForm->addRow(QStringLiteral("Фамилия:"), edt_Familia);
    // Both radio buttons share this parent, which makes them exclude each other, and the widget
    // takes the place of the row's label in front of the number box.
    auto *numberKind = new QWidget(person);
    auto *numberRow = new QHBoxLayout(numberKind);
    numberRow->setContentsMargins(0, 0, 0, 0);
    rb_EGN = new QRadioButton(QStringLiteral("ЕГН:"), numberKind);
    rb_LN4 = new QRadioButton(QStringLiteral("ЛНЧ:"), numberKind);
    numberRow->addWidget(rb_EGN);
    numberRow->addWidget(rb_LN4);
    edt_EGN = lineEdit(person, "edt_EGN");
    personForm->addRow(numberKind, edt_EGN);
    edt_DataRazdane = dateEdit(person, "edt_DataRazdane");
    // This label and the one for the sex are kept as members because showForeignerFields hides
    // them together with their controls.
    lbl_DataRazdane = new QLabel(QStringLiteral("Дата на раждане:"), person);
    personForm->addRow(lbl_DataRazdane, edt_DataRazdane);
    cmb_Pol = new QComboBox(person);
    cmb_Pol->setObjectName(QStringLiteral("cmb_Pol"));
    cmb_Pol->addItems({QStringLiteral("Мъж"), QStringLiteral("Жена")});
    lbl_Pol = new QLabel(QStringLiteral("Пол:"), person);
    personForm->addRow(lbl_Pol, cmb_Pol);
    layout->addWidget(person);

    auto *card = new QGroupBox(QStringLiteral("Лична карта"), this);
    auto *cardForm = new QFormLayout(card);
    edt_Li4naK = lineEdit(card, "edt_Li4naK");
    edt_Li4naKData = dateEdit(card, "edt_Li4naKData");
    edt_Li4naKIzdOt = lineEdit(card, "edt_Li4naKIzdOt");
    cardForm->addRow(QStringLiteral("№:"), edt_Li4naK);
    cardForm->addRow(QStringLiteral("Дата на издаване:"), edt_Li4naKData);
    cardForm->addRow(QStringLiteral("Издадена от:"), edt_Li4naKIzdOt);
    layout->addWidget(card);

    auto *address = new QGroupBox(QStringLiteral("Адрес"), this);
    auto *addressForm = new QFormLayout(address);
    edt_Oblast = lineEdit(address, "edt_Oblast");
    btn_Oblast = new QPushButton(QStringLiteral("..."), address);
    btn_Oblast->setObjectName(QStringLiteral("btn_Oblast"));
    btn_Oblast->setToolTip(QStringLiteral("Избор на област"));
    // Keeps Enter in a text box from pressing the region button instead of the dialog's default
    // one.
    btn_Oblast->setAutoDefault(false);
    btn_Oblast->setMaximumWidth(btn_Oblast->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    auto *region = new QHBoxLayout;
    region->addWidget(edt_Oblast, 1);
    region->addWidget(btn_Oblast);
    edt_Naseleno = lineEdit(address, "edt_Naseleno");
    edt_PostCode = lineEdit(address, "edt_PostCode");
    edt_Adres = lineEdit(address, "edt_Adres");
    addressForm->addRow(QStringLiteral("Област:"), region);
    addressForm->addRow(QStringLiteral("Град/село:"), edt_Naseleno);
    addressForm->addRow(QStringLiteral("Пощенски код:"), edt_PostCode);
    addressForm->addRow(QStringLiteral("Адрес:"), edt_Adres);
    layout->addWidget(address);

    auto *insurance = new QFormLayout;
    cmb_TypeOsig = new QComboBox(this);
    cmb_TypeOsig->setObjectName(QStringLiteral("cmb_TypeOsig"));
    // The position in this list is the stored TypeOsig value, so the order of the entries must not
    // change.
    cmb_TypeOsig->addItems(PerformerInsuredKinds());
    insurance->addRow(QStringLiteral("Вид осигурен:"), cmb_TypeOsig);
    chk_Inv = new QCheckBox(QStringLiteral("Инвалид"), this);
    chk_Inv->setObjectName(QStringLiteral("chk_Inv"));
    insurance->addRow(QString(), chk_Inv);
    layout->addLayout(insurance);
    auto *note = new QLabel(QStringLiteral("Внимание: когато изпълнителят не се осигурява на друго основание, "
                                           "за доход под минималната работна заплата не се дължат осигурителни "
                                           "вноски."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    layout->addLayout(NewDialogButtons(this).row);
    setMinimumWidth(440);

    m_binder.bindText(edt_ID, QStringLiteral("ID"));
    m_binder.bindText(edt_Ime, QStringLiteral("Ime"));
    m_binder.bindText(edt_Prezime, QStringLiteral("Prezime"));
    m_binder.bindText(edt_Familia, QStringLiteral("Familia"));
    m_binder.bindText(edt_EGN, QStringLiteral("EGN"));
    m_binder.bindDate(edt_DataRazdane, QStringLiteral("DataRazdane"));
    m_binder.bindText(edt_Li4naK, QStringLiteral("Li4naK"));
    m_binder.bindDate(edt_Li4naKData, QStringLiteral("Li4naKData"));
    m_binder.bindText(edt_Li4naKIzdOt, QStringLiteral("Li4naKIzdOt"));
    m_binder.bindText(edt_Oblast, QStringLiteral("Oblast"));
    m_binder.bindText(edt_Naseleno, QStringLiteral("Naseleno"));
    m_binder.bindNumber(edt_PostCode, QStringLiteral("PostCode"), 0);
    m_binder.bindText(edt_Adres, QStringLiteral("Adres"));

    new TKeyFilterInstaller(edt_EGN, s_numberLength, DigitKeyFilter);
    new TKeyFilterInstaller(edt_Li4naK, s_numberLength, DigitKeyFilter);
    // The filter asks for the data set through the function when it needs it. It is kept in a
    // member because save and done have to work with it directly.
    m_oblastFilter = new TOblastEditFilter(edt_Oblast, edt_Naseleno, [this] { return &m_rows; });

    // clicked comes from the user and not from setChecked, so loadControls can set the buttons
    // without egnClicked clearing the birth date.
    connect(rb_EGN, &QRadioButton::clicked, this, &TEditIzpulnitelForm::egnClicked);
    connect(rb_LN4, &QRadioButton::clicked, this, &TEditIzpulnitelForm::showForeignerFields);
    connect(btn_Oblast, &QPushButton::clicked, this, [this] { m_oblastFilter->Choose(this); });
}

TEditIzpulnitelForm::~TEditIzpulnitelForm() = default;

// The row has to be appended before Type is set and the controls are loaded, or they would take
// the values of the row that was current before. A cancelled dialog drops the appended row in
// done.
bool TEditIzpulnitelForm::NewIzpulnitel(DataSet &Rows, QWidget *parent)
{
    TEditIzpulnitelForm form(Rows, parent);
    form.setWindowTitle(QStringLiteral("Нов изпълнител"));
    Rows.append();
    Rows.fieldByName(QStringLiteral("Type")).setAsInteger(1);
    form.loadControls();
    return form.exec() == Accepted;
}

bool TEditIzpulnitelForm::EditIzpulnitel(DataSet &Rows, QWidget *parent)
{
    TEditIzpulnitelForm form(Rows, parent);
    form.setWindowTitle(QStringLiteral("Редактиране на изпълнител"));
    Rows.edit();
    form.loadControls();
    return form.exec() == Accepted;
}

// Maps a field name from a failed check to its control, without regard to case. Fields shown in
// lists or buttons, such as TypeOsig, have no entry and give nullptr.
QWidget *TEditIzpulnitelForm::FieldWidget(const QString &fieldName) const
{
    const std::pair<const char *, QWidget *> widgets[] = {
        {"Ime", edt_Ime},         {"Prezime", edt_Prezime},       {"Familia", edt_Familia},
        {"EGN", edt_EGN},         {"DataRazdane", edt_DataRazdane}, {"Li4naK", edt_Li4naK},
        {"Li4naKData", edt_Li4naKData}, {"Li4naKIzdOt", edt_Li4naKIzdOt}, {"Oblast", edt_Oblast},
        {"Naseleno", edt_Naseleno}, {"PostCode", edt_PostCode},   {"Adres", edt_Adres}};
    for (const auto &[name, widget] : widgets)
        if (fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return widget;
    return nullptr;
}

// Shows the current row. The visibility of the birth date and sex is settled last, because it
// depends on the radio buttons set here.
void TEditIzpulnitelForm::loadControls()
{
    m_binder.load();
    const bool foreigner = m_rows.fieldByName(QStringLiteral("IsLN4")).asBoolean();
    rb_LN4->setChecked(foreigner);
    rb_EGN->setChecked(!foreigner);
    // True is the first entry, "Мъж", and false the second; writeControls uses the same order
    // backwards.
    cmb_Pol->setCurrentIndex(m_rows.fieldByName(QStringLiteral("Pol")).asBoolean() ? 0 : 1);
    const int typeOsig = m_rows.fieldByName(QStringLiteral("TypeOsig")).asInteger();
    // Only 0 to 2 are taken as positions; a stored 5, for example, shows the first entry, and
    // saving then writes 0.
    cmb_TypeOsig->setCurrentIndex(typeOsig >= 0 && typeOsig <= 2 ? typeOsig : 0);
    chk_Inv->setChecked(m_rows.fieldByName(QStringLiteral("aInv")).asBoolean());
    showForeignerFields();
}

// The counterpart of loadControls for the unbound controls. It runs before the validation, which
// looks at the row and not at the controls.
void TEditIzpulnitelForm::writeControls()
{
    m_rows.fieldByName(QStringLiteral("IsLN4")).setAsBoolean(rb_LN4->isChecked());
    m_rows.fieldByName(QStringLiteral("Pol")).setAsBoolean(cmb_Pol->currentIndex() == 0);
    m_rows.fieldByName(QStringLiteral("TypeOsig")).setAsInteger(cmb_TypeOsig->currentIndex());
    m_rows.fieldByName(QStringLiteral("aInv")).setAsBoolean(chk_Inv->isChecked());
}

// Birth date and sex are asked for only with an ЛНЧ, since an EGN already contains both. Hiding
// leaves the controls' values as they are.
void TEditIzpulnitelForm::showForeignerFields()
{
    const bool foreigner = rb_LN4->isChecked();
    for (QWidget *widget : {static_cast<QWidget *>(lbl_DataRazdane), static_cast<QWidget *>(edt_DataRazdane),
                            static_cast<QWidget *>(lbl_Pol), static_cast<QWidget *>(cmb_Pol)})
        widget->setVisible(foreigner);
}

// The date is removed from the row at the click, not when saving, so going back to ЛНЧ means
// entering it again.
void TEditIzpulnitelForm::egnClicked()
{
    showForeignerFields();
    // Holders of an EGN keep no birth date: it comes from the EGN.
    m_rows.fieldByName(QStringLiteral("DataRazdane")).clear();
}

// Brings the controls into the row, checks the row and posts it. False at any step leaves the
// dialog open with the row still in edit, so the user can correct it and try again.
bool TEditIzpulnitelForm::save()
{
    if (edt_Oblast->hasFocus()) {
        // The typed number becomes the region as on leaving the box; the box goes on
        // showing the number while it keeps the focus.
        m_oblastFilter->Leave();
        m_oblastFilter->Enter();
    }
    try {
        // Takes in the box that still has the focus as well; a text that does not fit its field
        // raises EQdException, and its message is shown.
        m_binder.commit();
    } catch (const EQdException &error) {
        ShowWarning(error.message());
        return false;
    }
    writeControls();
    if (const auto fault = ValidateIzpulnitel(m_rows)) {
        QWidget *widget = FieldWidget(fault->Field);
        // The control may be hidden, as the birth date is for a holder of an EGN, or have no entry
        // at all; then only the message appears.
        if (widget && widget->isVisible() && widget->isEnabled())
            widget->setFocus();
        ShowWarning(fault->Message);
        return false;
    }
    // The result of the post decides too: when it is false, done does not close the dialog.
    return m_binder.post();
}

// The common way out for saving, cancelling and closing the window. A failed save returns before
// the region filter is removed, so the box goes on working in the dialog that stays open.
void TEditIzpulnitelForm::done(int result)
{
    if (result == Accepted) {
        if (!save())
            return;
    }
    // Hiding the window takes the focus from the region box; its text must not reach
    // the row any more (after a cancel the dataset may stand on another row).
    edt_Oblast->removeEventFilter(m_oblastFilter);
    // Cancelling comes after the filter is removed, so the region box cannot write into the row
    // that is current afterwards.
    if (result != Accepted)
        m_binder.cancel();
    QDialog::done(result);
}
