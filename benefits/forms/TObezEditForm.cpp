/*
 * Shows a benefit record for editing and passes the user's actions back to it through handlers.
 * The record sets the mode, the options window and the handlers and has the boxes generated into
 * pan_Edit; values are then read and written by tag through m_gen. Switching the mode or the
 * continuation updates the stored flag first and then calls the change handler, so the handler
 * sees the new state. Confirming the options window in automatic mode leads to a forced
 * recalculation along the same path.
 */
#include "TObezEditForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "EQdException.h"
#include "IObez.h"
#include "TAutoFieldGen.h"
#include "TAutoInternalField.h"
#include "TObezOptionsForm.h"
#include "TObezOptionsForms.h"

namespace {

// The width of the panel of generated boxes.
constexpr int s_panelWidth = 500;

} // namespace

TObezEditForm::TObezEditForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Обезщетение"));
    m_gen = new TAutoFieldGen(this);

    auto *layout = new QVBoxLayout(this);
    rb1 = new QRadioButton(QStringLiteral("Автоматично изчисляване"), this);
    rb1->setObjectName(QStringLiteral("rb1"));
    rb1->setChecked(true);
    rb2 = new QRadioButton(QStringLiteral("Ръчно изчисляване"), this);
    rb2->setObjectName(QStringLiteral("rb2"));
    cb_UseLastMonth = new QCheckBox(QStringLiteral("Продължение от миналия месец"), this);
    cb_UseLastMonth->setObjectName(QStringLiteral("cb_UseLastMonth"));
    auto *modes = new QHBoxLayout;
    modes->addWidget(rb1);
    modes->addWidget(rb2);
    modes->addStretch(1);
    layout->addLayout(modes);
    layout->addWidget(cb_UseLastMonth);

    pan_Edit = new QWidget(this);
    pan_Edit->setObjectName(QStringLiteral("pan_Edit"));
    pan_Edit->setFixedWidth(s_panelWidth);
    layout->addWidget(pan_Edit);
    layout->addStretch(1);

    btn_Recalc = new QPushButton(QStringLiteral("Преизчисли"), this);
    btn_Recalc->setObjectName(QStringLiteral("btn_Recalc"));
    btn_Spravka = new QPushButton(QStringLiteral("Настройки"), this);
    btn_Spravka->setObjectName(QStringLiteral("btn_Spravka"));
    const DialogButtons buttons =
        NewDialogButtons(this, {.okName = "BitBtn1", .cancelName = "BitBtn2", .okAccepts = false});
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    // A click on "Добре" leaves the focus in the box: its handler runs the box's
    // exit check itself, as it must for Enter.
    BitBtn1->setFocusPolicy(Qt::TabFocus);
    buttons.row->insertWidget(0, btn_Recalc);
    buttons.row->insertWidget(1, btn_Spravka);
    layout->addLayout(buttons.row);
    // Keeps the window at the size its layout asks for, so it follows the panel when Generate
    // fills it with boxes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Uses clicked rather than toggled: clicked is not emitted by setChecked, so the record can
    // set the mode and the continuation through the setters without setting off its own change
    // handler.
    connect(rb1, &QRadioButton::clicked, this, &TObezEditForm::rb1Click);
    connect(rb2, &QRadioButton::clicked, this, &TObezEditForm::rb1Click);
    connect(cb_UseLastMonth, &QCheckBox::clicked, this, &TObezEditForm::cb_UseLastMonthClick);
    connect(btn_Recalc, &QPushButton::clicked, this, &TObezEditForm::btn_RecalcClick);
    connect(btn_Spravka, &QPushButton::clicked, this, &TObezEditForm::btn_SpravkaClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TObezEditForm::BitBtn1Click);
}

TObezEditForm::~TObezEditForm() = default;

void TObezEditForm::SetNotAutoGen(bool Value)
{
    m_notAutoGen = Value;
    if (Value)
        rb2->setChecked(true);
    else
        rb1->setChecked(true);
}

void TObezEditForm::SetUseLastMonth(bool Value)
{
    m_useLastMonth = Value;
    cb_UseLastMonth->setChecked(Value);
}

void TObezEditForm::SetUseLastMonthVisible(bool Visible)
{
    cb_UseLastMonth->setVisible(Visible);
}

// Only blocks the choice of automatic computation; it does not switch the mode, so a caller that
// wants manual mode also calls SetNotAutoGen(true).
void TObezEditForm::SetAutoGenEnabled(bool Enabled)
{
    rb1->setEnabled(Enabled);
}

