/*
 * Edits the details of one labour contract and opens its document. The constructor reads the
 * notification into m_uv, opens the contract's row in m_dog, binds the widgets to its fields and
 * loads them; only then does it start tracking changes in m_changed. Create() runs the way back:
 * widgets to row, check, post, document, and finally the document's ID into the row. A refused
 * check or a failed post stops it with the dialog still open.
 */
#include "TEnterTrDogForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DocFormChecks.h"
#include "DocValueList.h"
#include "DocumentStore.h"
#include "QdControls.h"
#include "TDataMod.h"
#include "TKeyFilterInstaller.h"
#include "TQdDateEdit.h"
#include "TrDogDetails.h"
#include "Uv62Reader.h"

namespace {

QLineEdit *numberEdit(QWidget *Parent, const char *Name, int MaxLength, TKeyFilterInstaller::KeyFilter Filter)
{
    auto *edit = NewNamedControl<QLineEdit>(Parent, Name);
    new TKeyFilterInstaller(edit, MaxLength, Filter);
    // Caps the width at two digits more than the field accepts, plus 16 pixels: a two-digit field
    // gets room for four zeros.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (MaxLength + 2) + 16);
    return edit;
}

} // namespace

TEnterTrDogForm::TEnterTrDogForm(const FolderDb &Db, const QString &EGN, int UvedID, TDocFormServices Services,
                                 QWidget *Parent)
    : QDialog(Parent), m_db(Db), m_services(std::move(Services)), m_egn(EGN), m_dog(Db), m_binder(m_dog, this)
{
    setObjectName(QStringLiteral("EnterTrDogForm"));
    setWindowTitle(QStringLiteral("Трудов договор"));
    // Has to come first: the number and name labels below are filled from m_uv, and Create() later
    // uses its ID as the key.
    ReadUv62Info(m_db, UvedID, m_uv);

    lbl_DogNomer = NewNamedControl<QLabel>(this, "lbl_DogNomer");
    lbl_DogNomer->setText(m_uv.DogNomer);
    lbl_Ime = NewNamedControl<QLabel>(this, "lbl_Ime");
    lbl_Ime->setText(TrDogPersonName(m_uv));
    auto *head = new QFormLayout;
    head->addRow(QStringLiteral("Трудов договор №:"), lbl_DogNomer);
    head->addRow(QStringLiteral("СЛУЖИТЕЛ:"), lbl_Ime);

    auto *staz = new QGroupBox(QStringLiteral("ТРУДОВ СТАЖ:"), this);
    auto *stazRow = new QHBoxLayout(staz);
    ed_staz_god = numberEdit(staz, "ed_staz_god", 2, DigitKeyFilter);
    ed_staz_mes = numberEdit(staz, "ed_staz_mes", 2, DigitKeyFilter);
    ed_staz_dni = numberEdit(staz, "ed_staz_dni", 2, DigitKeyFilter);
    // Built after the three edits exist, because the array copies their pointers.
    const std::pair<const char16_t *, QLineEdit *> stazParts[] = {
        {u"Години:", ed_staz_god}, {u"Месеци:", ed_staz_mes}, {u"Дни:", ed_staz_dni}};
    for (const auto &[caption, edit] : stazParts) {
        stazRow->addWidget(new QLabel(QString::fromUtf16(caption), staz));
        stazRow->addWidget(edit);
    }
    stazRow->addStretch();

    ed_staz_procent = numberEdit(this, TrDogControl::StazProcent, 3, DecimalKeyFilter);
    cb_vid_rabotno_vreme = NewNamedControl<QComboBox>(this, "cb_vid_rabotno_vreme");
    // Each item carries its code as item data, beside the caption made from the same code, so the
    // caption's wording can change without touching the code.
    cb_vid_rabotno_vreme->addItem(TrDogWorkingTimeText(1), 1);
    cb_vid_rabotno_vreme->addItem(TrDogWorkingTimeText(2), 2);
    cb_rabotno_vreme_chasa = NewNamedControl<QComboBox>(this, TrDogControl::RabotnoVremeChasa);
    // Must precede the key filter below: a combo box has no lineEdit() until it is editable.
    cb_rabotno_vreme_chasa->setEditable(true);
    // 8 is added first, so it is the current entry until the binder loads the row. The list is
    // only a set of suggestions; other values of up to two digits can be typed.
    for (int hours : {8, 4, 7, 6, 5, 3, 2, 1})
        cb_rabotno_vreme_chasa->addItem(QString::number(hours));
    new TKeyFilterInstaller(cb_rabotno_vreme_chasa->lineEdit(), 2, DigitKeyFilter);
    ed_god_plat_otp = numberEdit(this, TrDogControl::GodPlatOtp, 2, DigitKeyFilter);
    ed_srok_pred_sluj = numberEdit(this, TrDogControl::SrokPredSluj, 2, DigitKeyFilter);
    ed_drugi_usloviq = NewNamedControl<QLineEdit>(this, "ed_drugi_usloviq");
    ed_na_rabota_ot = NewNamedControl<TQdDateEdit>(this, TrDogControl::NaRabotaOt);
    lbl_Uv62 = NewNamedControl<QLabel>(this, "lbl_Uv62");
    lbl_Uv62->setText(QString::number(UvedID));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Годишен процент за стаж:"), ed_staz_procent);
    fields->addRow(QStringLiteral("Работно време:"), cb_vid_rabotno_vreme);
    fields->addRow(QStringLiteral("Работно време в часове:"), cb_rabotno_vreme_chasa);
    fields->addRow(QStringLiteral("Брой дни полагаем платен отпуск в годината:"), ed_god_plat_otp);
    fields->addRow(QStringLiteral("Срок на предизвестие при прекратяване на договора (месеца):"), ed_srok_pred_sluj);
    fields->addRow(QStringLiteral("Други условия:"), ed_drugi_usloviq);
    fields->addRow(QStringLiteral("Работникът ще постъпи на работа на:"), ed_na_rabota_ot);
    fields->addRow(QStringLiteral("Уведомление по чл. 62:"), lbl_Uv62);

    const DialogButtons buttons = NewCreateButtons(this);
    btn_Create = buttons.ok;
    btn_Cancel = buttons.cancel;
    connect(btn_Create, &QPushButton::clicked, this, &TEnterTrDogForm::Create);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(staz);
    layout->addLayout(fields);
    layout->addLayout(buttons.row);

    // The row is opened before the bindings are made and loaded, so load() has a record to read
    // from.
    OpenTrDogRow(m_db, UvedID, m_egn, m_dog);
    m_binder.bindNumber(ed_staz_god, QStringLiteral("sluj_staz_god"), 0);
    m_binder.bindNumber(ed_staz_mes, QStringLiteral("sluj_staz_mes"), 0);
    m_binder.bindNumber(ed_staz_dni, QStringLiteral("sluj_staz_dni"), 0);
    m_binder.bindNumber(ed_staz_procent, QStringLiteral("sluj_staz_procent"), 2);
    m_binder.bindCode(cb_vid_rabotno_vreme, QStringLiteral("sluj_vid_rabotno_vreme"));
    // Bound by text, not by code, because the value may be typed and match no item.
    m_binder.bindComboText(cb_rabotno_vreme_chasa, QStringLiteral("sluj_rabotno_vreme_chasa"));
    m_binder.bindNumber(ed_god_plat_otp, QStringLiteral("sluj_god_plat_otp"), 0);
    m_binder.bindNumber(ed_srok_pred_sluj, QStringLiteral("srok_pred_sluj"), 0);
    m_binder.bindText(ed_drugi_usloviq, QStringLiteral("drugi_usloviq"));
    m_binder.bindDate(ed_na_rabota_ot, QStringLiteral("sluj_na_rabota_ot"));
    // Loading comes before the change handlers are attached, so filling the widgets does not count
    // as an edit by the user.
    m_binder.load();
    // From here on any change of the details marks the contract as changed.
    for (int i = 0; i < m_dog.fieldCount(); ++i)
        m_dog.field(i).setOnChange([this](DataField &) { m_changed = true; });
}

