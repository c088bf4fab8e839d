/*
 * Edits the additional personal data of a payroll row. SetDataset ties most controls to their
 * fields through a TFieldBinder, while the region, the address and the sex are shown by
 * rowChanged, which runs whenever the binder reports a change. Edits of the address and the sex
 * are written to the dataset by the pane's own handlers, under RunGuarded. The year decides which
 * of two groups of controls is visible, and together with the month it is passed on to the form
 * opened by btn_Neos.
 */
#include "Tpane_ExtVedom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "DataField.h"
#include "DataSet.h"
#include "ExtVedomRules.h"
#include "KeyRules.h"
#include "QdControls.h"
#include "RefreshExtVedomPane.h"
#include "SlotGuard.h"
#include "TFieldBinder.h"
#include "TKeyFilterInstaller.h"
#include "TNeosForm.h"
#include "TOblastEditFilter.h"
#include "TQdDateEdit.h"
#include "Tform_NKID.h"

namespace {

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    return NewNamedControl<QLineEdit>(parent, name);
}

} // namespace

Tpane_ExtVedom::Tpane_ExtVedom(QWidget *parent)
    : QWidget(parent), TPersonPane(this, "pane_ExtVedom", QStringLiteral("Данни за дискета за ФРЦ"))
{
    ed_Familia = lineEdit(this, "ed_Familia");
    KeepUpperCase(ed_Familia);
    new TKeyFilterInstaller(ed_Familia, 25, RuleKeys<FamiliaKeyAllowed>);
    ed_Iniciali = lineEdit(this, "ed_Iniciali");
    KeepUpperCase(ed_Iniciali);
    new TKeyFilterInstaller(ed_Iniciali, 2, RuleKeys<InicialiKeyAllowed>);
    // The width follows the font: room for four wide letters and 12 pixels for the frame. ed_KvaGr
    // takes the same limit further down, so this line must come before it.
    ed_Iniciali->setMaximumWidth(ed_Iniciali->fontMetrics().horizontalAdvance(QStringLiteral("ЖЖЖЖ")) + 12);
    ed_PostCode = lineEdit(this, "ed_PostCode");
    new TKeyFilterInstaller(ed_PostCode, 5, DigitKeyFilter);
    ed_PostCode->setMaximumWidth(ed_PostCode->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    ed_Oblast = lineEdit(this, "ed_Oblast");
    btn_Oblast = newActionButton(QStringLiteral("..."), "btn_Oblast");
    btn_Oblast->setToolTip(QStringLiteral("Избор на област"));
    ed_Naseleno = lineEdit(this, "ed_Naseleno");
    KeepUpperCase(ed_Naseleno);
    new TKeyFilterInstaller(ed_Naseleno, 25, RuleKeys<FamiliaKeyAllowed>);
    ed_Adres = new QPlainTextEdit(this);
    ed_Adres->setObjectName(QStringLiteral("ed_Adres"));
    // Tab would otherwise be typed into the address instead of moving to the next control.
    ed_Adres->setTabChangesFocus(true);
    // Two lines of text and 12 pixels around them: with a line spacing of 16 the box is 44 high.
    ed_Adres->setFixedHeight(ed_Adres->fontMetrics().lineSpacing() * 2 + 12);
    new TKeyFilterInstaller(ed_Adres, 50, RuleKeys<AdresKeyAllowed>);
    // textChanged also fires when the program sets the text, so adresEdited has to tell the two
    // apart by m_showingAdres.
    connect(ed_Adres, &QPlainTextEdit::textChanged, this, [this] { adresEdited(); });
    cb_IsLN4 = new QCheckBox(QStringLiteral("Чужденец"), this);
    cb_IsLN4->setObjectName(QStringLiteral("cb_IsLN4"));
    lbl_DataRazdane = new QLabel(QStringLiteral("Дата на раждане:"), this);
    ed_DataRazdane = new TQdDateEdit(this);
    ed_DataRazdane->setObjectName(QStringLiteral("ed_DataRazdane"));
    lbl_Pol = new QLabel(QStringLiteral("Пол:"), this);
    cmb_Pol = new QComboBox(this);
    cmb_Pol->setObjectName(QStringLiteral("cmb_Pol"));
    cmb_Pol->addItems({QStringLiteral("Мъж"), QStringLiteral("Жена")});
    lbl_BroiNeosig = new QLabel(QStringLiteral("Бр.неосигурени чл.на сем.:"), this);
    ed_BroiNeosig = lineEdit(this, "ed_BroiNeosig");
    // The number can't be typed; it is changed through the form that btn_Neos opens.
    ed_BroiNeosig->setReadOnly(true);
    ed_BroiNeosig->setMaximumWidth(ed_PostCode->maximumWidth());
    btn_Neos = newActionButton(QStringLiteral("Смяна на броя"), "btn_Neos");
    lbl_KvaGr = new QLabel(QStringLiteral("№ квалиф. група:"), this);
    ed_KvaGr = lineEdit(this, "ed_KvaGr");
    new TKeyFilterInstaller(ed_KvaGr, 1, LengthKeyFilter);
    ed_KvaGr->setMaximumWidth(ed_Iniciali->maximumWidth());
    lbl_IkonD = new QLabel(QStringLiteral("Код на икон. дейност:"), this);
    ed_IkonD = lineEdit(this, "ed_IkonD");
    new TKeyFilterInstaller(ed_IkonD, 4, DigitKeyFilter);
    ed_IkonD->setMaximumWidth(ed_PostCode->maximumWidth());
    // QLineEdit has no double-click signal, so the pane watches the box's events in eventFilter.
    ed_IkonD->installEventFilter(this);
    btn_IkonD = newActionButton(QStringLiteral("..."), "btn_IkonD");
    btn_IkonD->setToolTip(QStringLiteral("НКИД 2003"));
    for (QPushButton *button : {btn_Oblast, btn_IkonD})
        button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);

    // The filter gets a function and not the pointer, so it sees the dataset set later by
    // SetDataset. It must exist before rowChanged runs at the end of the constructor.
    OblastFilter = new TOblastEditFilter(ed_Oblast, ed_Naseleno, [this] { return m_dataset; });

    auto *grid = new QGridLayout;
    int row = 0;
    // Puts a label and a field in the next grid row; an extra button shares the field's cell. A
    // field with a width limit, such as ed_IkonD, gets no stretch and is followed by an empty one,
    // which keeps the button beside it. A field without a limit, such as ed_Oblast, takes the free
    // width itself.
    const auto add = [&](QWidget *label, QWidget *field, QWidget *extra = nullptr) {
        grid->addWidget(label, row, 0);
        if (extra) {
            auto *pair = new QHBoxLayout;
            const bool narrow = field->maximumWidth() < QWIDGETSIZE_MAX;
            pair->addWidget(field, narrow ? 0 : 1);
            pair->addWidget(extra);
            if (narrow)
                pair->addStretch(1);
            grid->addLayout(pair, row, 1);
        } else {
            grid->addWidget(field, row, 1);
        }
        ++row;
    };
    const auto label = [this](const char *text) { return new QLabel(QString::fromUtf8(text), this); };
    add(label("Фамилия:"), ed_Familia);
    add(label("Инициали:"), ed_Iniciali);
    add(label("Пощ. код:"), ed_PostCode);
    add(label("Област:"), ed_Oblast, btn_Oblast);
    add(label("Населено място:"), ed_Naseleno);
    add(label("Адрес:"), ed_Adres);
    // The check box carries its own caption, so it goes into the field column without a label and
    // advances the row by hand.
    grid->addWidget(cb_IsLN4, row++, 1);
    add(lbl_DataRazdane, ed_DataRazdane);
    add(lbl_Pol, cmb_Pol);
    add(lbl_BroiNeosig, ed_BroiNeosig, btn_Neos);
    add(lbl_KvaGr, ed_KvaGr);
    add(lbl_IkonD, ed_IkonD, btn_IkonD);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(grid);
    layout->addStretch(1);

    connect(btn_Oblast, &QPushButton::clicked, this, [this] { btn_OblastClick(); });
    connect(btn_IkonD, &QPushButton::clicked, this, [this] { btn_IkonDClick(); });
    connect(btn_Neos, &QPushButton::clicked, this, [this] { btn_NeosClick(); });
    // activated and clicked fire for the user's choice only. setCurrentIndex in ShowPol therefore
    // doesn't write the shown value back into the row.
    connect(cmb_Pol, &QComboBox::activated, this, [this](int index) { cmb_PolChange(index); });
    connect(cb_IsLN4, &QCheckBox::clicked, this, [this](bool checked) { ShowLn4Fields(checked); });

    // Start state before a dataset or a year is known. Year 0 counts as early, so the family count
    // is visible and the qualification group and activity code are hidden.
    SetGodina(0);
    ShowLn4Fields(false);
    rowChanged();
}

