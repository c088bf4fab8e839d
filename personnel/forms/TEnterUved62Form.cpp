/*
 * Edits one dolmUv62 record in a dialog. StartNew or StartOpen selects the record and puts it into
 * editing, and showRecord loads it into the controls; one of the two has to run before the dialog
 * is shown. Typed values reach the record through the field binder, while the picker and clear
 * buttons write to its fields directly. Saving and printing share store, which checks the record
 * and then posts it. A save also links the payroll row, if there is one, and closes the dialog; a
 * print puts the record back into editing so that work can go on.
 */
#include "TEnterUved62Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "DataModOperator.h"
#include "EDolmException.h"
#include "EQdException.h"
#include "IdentifierChecks.h"
#include "QdControls.h"
#include "QdDates.h"
#include "QdFiles.h"
#include "QdMessages.h"
#include "TDataMod.h"
#include "TDogOsnov.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "TQdDateEdit.h"
#include "TQdVariantHash.h"
#include "TUv62_Print.h"
#include "TUv62_PridPism.h"
#include "TUv62_PridPismOptsForm.h"
#include "TUv62PridPismInfo.h"
#include "TipDocTexts.h"
#include "TodayClock.h"
#include "TrDogEditor.h"
#include "Tform_Dlj.h"
#include "Tform_NKID.h"
#include "Uv62Entry.h"
#include "Uv62Reader.h"

namespace {

QString fieldText(const DataSet &data, const char *name)
{
    return data.fieldByName(QLatin1String(name)).asString();
}

// A null field and a value that IsEmptyDate takes for empty both come back as an invalid QDate, so
// callers have one form of "no date" to deal with.
QDate fieldDate(const DataSet &data, const char *name)
{
    const DataField &field = data.fieldByName(QLatin1String(name));
    if (field.isNull())
        return QDate();
    const QDate date = field.asDate();
    return IsEmptyDate(date) ? QDate() : date;
}

// A combo box of codes: each item's data is the number its text begins with.
QComboBox *codeBox(QWidget *parent, const char *name, const QList<QStringView> &texts)
{
    auto *box = NewNamedControl<QComboBox>(parent, name);
    // The number is what stands before the first hyphen: "2 - заличаване" gives the item data 2. A
    // text that does not start with a number would get 0, the same as a real code 0.
    for (QStringView text : texts)
        box->addItem(text.toString(), text.left(text.indexOf(u'-')).trimmed().toInt());
    return box;
}

QLineEdit *readOnlyEdit(QWidget *parent, const char *name)
{
    auto *edit = NewNamedControl<QLineEdit>(parent, name);
    edit->setReadOnly(true);
    return edit;
}

QPushButton *smallButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = NewNamedControl<QPushButton>(parent, name);
    button->setText(caption);
    // An auto-default button becomes the dialog's default while it has the focus; switching that
    // off keeps Enter for "Запис".
    button->setAutoDefault(false);
    button->setFixedWidth(32);
    return button;
}

} // namespace

