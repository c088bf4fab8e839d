/*
 * Edits the firm's settings in one modal dialog. Execute reads the stored values, SetValues
 * spreads them over the fields, and Values collects them again when the user saves.
 * SaveBulstatValues then checks and stores them; its result decides whether the dialog closes or
 * the focus goes to a field that needs attention. The lists behind the small buttons come from
 * outside as TBulstatPickers, and the cooperative flag depends on the two activity numbers
 * throughout.
 */
#include "TBulstatForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

#include "DataModOperator.h"
#include "DialogButtons.h"
#include "FirmNames.h"
#include "QdControls.h"
#include "SlotGuard.h"
#include "TDataMod.h"
#include "TKeyFilterInstaller.h"

namespace {

// A length of zero or less means no limit from the caller, and the edit keeps Qt's own default.
QLineEdit *textEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = NewNamedControl<QLineEdit>(parent, name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// The length limits the content, while shownDigits sets just the width: the EGN field takes 10
// digits but has room for 14 zeros plus 16 pixels for the frame.
QLineEdit *digitEdit(QWidget *parent, const char *name, int maxLength, int shownDigits)
{
    QLineEdit *edit = textEdit(parent, name, maxLength);
    new TKeyFilterInstaller(edit, maxLength, DigitKeyFilter);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QString(shownDigits, QLatin1Char('0'))) + 16);
    return edit;
}

// autoDefault is off because a push button in a dialog would otherwise react to Enter and open a
// list while the user is typing.
QPushButton *pickButton(QWidget *parent, const char *name, const QString &hint)
{
    auto *button = NewNamedControl<QPushButton>(parent, name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
    return button;
}

// A text edit that never holds more than its column takes, typed or pasted.
void limitText(QPlainTextEdit *edit, int maxLength)
{
    if (maxLength <= 0)
        return;
    // QPlainTextEdit has no maximum length of its own. The filter handles typed keys; the
    // textChanged handler below catches text that arrives another way, such as a paste.
    new TKeyFilterInstaller(edit, maxLength, LengthKeyFilter);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxLength] {
        const QString text = edit->toPlainText();
        if (text.size() <= maxLength)
            return;
        // Setting the text emits textChanged again; the blocker keeps this handler from being
        // entered a second time.
        const QSignalBlocker blocker(edit);
        // The end is cut off: with a limit of 5, "abcdefg" becomes "abcde". setPlainText puts the
        // cursor at the start, hence the move to the end.
        edit->setPlainText(text.left(maxLength));
        edit->moveCursor(QTextCursor::End);
    });
}

// A field with its picker button beside it.
QWidget *withButton(QWidget *parent, QWidget *field, QPushButton *button)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field);
    row->addWidget(button);
    row->addStretch();
    return box;
}

} // namespace