// Defined here, where TFieldBinder is a complete type, as deleting it through the smart pointer
// requires.
Tpane_ExtVedom::~Tpane_ExtVedom() = default;

bool Tpane_ExtVedom::hasRow() const
{
    return m_dataset && hasRecords(*m_dataset);
}

void Tpane_ExtVedom::Refresh()
{
    RefreshExtVedomPane(*this);
}

void Tpane_ExtVedom::SetDataset(DataSet *Dataset)
{
    // The same dataset is bound once only. If it is set but has no binder, the binding is done
    // again.
    if (Dataset == m_dataset && (m_binder || !Dataset))
        return;
    // The old binder goes first, so it is never alive beside the new one and tied to a dataset the
    // pane has left.
    m_binder.reset();
    m_dataset = Dataset;
    if (m_dataset) {
        m_binder = std::make_unique<TFieldBinder>(*m_dataset);
        m_binder->bindText(ed_Familia, QStringLiteral("Familia"));
        m_binder->bindText(ed_Iniciali, QStringLiteral("Iniciali"));
        m_binder->bindNumber(ed_PostCode, QStringLiteral("PostCode"), 0);
        m_binder->bindText(ed_Naseleno, QStringLiteral("Naseleno"));
        m_binder->bindCheck(cb_IsLN4, QStringLiteral("LN4_IsLN4"));
        m_binder->bindDate(ed_DataRazdane, QStringLiteral("LN4_DataRazdane"));
        m_binder->bindNumber(ed_BroiNeosig, QStringLiteral("BroiNeosig"), 0);
        m_binder->bindNumber(ed_KvaGr, QStringLiteral("Osi_renKvaGr"), 0);
        m_binder->bindText(ed_IkonD, QStringLiteral("Osi_renIkonD"));
        // The connection ends with the binder, so after a switch the former dataset can't call
        // rowChanged any more.
        connect(m_binder.get(), &TFieldBinder::dataSetChanged, this, [this] { rowChanged(); });
        m_binder->load();
    }
    // Needed for a null dataset too: it empties the address and disables the controls that need a
    // row.
    rowChanged();
}