// The form tests each of the services it calls before using it, so an empty one switches its
// action off instead of failing. Callers may therefore pass a partly filled set in place of this
// one.
TUv62FormServices TUv62FormServices::Real()
{
    TUv62FormServices services;
    services.ChooseNKPD = [](int Year, qint32 &Code, QString &Name, qint32 &SubNumber, QWidget *parent) {
        return Tform_Dlj::ChooseNKPD(Year, Code, Name, SubNumber, parent);
    };
    services.ChooseNKID = [](bool Use2008, QString &Code, QString &Name, QWidget *parent) {
        return Tform_NKID::ChooseNKID(Use2008, Code, Name, parent);
    };
    services.FindNKID = [](bool Use2008, QString &Code, QString &Name) {
        return Tform_NKID::FindNKID(Use2008, Code, Name);
    };
    // The printout is given the record's ID and not its field values, so the caller has to post
    // the record first. The window argument is not used here.
    services.PrintUv62 = [](int UvedID, const QString &Bulstat, QWidget *) {
        TQdVariantHash params;
        params.SetInteger(QStringLiteral("UvedID"), UvedID);
        params.SetString(QStringLiteral("Bulstat"), Bulstat);
        THtmlSpr::ShowSpr([] { return std::make_unique<TUv62_Print>(DataMod().Db()); }, &params);
    };
    services.PridPism = [](TUv62PridPismInfo &Counts, QWidget *parent) {
        // The options dialog works on Counts by reference, so the letter below is filled with what
        // the clerk confirmed there. Refusing the dialog ends the call with no letter made.
        if (!TUv62_PridPismOptsForm::Execute(Counts, parent))
            return;
        TFirmaInfo firm;
        Operator().GetFirmaInfo(firm);
        TQdVariantHash params;
        TUv62_PridPism::FillParams(params, firm, DataMod().FirmName(), DataMod().FirmTown(), Counts);
        THtmlSpr::ShowSpr<TUv62_PridPism>(&params);
    };
    return services;
}

// Members are initialised in the order of their declaration, so m_uv62 has to stay declared before
// m_binder, which is handed the dataset here.
TEnterUved62Form::TEnterUved62Form(TUv62FormServices Services, QWidget *parent)
    : QDialog(parent), m_services(std::move(Services)), m_uv62(DataMod().Db()), m_binder(m_uv62, this)
{
    setWindowTitle(QStringLiteral("Уведомление по чл. 62, ал. 4 от КТ"));
    RequireUv62Wage(m_uv62);
    buildControls();
}

TEnterUved62Form::~TEnterUved62Form() = default;

