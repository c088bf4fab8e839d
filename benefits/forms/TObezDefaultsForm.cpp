/*
 * Edits the default argument values of one benefit or deduction kind, period by period. The kind
 * is set first, the periods are loaded when the window is first shown, and selecting a row
 * rebuilds the generated boxes for that period. m_periods mirrors the rows of lb_Periods, while
 * m_shown is the period whose values are in the boxes and the one that save, cancel and delete act
 * on. Adding or deleting a period writes through TObezDefaultsPeriods and then reloads the whole
 * list.
 */
#include "TObezDefaultsForm.h"

#include <vector>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "QdMessages.h"
#include "TAutoField.h"
#include "TAutoFieldGen.h"
#include "TAutoInternalField.h"
#include "TDataMod.h"
#include "TNewPeriodForm.h"
#include "TObezDefaultsPeriods.h"
#include "TObezVid.h"

namespace {

constexpr int s_panelWidth = 360;

} // namespace

TObezDefaultsForm::TObezDefaultsForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Стойности по подразбиране"));
    auto *layout = new QVBoxLayout(this);
    auto *kind = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Обезщетение:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lbl_ObezName = new QLabel(this);
    lbl_ObezName->setObjectName(QStringLiteral("lbl_ObezName"));
    kind->addWidget(Label1);
    kind->addWidget(lbl_ObezName, 1);
    layout->addLayout(kind);

    auto *body = new QGridLayout;
    body->addWidget(new QLabel(QStringLiteral("Периоди:"), this), 0, 0);
    lb_Periods = new QListWidget(this);
    lb_Periods->setObjectName(QStringLiteral("lb_Periods"));
    lb_Periods->setMinimumWidth(200);
    body->addWidget(lb_Periods, 1, 0);
    auto *fields = new QVBoxLayout;
    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFixedWidth(s_panelWidth);
    lbl_NoFieldsMessage = new QLabel(QStringLiteral("Няма нищо за конфигуриране"), this);
    lbl_NoFieldsMessage->setObjectName(QStringLiteral("lbl_NoFieldsMessage"));
    lbl_NoFieldsMessage->setAlignment(Qt::AlignCenter);
    lbl_NoFieldsMessage->hide();
    fields->addWidget(panel);
    fields->addWidget(lbl_NoFieldsMessage);
    fields->addStretch(1);
    body->addLayout(fields, 1, 1);
    auto *periodButtons = new QHBoxLayout;
    btn_NewPeriod = new QPushButton(QStringLiteral("Нов период"), this);
    btn_NewPeriod->setObjectName(QStringLiteral("btn_NewPeriod"));
    btn_DeletePeriod = new QPushButton(QStringLiteral("Изтриване\nна период"), this);
    btn_DeletePeriod->setObjectName(QStringLiteral("btn_DeletePeriod"));
    periodButtons->addWidget(btn_NewPeriod);
    periodButtons->addWidget(btn_DeletePeriod);
    periodButtons->addStretch(1);
    body->addLayout(periodButtons, 2, 0);
    // "Запис" and "Отказ" act on the shown period's values, not on the window.
    const DialogButtons valueButtons = NewDialogButtons(
        this, {.okCaption = QStringLiteral("Запис"), .okName = "btn_Save", .okAccepts = false, .cancelRejects = false});
    btn_Save = valueButtons.ok;
    btn_Cancel = valueButtons.cancel;
    body->addLayout(valueButtons.row, 2, 1);
    layout->addLayout(body, 1);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("Затвори"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    closeRow->addWidget(BitBtn1);
    layout->addLayout(closeRow);

    // The row can be -1 when the list has no current item, so it is checked before it is used as
    // an index into m_periods.
    connect(lb_Periods, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < m_periods.size())
            showPeriod(m_periods[row]);
    });
    connect(btn_Save, &QPushButton::clicked, this, &TObezDefaultsForm::btn_SaveClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &TObezDefaultsForm::btn_CancelClick);
    connect(btn_NewPeriod, &QPushButton::clicked, this, &TObezDefaultsForm::btn_NewPeriodClick);
    connect(btn_DeletePeriod, &QPushButton::clicked, this, &TObezDefaultsForm::btn_DeletePeriodClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where TAutoFieldGen and TObezVid are complete types; the header only declares
// them, and unique_ptr needs the full type to delete its object.
TObezDefaultsForm::~TObezDefaultsForm() = default;

// The kind must be set before exec(), because showing the window loads the periods of m_vidId and
// builds boxes from m_vid.
int TObezDefaultsForm::Execute(int VidID, bool Udrujka, QWidget *Parent)
{
    TObezDefaultsForm form(Parent);
    form.SetVid(VidID);
    form.SetUdrujka(Udrujka);
    return form.exec();
}

void TObezDefaultsForm::SetVid(int VidID)
{
    // Testing m_vid as well matters for the first call: m_vidId starts at 0, so the id alone could
    // match before any kind object was loaded.
    if (m_vid && VidID == m_vidId)
        return;
    m_vid = TObezVid::GetVidObj(DataMod().Db(), VidID);
    m_vidId = VidID;
    lbl_ObezName->setText(m_vid->IME());
}

void TObezDefaultsForm::SetUdrujka(bool Udrujka)
{
    m_udrujka = Udrujka;
    Label1->setText(Udrujka ? QStringLiteral("Удръжка:") : QStringLiteral("Обезщетение:"));
}

void TObezDefaultsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing a hidden window again raises the event again; the flag keeps that from reloading the
    // list and dropping the edits in the boxes.
    if (!m_loaded) {
        m_loaded = true;
        loadPeriods();
    }
}