// Builds the controls and connections but loads no data; the fields stay empty until SetValues is
// called.
TBulstatForm::TBulstatForm(int Year, TBulstatPickers Pickers, QWidget *parent)
    : QDialog(parent), m_year(Year), m_pickers(std::move(Pickers))
{
    setObjectName(QStringLiteral("BulstatForm"));
    setWindowTitle(QStringLiteral("Настройка на фирмата"));
    // The limits come from the storage side, so a field does not accept more text than its place
    // there can take.
    const TBulstatLengths lengths = BulstatLengths();

    ed_FirmName = textEdit(this, "ed_FirmName", lengths.FirmText);
    ed_FirmTown = textEdit(this, "ed_FirmTown", lengths.FirmText);
    ed_Bulstat = digitEdit(this, "ed_Bulstat", lengths.Bulstat, 15);
    mem_Adres = NewNamedControl<QPlainTextEdit>(this, "mem_Adres");
    // Tab leaves the address for the next field instead of inserting a tab character.
    mem_Adres->setTabChangesFocus(true);
    mem_Adres->setFixedHeight(mem_Adres->fontMetrics().lineSpacing() * 3 + 12);
    limitText(mem_Adres, lengths.Adres);
    ed_PostCode = digitEdit(this, "ed_PostCode", lengths.PostCode, 6);
    ed_FRCPodrazdel = textEdit(this, "ed_FRCPodrazdel", lengths.FRCPodrazdel);
    ed_Telefon = textEdit(this, "ed_Telefon", lengths.Telefon);
    ed_NKID2008 = digitEdit(this, "ed_NKID2008", lengths.NKID2008, 6);
    btn_NKID = pickButton(this, "btn_NKID", QStringLiteral("НКИД 2008"));
    ed_PorN2010 = digitEdit(this, "ed_PorN2010", 3, 5);
    btn_PorN2010 = pickButton(this, "btn_PorN2010", QStringLiteral("Икономически дейности 2009"));
    ed_PorN2011 = digitEdit(this, "ed_PorN2011", 3, 5);
    btn_PorN2011 = pickButton(this, "btn_PorN2011", QStringLiteral("Икономически дейности 2011"));
    ed_MOL = textEdit(this, "ed_MOL", lengths.ConfigValue);
    ed_MOL_EGN = digitEdit(this, "ed_MOL_EGN", 10, 14);
    ed_MOL_Dluj = textEdit(this, "ed_MOL_Dluj", lengths.ConfigValue);
    cb_Budget = NewNamedControl<QCheckBox>(this, "cb_Budget");
    cb_Budget->setText(QStringLiteral("Бюджетна организация"));
    cb_OsigKasa = NewNamedControl<QCheckBox>(this, "cb_OsigKasa");
    cb_OsigKasa->setText(QStringLiteral("Осигурителна каса"));
    cb_Koop = NewNamedControl<QCheckBox>(this, "cb_Koop");
    cb_Koop->setText(QStringLiteral("Кооперация"));
    // The box is hidden but not dropped: its state is still loaded, kept by ApplyKoopRule and
    // saved.
    cb_Koop->hide();
    btn_Smetki = NewNamedControl<QPushButton>(this, "btn_Smetki");
    btn_Smetki->setText(QStringLiteral("Банкови\r\nсметки"));
    btn_Smetki->setAutoDefault(false);

    auto *form = new QGridLayout;
    int row = 0;
    // Adds one grid row and moves row on, so the order of the calls is the order on screen.
    // Without an extra widget the field spans columns 1 and 2; with one it keeps column 1 and the
    // extra takes column 2.
    const auto add = [&](const QString &caption, QWidget *field, QWidget *extra = nullptr) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        form->addWidget(label, row, 0, field == mem_Adres ? Qt::AlignTop : Qt::Alignment());
        form->addWidget(field, row, 1, 1, extra ? 1 : 2);
        if (extra)
            form->addWidget(extra, row, 2);
        ++row;
    };
    add(QStringLiteral("Име на фирмата:"), ed_FirmName);
    add(QStringLiteral("Град:"), ed_FirmTown);
    add(QStringLiteral("ИДЕНТ.НОМЕР/БУЛСТАТ/ЕГН:"), ed_Bulstat);
    add(QStringLiteral("Адрес на фирмата:"), mem_Adres);
    add(QStringLiteral("Пощенски код:"), ed_PostCode);
    add(QStringLiteral("ТД или офис на НАП (Град):"), ed_FRCPodrazdel, btn_Smetki);
    add(QStringLiteral("Телефон:"), ed_Telefon);
    add(QStringLiteral("Код на осн.икон. дейност по НКИД 2008:"), withButton(this, ed_NKID2008, btn_NKID));
    add(QStringLiteral("Пореден номер на икон. дейност 2010:"), withButton(this, ed_PorN2010, btn_PorN2010));
    add(QStringLiteral("Пореден номер на икон. дейност 2011:"), withButton(this, ed_PorN2011, btn_PorN2011));
    form->setColumnStretch(1, 1);

    auto *mol = new QGroupBox(QStringLiteral("МОЛ:"), this);
    auto *molForm = new QGridLayout(mol);
    molForm->addWidget(new QLabel(QStringLiteral("Име:"), mol), 0, 0);
    molForm->addWidget(ed_MOL, 0, 1);
    molForm->addWidget(new QLabel(QStringLiteral("ЕГН:"), mol), 1, 0);
    molForm->addWidget(ed_MOL_EGN, 1, 1, Qt::AlignLeft);
    molForm->addWidget(new QLabel(QStringLiteral("Длъжност:"), mol), 2, 0);
    molForm->addWidget(ed_MOL_Dluj, 2, 1);
    molForm->setColumnStretch(1, 1);

    auto *flags = new QHBoxLayout;
    flags->addWidget(cb_Budget);
    flags->addSpacing(16);
    flags->addWidget(cb_OsigKasa);
    flags->addWidget(cb_Koop);
    flags->addStretch();

    // OK must not close the dialog by itself, because saving can be refused; btn_OKClick calls
    // accept after a successful save.
    const DialogButtons buttons = NewDialogButtons(this, {.okCaption = QStringLiteral("Запис"), .okAccepts = false});
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(mol);
    layout->addLayout(flags);
    layout->addLayout(buttons.row);
    setMinimumWidth(560);

    // A button without its picker is hidden. The click handlers call the pickers without testing
    // them, so this is what keeps an empty one from being called.
    btn_NKID->setVisible(bool(m_pickers.ChooseNkid));
    btn_PorN2010->setVisible(bool(m_pickers.ChooseActivityRow));
    btn_PorN2011->setVisible(bool(m_pickers.ChooseActivityRow));
    btn_Smetki->setVisible(bool(m_pickers.EnterNapAccounts));

    connect(btn_OK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btn_OKClick(); }); });
    connect(btn_NKID, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // The variable goes in with the current code and comes back with the chosen one; the
            // field changes just when the picker returns true.
            QString code = ed_NKID2008->text();
            if (m_pickers.ChooseNkid(this, code))
                ed_NKID2008->setText(code.left(ed_NKID2008->maxLength()));
        });
    });
    // The 2010 row is numbered in the list of 2009.
    connect(btn_PorN2010, &QPushButton::clicked, this, [this] { pickRow(ed_PorN2010, 2009); });
    connect(btn_PorN2011, &QPushButton::clicked, this, [this] { pickRow(ed_PorN2011, 2011); });
    connect(btn_Smetki, &QPushButton::clicked, this, [this] {
        // The town is taken from the field as it stands, so an edit that has not been saved yet is
        // used too.
        RunGuarded([this] { m_pickers.EnterNapAccounts(this, m_year, ed_FRCPodrazdel->text()); });
    });
    // editingFinished comes with Enter or on leaving the field, so the flag is not cleared at a
    // half-typed number.
    connect(ed_PorN2010, &QLineEdit::editingFinished, this, [this] { ApplyKoopRule(); });
    connect(ed_PorN2011, &QLineEdit::editingFinished, this, [this] { ApplyKoopRule(); });
}