// Works in three passes: create and lay out the controls, bind them to record fields, then connect
// the signals. m_services must already be set, because the visibility of "Печат" depends on it.
void TEnterUved62Form::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int row = 0;
    // Puts a caption in column 0 and the field beside it. A field on its own spans columns 1 to 3;
    // with extra buttons it keeps column 1 and they take columns 2 and 3. The captured row counter
    // grows with each call, so the order of the calls is the order on the screen.
    auto addRow = [&](const QString &caption, QWidget *field, QWidget *extra1 = nullptr,
                      QWidget *extra2 = nullptr) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        if (!extra1) {
            grid->addWidget(field, row, 1, 1, 3);
        } else {
            grid->addWidget(field, row, 1);
            grid->addWidget(extra1, row, 2);
            if (extra2)
                grid->addWidget(extra2, row, 3);
        }
        ++row;
    };

    cb_KodKor = codeBox(this, "cb_KodKor", {u"0 - редовни данни", u"1 - коригирани", u"2 - заличаване"});
    addRow(QStringLiteral("1. Код за корекция:"), cb_KodKor);
    cb_TipDoc = codeBox(this, "cb_TipDoc", {TipDocTexts.begin(), TipDocTexts.end()});
    addRow(QStringLiteral("2. Тип на документа:"), cb_TipDoc);

    // The two radio buttons get a parent of their own, which keeps them in one line with the
    // number and makes them exclude each other.
    auto *person = new QWidget(this);
    auto *personRow = new QHBoxLayout(person);
    personRow->setContentsMargins(0, 0, 0, 0);
    rb_EGN = NewNamedControl<QRadioButton>(person, "rb_EGN");
    rb_EGN->setText(QStringLiteral("ЕГН"));
    rb_EGN->setChecked(true);
    rb_LN4 = NewNamedControl<QRadioButton>(person, "rb_LN4");
    rb_LN4->setText(QStringLiteral("ЛНЧ"));
    edt_EGN = NewNamedControl<QLineEdit>(person, "edt_EGN");
    personRow->addWidget(rb_EGN);
    personRow->addWidget(rb_LN4);
    personRow->addWidget(edt_EGN, 1);
    addRow(QStringLiteral("4. "), person);

    edt_FirstName = NewNamedControl<QLineEdit>(this, "edt_FirstName");
    addRow(QStringLiteral("5. Име:"), edt_FirstName);
    edt_SurName = NewNamedControl<QLineEdit>(this, "edt_SurName");
    addRow(QStringLiteral("6. Презиме:"), edt_SurName);
    edt_Family = NewNamedControl<QLineEdit>(this, "edt_Family");
    addRow(QStringLiteral("7. Фамилия:"), edt_Family);
    QList<QStringView> grounds;
    for (const TDogOsnov &ground : DogOsnovTable)
        grounds << ground.Name;
    cb_DogOsnov = codeBox(this, "cb_DogOsnov", grounds);
    addRow(QStringLiteral("8. Основание на договора:"), cb_DogOsnov);
    edt_DogNomer = NewNamedControl<QLineEdit>(this, "edt_DogNomer");
    addRow(QStringLiteral("9. Договор №:"), edt_DogNomer);
    de_DogDate = NewNamedControl<TQdDateEdit>(this, "de_DogDate");
    addRow(QStringLiteral("10. Дата на сключване:"), de_DogDate);
    edt_DogVuznagr = NewNamedControl<QLineEdit>(this, "edt_DogVuznagr");
    edt_DogVuznagr->setAlignment(Qt::AlignRight);
    addRow(QStringLiteral("11. Основно трудово възнаграждение:"), edt_DogVuznagr);
    de_DogSrok = NewNamedControl<TQdDateEdit>(this, "de_DogSrok");
    addRow(QStringLiteral("12. Срок на договора:"), de_DogSrok);
    // Read-only, like the other three classifier edits: code and name change together through the
    // picker or the clear button, so they stay a matching pair.
    edt_ImeDluj = readOnlyEdit(this, "edt_ImeDluj");
    addRow(QStringLiteral("13. Наименование на длъжността:"), edt_ImeDluj);
    edt_ID_NKPD = readOnlyEdit(this, "edt_ID_NKPD");
    btn_NKPD = smallButton(this, "btn_NKPD", QStringLiteral("..."));
    btn_NKPDClear = smallButton(this, "btn_NKPDClear", QStringLiteral("X"));
    addRow(QStringLiteral("14. Код по НКПД:"), edt_ID_NKPD, btn_NKPD, btn_NKPDClear);
    edt_ImeDeinost = readOnlyEdit(this, "edt_ImeDeinost");
    addRow(QStringLiteral("15. Икономическа дейност, в която е заето лицето"), edt_ImeDeinost);
    edt_ID_NKID = readOnlyEdit(this, "edt_ID_NKID");
    btn_NKID = smallButton(this, "btn_NKID", QStringLiteral("..."));
    btn_NKIDClear = smallButton(this, "btn_NKIDClear", QStringLiteral("X"));
    addRow(QStringLiteral("16. Код по НКИД:"), edt_ID_NKID, btn_NKID, btn_NKIDClear);
    de_DateEnd = NewNamedControl<TQdDateEdit>(this, "de_DateEnd");
    addRow(QStringLiteral("17. Дата на прекратяване:"), de_DateEnd);
    cb_Izprateno = NewNamedControl<QCheckBox>(this, "cb_Izprateno");
    cb_Izprateno->setText(QStringLiteral("Предадено в НАП"));
    grid->addWidget(cb_Izprateno, row++, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    btn_Save = NewNamedControl<QPushButton>(this, "btn_Save");
    btn_Save->setText(QStringLiteral("Запис"));
    btn_Save->setDefault(true);
    btn_Cancel = NewNamedControl<QPushButton>(this, "btn_Cancel");
    btn_Cancel->setText(QStringLiteral("Отказ"));
    btn_Print = NewNamedControl<QPushButton>(this, "btn_Print");
    btn_Print->setText(QStringLiteral("Печат"));
    btn_Print->setVisible(bool(m_services.PrintUv62));
    btn_TrDog = NewNamedControl<QPushButton>(this, "btn_TrDog");
    btn_TrDog->setText(QStringLiteral("Тр. договор"));
    // Hidden until tipDocChosen finds that the button applies.
    btn_TrDog->hide();
    for (QPushButton *button : {btn_Cancel, btn_Print, btn_TrDog})
        button->setAutoDefault(false);
    buttons->addWidget(btn_TrDog);
    buttons->addStretch(1);
    buttons->addWidget(btn_Print);
    buttons->addWidget(btn_Save);
    buttons->addWidget(btn_Cancel);
    layout->addLayout(buttons);

    // Each binding ties a control to one field for loading and committing. IsLn4 has none:
    // showRecord sets the radio buttons from it and store writes it back.
    m_binder.bindCode(cb_KodKor, QStringLiteral("KodKor"));
    m_binder.bindCode(cb_TipDoc, QStringLiteral("TipDoc"));
    m_binder.bindCode(cb_DogOsnov, QStringLiteral("DogOsnov"));
    m_binder.bindText(edt_EGN, QStringLiteral("EGN"));
    // The lower bound of 0 matters. QLineEdit emits editingFinished only for input its validator
    // accepts, so a pattern asking for exactly ten digits would keep egnLeft from ever seeing a
    // number that is too short.
    edt_EGN->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), edt_EGN));
    m_binder.bindText(edt_FirstName, QStringLiteral("FirstName"));
    m_binder.bindText(edt_SurName, QStringLiteral("SurName"));
    m_binder.bindText(edt_Family, QStringLiteral("Family"));
    m_binder.bindText(edt_DogNomer, QStringLiteral("DogNomer"));
    m_binder.bindDate(de_DogDate, QStringLiteral("DogDate"));
    m_binder.bindNumber(edt_DogVuznagr, QStringLiteral("DogVuznagr"), 2);
    m_binder.bindDate(de_DogSrok, QStringLiteral("DogSrok"));
    m_binder.bindText(edt_ImeDluj, QStringLiteral("ImeDluj"));
    m_binder.bindText(edt_ID_NKPD, QStringLiteral("ID_NKPD"));
    m_binder.bindText(edt_ImeDeinost, QStringLiteral("ImeDeinost"));
    m_binder.bindText(edt_ID_NKID, QStringLiteral("ID_NKID"));
    m_binder.bindDate(de_DateEnd, QStringLiteral("DateEnd"));
    m_binder.bindCheck(cb_Izprateno, QStringLiteral("Izprateno"));

    connect(edt_EGN, &QLineEdit::editingFinished, this, &TEnterUved62Form::egnLeft);
    // The activated signal comes from a choice by the user, not from the index being set in code,
    // so loading a record does not run tipDocChosen.
    connect(cb_TipDoc, &QComboBox::activated, this, &TEnterUved62Form::tipDocChosen);
    connect(btn_NKPD, &QPushButton::clicked, this, &TEnterUved62Form::chooseNkpd);
    connect(btn_NKID, &QPushButton::clicked, this, &TEnterUved62Form::chooseNkid);
    connect(btn_NKPDClear, &QPushButton::clicked, this, [this] { clearFields("ID_NKPD", "ImeDluj"); });
    connect(btn_NKIDClear, &QPushButton::clicked, this, [this] { clearFields("ID_NKID", "ImeDeinost"); });
    connect(btn_Save, &QPushButton::clicked, this, &TEnterUved62Form::saveClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Print, &QPushButton::clicked, this, &TEnterUved62Form::printClick);
    connect(btn_TrDog, &QPushButton::clicked, this, &TEnterUved62Form::trDogClick);
}