void TObezEditForm::SetOptionsButton(bool Visible, const QString &Caption)
{
    btn_Spravka->setVisible(Visible);
    // An empty caption leaves the button's present text in place.
    if (!Caption.isEmpty())
        btn_Spravka->setText(Caption);
}

// Adapts the record's handler, which knows boxes by tag, to the generator, which reports the line
// edit. An empty handler is passed on as empty, since a wrapper around it would throw
// std::bad_function_call on the first exit.
void TObezEditForm::SetOnExit(std::function<bool(int Tag)> Handler)
{
    if (!Handler) {
        m_gen->SetOnExit({});
        return;
    }
    m_gen->SetOnExit([this, handler = std::move(Handler)](QLineEdit *Sender) { return handler(m_gen->TagOf(Sender)); });
}

void TObezEditForm::SetCaption(const QString &Caption)
{
    setWindowTitle(Caption);
}

void TObezEditForm::Generate(const std::vector<TAutoField> &Fields)
{
    m_gen->Generate(pan_Edit, Fields);
    // Set even when Fields is empty: HasFields tells whether Generate has run, not whether there
    // are boxes.
    m_generated = true;
}

bool TObezEditForm::HasFields() const
{
    return m_generated;
}

QList<int> TObezEditForm::FieldTags() const
{
    QList<int> tags;
    for (const auto &field : m_gen->Fields())
        tags << field->Tag();
    return tags;
}

QVariant TObezEditForm::GetValue(int Tag) const
{
    return m_gen->GetValue(Tag);
}

// A tag without a box gives an empty string here, and SetFieldText and FocusField ignore it, so
// callers may use tags the kind does not have.
QString TObezEditForm::FieldText(int Tag) const
{
    const QLineEdit *edit = m_gen->EditOf(Tag);
    return edit ? edit->text() : QString();
}

void TObezEditForm::SetFieldText(int Tag, const QString &Text)
{
    if (QLineEdit *edit = m_gen->EditOf(Tag))
        edit->setText(Text);
}

void TObezEditForm::FocusField(int Tag)
{
    if (QLineEdit *edit = m_gen->EditOf(Tag))
        edit->setFocus(Qt::OtherFocusReason);
}

bool TObezEditForm::Execute()
{
    return exec() == QDialog::Accepted;
}

void TObezEditForm::changed()
{
    if (m_onChange)
        m_onChange();
}

// Serves both radio buttons; the state of rb2 alone decides the mode.
void TObezEditForm::rb1Click()
{
    SetNotAutoGen(rb2->isChecked());
    changed();
}

void TObezEditForm::cb_UseLastMonthClick()
{
    SetUseLastMonth(cb_UseLastMonth->isChecked());
    changed();
}

void TObezEditForm::btn_RecalcClick()
{
    // Leaves before touching the record, so the force flag is not set when there is no handler to
    // carry out the recalculation.
    if (!m_onChange)
        return;
    if (m_obez)
        m_obez->SetForceRecalc(true);
    m_onChange();
}

void TObezEditForm::BitBtn1Click()
{
    // A failed exit check keeps the window open with its contents. The button was created with
    // okAccepts off, so the accept below is the one it leads to.
    if (!m_gen->RunExitOfFocused())
        return;
    accept();
}

// Opening the options is a programming error when the kind has none, when no registry is installed
// or when no factory is registered for the value; all three cases throw. The record is optional,
// and without it the month and the EGN stay unset.
void TObezEditForm::btn_SpravkaClick()
{
    if (m_optionsFormClass == TObezOptionsWindow::Plain)
        throw EAssertionFailed(QStringLiteral("btn_SpravkaClick: you shouldn't be able to click here"));
    const TObezOptionsForms *forms = ObezOptionsForms();
    std::unique_ptr<TObezOptionsForm> form = forms ? forms->Create(m_optionsFormClass, this) : nullptr;
    if (!form)
        throw EAssertionFailed(QStringLiteral("btn_SpravkaClick: you shouldn't be able to click here"));
    if (m_obez) {
        form->SetGodinaMesec(m_obez->GetGodinaMesec());
        form->SetEGN(m_obez->GetEGN());
    }
    form->SetObez(m_obez);
    const bool confirmed = form->exec() == QDialog::Accepted;
    // The options window is destroyed before the recalculation runs, so it is gone while the
    // handlers work.
    form.reset();
    // Going through the button reuses btn_RecalcClick, which sets the force flag. In manual mode
    // the typed values are left alone.
    if (confirmed && rb1->isChecked())
        btn_Recalc->click();
}