void TObezDefaultsForm::loadPeriods()
{
    m_periods = TObezDefaultsPeriods::Load(DataMod().Db(), m_vidId);
    // Clearing, filling and selecting would each be able to emit currentRowChanged and build boxes
    // for a passing row. With the signals blocked, the one showPeriod call at the end does the
    // work.
    const QSignalBlocker blocker(lb_Periods);
    lb_Periods->clear();
    for (int i = 0; i < m_periods.size(); ++i)
        lb_Periods->addItem(TObezDefaultsPeriods::PeriodText(m_periods, i));
    if (!m_periods.isEmpty())
        lb_Periods->setCurrentRow(0);
    // Forced because the first period may equal m_shown although its values have to be read again.
    // On an empty list at first load both dates are invalid, and without the force the buttons
    // would never be disabled.
    showPeriod(m_periods.isEmpty() ? QDate() : m_periods.first(), true);
}

// Does nothing for the period already shown unless forced, so edits in the boxes survive a
// repeated selection. An invalid date means that no period is shown: the value and delete buttons
// are disabled and the generated boxes are dropped.
void TObezDefaultsForm::showPeriod(const QDate &Period, bool Force)
{
    if (!Force && Period == m_shown)
        return;
    m_shown = Period;
    const bool shown = Period.isValid();
    btn_Save->setEnabled(shown);
    btn_Cancel->setEnabled(shown);
    btn_DeletePeriod->setEnabled(shown);
    if (shown) {
        buildFields(Period);
    } else {
        m_gen.reset();
        lbl_NoFieldsMessage->hide();
    }
}

void TObezDefaultsForm::buildFields(const QDate &Period)
{
    // The old boxes go first, and m_gen stays null when the kind has no argument with a default.
    // btn_SaveClick relies on that null to know there is nothing to store.
    m_gen.reset();
    TObezVidArgValues values;
    m_vid->GetDefaults(values, Period);
    std::vector<TAutoField> fields;
    const TObezVidArgs &defs = m_vid->GetArgDefs();
    // Arguments are numbered from 1 while the arrays count from 0: defs[2] with values[2] becomes
    // the box tagged 3. Skipped arguments leave gaps in the tags, so a tag is the argument's
    // number and not the position of its box.
    for (int i = 0; i < 10; ++i) {
        const TObezVidArg &arg = defs[i];
        if (arg.isUsed() && arg.has(TObezVidArg::HasDefault))
            fields.push_back({i + 1, arg.FieldType, arg.Caption, arg.Width, values[i]});
    }
    if (fields.empty()) {
        lbl_NoFieldsMessage->show();
        return;
    }
    lbl_NoFieldsMessage->hide();
    m_gen = std::make_unique<TAutoFieldGen>();
    m_gen->Generate(panel, fields);
}

void TObezDefaultsForm::btn_SaveClick()
{
    if (m_periods.isEmpty() || !m_shown.isValid() || !m_gen)
        return;
    std::vector<TObezDefaultsPeriods::TTypedArg> args;
    // The raw text is passed along with the value type; a text that is turned down comes back as a
    // refusal.
    for (const auto &field : m_gen->Fields())
        args.push_back({field->Tag(), field->ValueType(), field->Edit()->text()});
    if (const auto refusal = TObezDefaultsPeriods::Save(*m_vid, m_shown, args)) {
        ShowWarning(refusal->Message);
        // The refusal's number is looked up as a box tag, so the focus goes to the box of the
        // argument it names, if there is one.
        if (QLineEdit *edit = m_gen->EditOf(refusal->Number))
            edit->setFocus();
    }
}

void TObezDefaultsForm::btn_CancelClick()
{
    if (m_periods.isEmpty() || !m_shown.isValid())
        return;
    // The period is the one already shown, so only a forced call reads the stored values again and
    // discards the edits.
    showPeriod(m_shown, true);
}

void TObezDefaultsForm::btn_NewPeriodClick()
{
    QDate start;
    {
        TNewPeriodForm form(this);
        if (form.exec() != QDialog::Accepted)
            return;
        start = form.Date();
    }
    const int existing = int(m_periods.indexOf(start));
    // A start date may occur once per kind. For a date already in the list the existing row is
    // selected and nothing is written.
    if (existing >= 0) {
        ShowInfo(QStringLiteral("Вече има създаден такъв период"));
        lb_Periods->setCurrentRow(existing);
        return;
    }
    TObezDefaultsPeriods::Add(DataMod().Db(), m_vidId, start);
    // The reload selects and shows row 0. Selecting the added row then shows it through
    // currentRowChanged; if it landed in row 0, no signal follows and none is needed, as it is
    // already on screen.
    loadPeriods();
    const int added = int(m_periods.indexOf(start));
    lb_Periods->setCurrentRow(added);
}

void TObezDefaultsForm::btn_DeletePeriodClick()
{
    if (!m_shown.isValid())
        return;
    TObezDefaultsPeriods::Delete(DataMod().Db(), m_vidId, m_shown);
    // After the reload the first remaining period is shown, or none when the last one was deleted.
    loadPeriods();
}