// Refreshes what the binder doesn't bind, then enables the buttons and the sex list only while
// there is a row. The edit boxes aren't touched here.
void Tpane_ExtVedom::rowChanged()
{
    OblastFilter->ShowField();
    showAdres();
    ShowPol();
    const bool row = hasRow();
    // A foreigner's flag not set yet shows unticked while the row is browsed (in a
    // locked month it stays unset).
    if (row && m_dataset->state() == TDataSetState::Browse
        && m_dataset->fieldByName(QStringLiteral("LN4_IsLN4")).isNull()) {
        // Tristate goes off first, leaving the box with two states. Outside Browse the branch is
        // skipped, so a row being edited isn't affected.
        cb_IsLN4->setTristate(false);
        cb_IsLN4->setCheckState(Qt::Unchecked);
    }
    for (QWidget *control : {static_cast<QWidget *>(btn_Oblast), static_cast<QWidget *>(btn_IkonD),
                             static_cast<QWidget *>(btn_Neos), static_cast<QWidget *>(cmb_Pol)})
        control->setEnabled(row);
}

void Tpane_ExtVedom::showAdres()
{
    const QString adres = hasRow() ? m_dataset->fieldByName(QStringLiteral("Adres")).asString() : QString();
    // While the user types, each change written to the field can come back here with the same
    // text. Setting it again would move the cursor to the start and clear the undo history.
    if (ed_Adres->toPlainText() == adres)
        return;
    // setPlainText emits textChanged before it returns, so the flag covers just that call. The
    // rollback restores it even after an exception.
    const QScopedValueRollback<bool> showing(m_showingAdres, true);
    ed_Adres->setPlainText(adres);
}