// Returns true after a successful save and false when the dialog was cancelled.
bool TBulstatForm::Execute(int Year, const TBulstatPickers &Pickers, QWidget *parent)
{
    TBulstatForm form(Year, Pickers, parent);
    // The folder's name is a grey hint for an empty field. It is not part of text(), so an empty
    // name is still read back as empty.
    form.ed_FirmName->setPlaceholderText(FolderOwnName(DataMod().DataFolder()));
    form.SetValues(ReadBulstatValues(Operator(), TDataMod::IniFileName()));
    return form.exec() == QDialog::Accepted;
}

void TBulstatForm::SetValues(const TBulstatValues &Values)
{
    // The stored part has no field of its own; it is kept here so that Values can return it
    // unchanged.
    m_stored = Values.Stored;
    ed_FirmName->setText(Values.FirmName);
    ed_FirmTown->setText(Values.FirmTown);
    ed_Bulstat->setText(Values.Bulstat);
    mem_Adres->setPlainText(Values.Adres);
    ed_PostCode->setText(Values.PostCode);
    ed_FRCPodrazdel->setText(Values.FRCPodrazdel);
    ed_Telefon->setText(Values.Telefon);
    ed_NKID2008->setText(Values.NKID2008);
    ed_PorN2010->setText(Values.PorN2010);
    ed_PorN2011->setText(Values.PorN2011);
    ed_MOL->setText(Values.MOL);
    ed_MOL_EGN->setText(Values.MOL_EGN);
    ed_MOL_Dluj->setText(Values.MOL_Dluj);
    cb_Budget->setChecked(Values.Budget);
    cb_OsigKasa->setChecked(Values.OsigKasa);
    cb_Koop->setChecked(Values.Koop);
    // Comes last, since it needs both numbers and may clear the flag just set.
    ApplyKoopRule();
}