// The destructor body runs before members are destroyed, so the row is closed while m_binder still
// exists.
TEnterTrDogForm::~TEnterTrDogForm()
{
    m_dog.close();
}

void TEnterTrDogForm::Create()
{
    // Moves what is in the widgets into the row first, since CheckTrDog() reads m_dog and not the
    // widgets. It also lets the change handlers set m_changed before that flag is passed on below.
    m_binder.commit();
    if (RefuseDocInput(this, CheckTrDog(m_uv.ID, m_uv.DogNomer, m_dog)))
        return;
    // Without a posted row no document is opened.
    if (!m_binder.post())
        return;
    // Taken after the post, so the document is built from the details as stored.
    const TDocValueList values = TrDogValueList(m_db, m_uv, m_dog, m_services.Firm());
    const DataField &stored = m_dog.fieldByName(QStringLiteral("doc_id"));
    // 0 stands for a contract that has no document yet.
    int docId = stored.isNull() ? 0 : stored.asInteger();
    // Kept for comparison, as ShowDocument() may put another ID into docId.
    const int before = docId;
    {
        // A new contract document's ID is stored with its row, in the row's transaction.
        const TDocumentStore::ScopedNewRowHook storeDocId([this](int Id) {
            // Writes straight to the table, keyed by the notification's ID, so m_dog does not
            // learn of it here. The hook lives only for this block; documents created later do not
            // touch this contract.
            m_db.exec(QStringLiteral("update dolmDog2 set doc_id = ? where Uv62_ID = ?"), {Id, m_uv.ID});
        });
        // m_changed tells the call whether the details were altered since loading.
        m_services.ShowDocument(values, QStringLiteral("RTF_TR_DOG"), m_changed, TrDogAddInfo(m_uv), docId, this);
    }
    // Brings the open row in line with the new ID. With no earlier document before is 0, so a new
    // ID of 57 is written to the row; reopening document 57 leaves both equal and the row is not
    // posted again.
    if (docId != before) {
        m_dog.edit();
        m_dog.fieldByName(QStringLiteral("doc_id")).setValue(docId);
        m_dog.post();
    }
    // Accepted even when docId stayed the same, because the details are already posted. A true
    // result from EditTrDog() therefore means saved details, not necessarily a new document.
    accept();
}

bool TEnterTrDogForm::EditTrDog(const QString &EGN, int UvedID, QWidget *Parent)
{
    TEnterTrDogForm form(DataMod().Db(), EGN, UvedID, TDocFormServices::Real(), Parent);
    return form.exec() == QDialog::Accepted;
}

// Free-function entry to the same dialog, shown without a parent window.
bool EditTrDog(const QString &EGN, int UvedID)
{
    return TEnterTrDogForm::EditTrDog(EGN, UvedID);
}