void Tpane_ExtVedom::adresEdited()
{
    if (m_showingAdres || !hasRow())
        return;
    RunGuarded([this] {
        DataField &field = m_dataset->fieldByName(QStringLiteral("Adres"));
        const QString text = ed_Adres->toPlainText();
        // An equal text isn't assigned, so the row isn't changed without need.
        if (field.asString() != text)
            field.setAsString(text);
    });
}

// The two groups are never visible together: 2002 shows the number of uninsured family members,
// 2003 the qualification group and activity code.
void Tpane_ExtVedom::SetGodina(qint16 Year)
{
    m_godina = Year;
    const bool early = Year < 2003;
    for (QWidget *control : {static_cast<QWidget *>(lbl_BroiNeosig), static_cast<QWidget *>(ed_BroiNeosig),
                             static_cast<QWidget *>(btn_Neos)})
        control->setVisible(early);
    for (QWidget *control : {static_cast<QWidget *>(lbl_KvaGr), static_cast<QWidget *>(ed_KvaGr),
                             static_cast<QWidget *>(lbl_IkonD), static_cast<QWidget *>(ed_IkonD),
                             static_cast<QWidget *>(btn_IkonD)})
        control->setVisible(!early);
}

void Tpane_ExtVedom::SetMesec(qint16 Month)
{
    m_mesec = Month;
}

void Tpane_ExtVedom::ShowLn4Fields(bool Visible)
{
    for (QWidget *control : {static_cast<QWidget *>(lbl_DataRazdane), static_cast<QWidget *>(ed_DataRazdane),
                             static_cast<QWidget *>(lbl_Pol), static_cast<QWidget *>(cmb_Pol)})
        control->setVisible(Visible);
}

void Tpane_ExtVedom::ShowPol()
{
    // Index 0 is "Мъж" and stands for true, the same mapping cmb_PolChange uses for writing.
    // Without a row the list shows index 1.
    const bool male = hasRow() && m_dataset->fieldByName(QStringLiteral("LN4_Pol")).asBoolean();
    cmb_Pol->setCurrentIndex(male ? 0 : 1);
}

void Tpane_ExtVedom::cmb_PolChange(int Index)
{
    if (!hasRow())
        return;
    RunGuarded([&] { m_dataset->fieldByName(QStringLiteral("LN4_Pol")).setAsBoolean(Index == 0); });
}

void Tpane_ExtVedom::btn_OblastClick()
{
    RunGuarded([this] { OblastFilter->Choose(this); });
}

void Tpane_ExtVedom::btn_IkonDClick()
{
    if (!hasRow())
        return;
    // The chosen code goes into the field and not into the box, which is bound to that field. The
    // first argument false selects the 2003 classifier, as the button's hint says; the name is
    // returned too but not stored.
    RunGuarded([this] {
        QString code = ed_IkonD->text();
        QString name;
        if (Tform_NKID::ChooseNKID(false, code, name, this))
            m_dataset->fieldByName(QStringLiteral("Osi_renIkonD")).setAsString(code);
    });
}

void Tpane_ExtVedom::btn_NeosClick()
{
    // Uses the year and month last given to SetGodina and SetMesec, so both have to be set before
    // the click. rowChanged keeps the button disabled while there is no row.
    RunGuarded([this] { ShowNeosForm(m_dataset, m_godina, m_mesec, this); });
}

void Tpane_ExtVedom::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each time the pane is shown, typing starts in the initials and not in the first box.
    ed_Iniciali->setFocus(Qt::OtherFocusReason);
}

bool Tpane_ExtVedom::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the event here, so the box doesn't also select its text on the double
    // click. Other events go on as usual.
    if (watched == ed_IkonD && event->type() == QEvent::MouseButtonDblClick) {
        btn_IkonDClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