// Gathers the fields as they stand, without checking them; a new setting needs a line here and one
// in SetValues.
TBulstatValues TBulstatForm::Values() const
{
    TBulstatValues values;
    values.Stored = m_stored;
    values.FirmName = ed_FirmName->text();
    values.FirmTown = ed_FirmTown->text();
    values.Bulstat = ed_Bulstat->text();
    values.Adres = mem_Adres->toPlainText();
    values.PostCode = ed_PostCode->text();
    values.FRCPodrazdel = ed_FRCPodrazdel->text();
    values.Telefon = ed_Telefon->text();
    values.NKID2008 = ed_NKID2008->text();
    values.PorN2010 = ed_PorN2010->text();
    values.PorN2011 = ed_PorN2011->text();
    values.MOL = ed_MOL->text();
    values.MOL_EGN = ed_MOL_EGN->text();
    values.MOL_Dluj = ed_MOL_Dluj->text();
    values.Budget = cb_Budget->isChecked();
    values.OsigKasa = cb_OsigKasa->isChecked();
    values.Koop = cb_Koop->isChecked();
    return values;
}

// Where the numbers do not allow a cooperative, the flag is cleared as well as disabled. It is not
// restored when the numbers allow it again.
void TBulstatForm::ApplyKoopRule()
{
    const bool allowed = KoopAllowed(ed_PorN2010->text(), ed_PorN2011->text());
    if (!allowed)
        cb_Koop->setChecked(false);
    cb_Koop->setEnabled(allowed);
}

void TBulstatForm::pickRow(QLineEdit *Field, int ListYear)
{
    RunGuarded([&] {
        // An empty field converts to 0, so the list then opens without a current number.
        const int chosen = m_pickers.ChooseActivityRow(this, ListYear, Field->text().toInt());
        // Zero or less means nothing chosen: a field holding 12 keeps it, while a choice of 7
        // replaces it.
        if (chosen > 0)
            Field->setText(QString::number(chosen));
        // Needed here because setText does not emit editingFinished.
        ApplyKoopRule();
    });
}

// Translates the field named by a failed save into its widget; None gives a null pointer, and the
// focus then stays where it is.
QWidget *TBulstatForm::fieldOf(TBulstatField Field) const
{
    switch (Field) {
    case TBulstatField::Bulstat: return ed_Bulstat;
    case TBulstatField::PostCode: return ed_PostCode;
    case TBulstatField::PorN2011: return ed_PorN2011;
    case TBulstatField::NKID2008: return ed_NKID2008;
    case TBulstatField::None: break;
    }
    return nullptr;
}

// Saves the fields and closes the dialog on success. An exception from the save leaves before
// accept, so the dialog is not closed by this method.
void TBulstatForm::btn_OKClick()
{
    // A modifiable copy, because saving may change it: the numbers and the cooperative flag are
    // shown again from it afterwards.
    TBulstatValues values = Values();
    TBulstatSaveResult result;
    {
        // The rows derived before a stop or a failure stay in their fields.
        const auto showRows = qScopeGuard([&] {
            // Runs when the inner block ends, by return or by exception, and thus before the flag
            // is set and the rule applied below.
            ed_PorN2010->setText(values.PorN2010);
            ed_PorN2011->setText(values.PorN2011);
        });
        result = SaveBulstatValues(values, Operator(), TDataMod::IniFileName());
    }
    cb_Koop->setChecked(values.Koop);
    if (!result.Saved) {
        // The numbers may have just been replaced without editingFinished, so the rule is applied
        // again before the user goes on.
        ApplyKoopRule();
        if (QWidget *field = fieldOf(result.Focus))
            field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Reloads the firm data before closing, so that code running after exec, such as the main
    // window's caption, finds the new name and town.
    DataMod().ReadFirmData();
    accept();
}