void TEnterUved62Form::StartNew(DataSet &Row, int TipDoc)
{
    // The query is opened with ID 0 just to have a live dataset to which AppendUv62ForRow can add
    // the new record.
    m_uv62.setLiveQuery(QStringLiteral("dolmUv62"), QStringLiteral("ID=?"), {0});
    m_uv62.open();
    TFirmaInfo firm;
    Operator().GetFirmaInfo(firm);
    AppendUv62ForRow(m_uv62, Row, TipDoc, firm.NKID2008);
    // A type of 1 or more is fixed by the caller: NewUved62Prekr passes 3 and the box is locked.
    // With 0 the clerk may still choose.
    cb_TipDoc->setEnabled(TipDoc < 1);
    // Only the address is kept, and saveClick uses it later, so the caller's row dataset has to
    // outlive the form.
    m_row = &Row;
    showRecord();
}

void TEnterUved62Form::StartOpen(int ID)
{
    m_uv62.setLiveQuery(QStringLiteral("dolmUv62"), QStringLiteral("ID=?"), {ID});
    m_uv62.open();
    // Tested before editStored, so that a missing record raises the exception instead of being
    // edited.
    if (m_uv62.isEmpty())
        throw EDolmException(QStringLiteral("Ненамерено уведомление с номер ") + QString::number(ID));
    editStored();
    // Without a row, saveClick stores the notification and links nothing.
    m_row = nullptr;
    showRecord();
}

// Puts the stored record into editing, both when it is opened and again after a print has posted
// it. A null Izprateno becomes false, which gives the check box a definite state. That change
// belongs to the edit and is dropped if the edit is cancelled.
void TEnterUved62Form::editStored()
{
    m_uv62.edit();
    DataField &izprateno = m_uv62.fieldByName(QStringLiteral("Izprateno"));
    if (izprateno.isNull())
        izprateno.setAsBoolean(false);
}

// Writes to the record as well as to the controls, so the dataset must already be in an editing
// state.
void TEnterUved62Form::showRecord()
{
    QString code = fieldText(m_uv62, "ID_NKID").trimmed();
    // The activity name is looked up anew from the code and replaces the stored one. Without a
    // code, or without a lookup service, the stored name stays.
    if (!code.isEmpty() && m_services.FindNKID) {
        QString name;
        // The classifier edition follows the record's dates. A failed lookup leaves an empty name
        // rather than one that does not belong to the code. The lookup may change its local copy
        // of the code, but that copy is not written back.
        if (!m_services.FindNKID(Uv62UsesNkid2008(ClassifierYear()), code, name))
            name.clear();
        m_uv62.fieldByName(QStringLiteral("ImeDeinost")).setAsString(name);
    }
    const bool ln4 = m_uv62.fieldByName(QStringLiteral("IsLn4")).asBoolean();
    rb_LN4->setChecked(ln4);
    rb_EGN->setChecked(!ln4);
    // Loaded last, so that the controls show the name just looked up.
    m_binder.load();
}

// Reads the record and not the date controls, so a typed date counts once the binder has written
// it. Empty dates are passed on as invalid ones.
int TEnterUved62Form::ClassifierYear() const
{
    return Uv62ClassifierYear(fieldDate(m_uv62, "DateEnd"), fieldDate(m_uv62, "DogSrok"),
                              fieldDate(m_uv62, "DogDate"));
}

// Maps a failed check to the widget that should get the focus. A new TUv62Control value needs a
// case here; otherwise the result is nullptr, and CheckInput warns without moving the focus.
QWidget *TEnterUved62Form::controlOf(TUv62Control control) const
{
    switch (control) {
    case TUv62Control::EGN:
        return edt_EGN;
    case TUv62Control::FirstName:
        return edt_FirstName;
    case TUv62Control::SurName:
        return edt_SurName;
    case TUv62Control::Family:
        return edt_Family;
    case TUv62Control::DogNomer:
        return edt_DogNomer;
    case TUv62Control::DogDate:
        return de_DogDate;
    // The code edits are read-only, so the focus goes to the button that opens the picker, where
    // the clerk can correct the value.
    case TUv62Control::NKPD:
        return btn_NKPD;
    case TUv62Control::NKID:
        return btn_NKID;
    case TUv62Control::DateEnd:
        return de_DateEnd;
    }
    return nullptr;
}

bool TEnterUved62Form::CheckInput()
{
    // Everything below is read from the record, so the typed values have to be committed first;
    // otherwise the checks would run on the old ones. An EQdException raised here is left to the
    // caller, and store shows it.
    m_binder.commit();
    TUv62Input input;
    input.EGN = fieldText(m_uv62, "EGN");
    input.FirstName = fieldText(m_uv62, "FirstName");
    input.SurName = fieldText(m_uv62, "SurName");
    input.Family = fieldText(m_uv62, "Family");
    input.DogNomer = fieldText(m_uv62, "DogNomer");
    input.DogDate = fieldDate(m_uv62, "DogDate");
    input.TipDoc = m_uv62.fieldByName(QStringLiteral("TipDoc")).asInteger();
    input.ID_NKPD = fieldText(m_uv62, "ID_NKPD");
    input.ID_NKID = fieldText(m_uv62, "ID_NKID");
    input.DateEnd = fieldDate(m_uv62, "DateEnd");
    const std::optional<TUv62InputError> error = CheckUv62Input(input);
    if (!error)
        return true;
    ShowWarning(error->Text);
    if (QWidget *control = controlOf(error->Control))
        control->setFocus();
    return false;
}

// A wrong number is only warned about here and stays in the edit. With "ЛНЧ" chosen the test is
// skipped, because it applies to an ЕГН only.
void TEnterUved62Form::egnLeft()
{
    const QString egn = edt_EGN->text();
    if (rb_EGN->isChecked() && !IsValidEGN(egn))
        ShowWarning(QStringLiteral("ЕГН ") + egn + QStringLiteral(" най-вероятно е грешно"));
}

// The button needs all three: type 1, debug mode and a registered editor. Choosing another type
// hides it again.
void TEnterUved62Form::tipDocChosen()
{
    btn_TrDog->setVisible(cb_TipDoc->currentData().toInt() == 1 && IsDebugMode() && bool(TrDogEditor()));
}

void TEnterUved62Form::chooseNkpd()
{
    if (!m_services.ChooseNKPD)
        return;
    // The stored code is two groups of four digits: "24110007" splits into code 2411 and
    // sub-number 7. An empty field gives 0 for both.
    const QString current = fieldText(m_uv62, "ID_NKPD");
    qint32 code = current.mid(0, 4).toInt();
    qint32 subNumber = current.mid(4, 4).toInt();
    QString name;
    if (!m_services.ChooseNKPD(SystemToday().year(), code, name, subNumber, this))
        return;
    // Both numbers are padded to four digits, so 111 and 5 become "01110005". Without the zeros
    // the next split at position 4 would cut in the wrong place.
    m_uv62.fieldByName(QStringLiteral("ID_NKPD"))
        .setAsString(QStringLiteral("%1%2").arg(code, 4, 10, QLatin1Char('0')).arg(subNumber, 4, 10, QLatin1Char('0')));
    m_uv62.fieldByName(QStringLiteral("ImeDluj")).setAsString(name);
}

// The current code goes to the picker and the chosen one comes back in the same variable. The
// edition offered follows the record's dates, as in showRecord. Cancelling leaves both fields as
// they were.
void TEnterUved62Form::chooseNkid()
{
    if (!m_services.ChooseNKID)
        return;
    QString code = fieldText(m_uv62, "ID_NKID");
    QString name;
    if (!m_services.ChooseNKID(Uv62UsesNkid2008(ClassifierYear()), code, name, this))
        return;
    m_uv62.fieldByName(QStringLiteral("ID_NKID")).setAsString(code);
    m_uv62.fieldByName(QStringLiteral("ImeDeinost")).setAsString(name);
}

// Clears the code and its name together, so that no name is left standing without its code.
void TEnterUved62Form::clearFields(const char *code, const char *name)
{
    m_uv62.fieldByName(QLatin1String(code)).clear();
    m_uv62.fieldByName(QLatin1String(name)).clear();
}

// The one way to the database for saving and printing. A failed check or an EQdException raised
// while committing returns false with nothing posted, and the record stays open for correction.
bool TEnterUved62Form::store()
{
    try {
        if (!CheckInput())
            return false;
        // Written by hand because the radio buttons are not bound, and before the post so that it
        // is stored with the rest.
        m_uv62.fieldByName(QStringLiteral("IsLn4")).setAsBoolean(rb_LN4->isChecked());
    } catch (const EQdException &e) {
        ShowError(e.message());
        return false;
    }
    return m_binder.post();
}

void TEnterUved62Form::saveClick()
{
    if (!store())
        return;
    // Linking comes after a successful store, so the row never points to a notification that
    // failed its checks. An opened notification has no row and skips this.
    if (m_row)
        LinkUv62ToRow(*m_row, m_uv62.fieldByName(QStringLiteral("ID")).asInteger());
    accept();
}

// Stores first, because the printout finds the notification by its ID. What is posted here stays
// stored even if the dialog is cancelled afterwards; only later changes are dropped.
void TEnterUved62Form::printClick()
{
    if (!m_services.PrintUv62 || !store())
        return;
    try {
        m_services.PrintUv62(m_uv62.fieldByName(QStringLiteral("ID")).asInteger(), Operator().GetFirmaBulstat(),
                             this);
    } catch (const EQdException &e) {
        ShowError(e.message());
    }
    // Runs after a failed print too: the post has ended the edit, and the dialog needs the record
    // editable again.
    editStored();
}

void TEnterUved62Form::trDogClick()
{
    // The number comes from the edit as it is typed now, the ID from the record. With no editor
    // registered the click does nothing.
    if (const TEditTrDog &editor = TrDogEditor())
        editor(edt_EGN->text(), m_uv62.fieldByName(QStringLiteral("ID")).asInteger());
}

// Accepting and rejecting a QDialog both end here, so this is the one place to drop an unfinished
// edit. After "Запис" the record is already posted and there is nothing to cancel.
void TEnterUved62Form::done(int result)
{
    if (m_uv62.active()
        && (m_uv62.state() == TDataSetState::Edit || m_uv62.state() == TDataSetState::Insert))
        m_binder.cancel();
    QDialog::done(result);
}

// StartNew runs before exec, so an exception from it reaches the caller without the window having
// been shown.
bool TEnterUved62Form::NewUved62ForRow(DataSet &Row, int TipDoc, QWidget *parent)
{
    TEnterUved62Form form(TUv62FormServices::Real(), parent);
    form.StartNew(Row, TipDoc);
    return form.exec() == QDialog::Accepted;
}

bool TEnterUved62Form::NewUved62DopSpor(DataSet &Row, QWidget *parent)
{
    return NewUved62ForRow(Row, 2, parent);
}

bool TEnterUved62Form::NewUved62Prekr(DataSet &Row, QWidget *parent)
{
    return NewUved62ForRow(Row, 3, parent);
}

bool TEnterUved62Form::OpenUved62(int ID, QWidget *parent)
{
    TEnterUved62Form form(TUv62FormServices::Real(), parent);
    form.StartOpen(ID);
    return form.exec() == QDialog::Accepted;
}

// The leading :: selects the free function; without it the method would call itself without end.
// FindUved62 below depends on it in the same way.
void TEnterUved62Form::ReadUv62Info(int ID, TUv62Info &Info)
{
    ::ReadUv62Info(ID, Info);
}

void TEnterUved62Form::FindUved62(const QString &EGN, const QDate &DogDate, TUv62Info &Info)
{
    ::FindUved62(EGN, DogDate, Info);
}
