/*
 * Builds the address form over the dataset's current row and lets its region box change between
 * two readings of one field. Entering the box replaces the stored name by its number, leaving it
 * turns the typed number back into a name and writes the field; the page's event filter drives
 * both. ChooseOblast() relies on the same path, because it makes the box lose the focus before
 * writing. The controls for foreigners follow the tick box after loads, clicks and dataset
 * changes.
 */
#include "TInfoPageExtVedom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "DataSet.h"
#include "ExtVedomRules.h"
#include "QdControls.h"
#include "QdMessages.h"
#include "Regions.h"
#include "SlotGuard.h"
#include "TFieldBinder.h"
#include "TKeyFilterInstaller.h"
#include "TQdDateEdit.h"

namespace {

const QString s_oblast = QStringLiteral("Oblast");

// The key rules of the edits, as key filters.
void FamiliaKeyFilter(QWidget *, int, QChar &key)
{
    // A refused key is replaced by the null character; an allowed one stays as it came.
    if (!FamiliaKeyAllowed(key))
        key = QChar();
}

void InicialiKeyFilter(QWidget *, int, QChar &key)
{
    if (!InicialiKeyAllowed(key))
        key = QChar();
}

void AdresKeyFilter(QWidget *, int, QChar &key)
{
    if (!AdresKeyAllowed(key))
        key = QChar();
}

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TInfoPageExtVedom::TInfoPageExtVedom(DataSet &vedom, QWidget *parent) : QWidget(parent), m_vedom(vedom)
{
    m_binder = new TFieldBinder(vedom, this);
    auto edit = [this](const char *name) {
        auto *result = new QLineEdit(this);
        result->setObjectName(QString::fromLatin1(name));
        return result;
    };
    edt_Familia = edit("edt_Familia");
    edt_Iniciali = edit("edt_Iniciali");
    edt_PostCode = edit("edt_PostCode");
    edt_Oblast = edit("edt_Oblast");
    edt_Naseleno = edit("edt_Naseleno");
    edt_Adres = edit("edt_Adres");
    dtp_DataRazdane = new TQdDateEdit(this);
    dtp_DataRazdane->setObjectName(QStringLiteral("dtp_DataRazdane"));
    cb_Pol = new QComboBox(this);
    cb_Pol->setObjectName(QStringLiteral("cb_Pol"));
    // The shown captions are Bulgarian, while the item data holds the texts "True" and "False";
    // the box is bound by code to LN4_Pol, so the data and not the caption has to match the field.
    cb_Pol->addItem(QStringLiteral("Мъж"), QStringLiteral("True"));
    cb_Pol->addItem(QStringLiteral("Жена"), QStringLiteral("False"));
    btn_Oblast = new QToolButton(this);
    btn_Oblast->setObjectName(QStringLiteral("btn_Oblast"));
    btn_Oblast->setText(QStringLiteral("..."));
    // Without a focus policy the button leaves the focus where it was, so a click on it does not
    // by itself end the typing in the region box.
    btn_Oblast->setFocusPolicy(Qt::NoFocus);
    btn_Oblast->hide();
    cb_IsLN4 = new QCheckBox(QStringLiteral("Чужденец"), this);
    cb_IsLN4->setObjectName(QStringLiteral("cb_IsLN4"));

    m_binder->bindText(edt_Familia, QStringLiteral("Familia"));
    m_binder->bindText(edt_Iniciali, QStringLiteral("Iniciali"));
    m_binder->bindNumber(edt_PostCode, QStringLiteral("PostCode"), 0);
    m_binder->bindDate(dtp_DataRazdane, QStringLiteral("LN4_DataRazdane"));
    m_binder->bindCode(cb_Pol, QStringLiteral("LN4_Pol"));
    m_binder->bindCheck(cb_IsLN4, QStringLiteral("LN4_IsLN4"));
    m_binder->bindText(edt_Oblast, s_oblast);
    m_binder->bindText(edt_Naseleno, QStringLiteral("Naseleno"));
    m_binder->bindText(edt_Adres, QStringLiteral("Adres"));

    new TKeyFilterInstaller(edt_Familia, 0, &FamiliaKeyFilter);
    new TKeyFilterInstaller(edt_Iniciali, 0, &InicialiKeyFilter);
    new TKeyFilterInstaller(edt_PostCode, 5, &DigitKeyFilter);
    new TKeyFilterInstaller(edt_Oblast, 2, &DigitKeyFilter);
    new TKeyFilterInstaller(edt_Adres, 0, &AdresKeyFilter);
    // Qt runs the filter installed last first, so the page sees the box's focus events ahead of
    // the filters already put on it and ahead of the box's own handling.
    edt_Oblast->installEventFilter(this);

    lbl_DataRazdane = caption(QStringLiteral("Дата на раждане:"), dtp_DataRazdane, this);
    lbl_Pol = caption(QStringLiteral("Пол:"), cb_Pol, this);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(3);
    layout->addWidget(caption(QStringLiteral("Фамилия:"), edt_Familia, this), 0, 0);
    layout->addWidget(edt_Familia, 0, 1);
    layout->addWidget(caption(QStringLiteral("Инициали:"), edt_Iniciali, this), 0, 2);
    layout->addWidget(edt_Iniciali, 0, 3);
    layout->addWidget(cb_IsLN4, 0, 4);
    layout->addWidget(caption(QStringLiteral("Област:"), edt_Oblast, this), 1, 0);
    auto *oblast = new QHBoxLayout;
    oblast->setContentsMargins(0, 0, 0, 0);
    oblast->setSpacing(2);
    oblast->addWidget(edt_Oblast, 1);
    oblast->addWidget(btn_Oblast);
    layout->addLayout(oblast, 1, 1);
    layout->addWidget(caption(QStringLiteral("Пощ. код:"), edt_PostCode, this), 1, 2);
    layout->addWidget(edt_PostCode, 1, 3);
    layout->addWidget(lbl_DataRazdane, 1, 4);
    layout->addWidget(dtp_DataRazdane, 1, 5);
    layout->addWidget(caption(QStringLiteral("Населено място:"), edt_Naseleno, this), 2, 0);
    layout->addWidget(edt_Naseleno, 2, 1);
    layout->addWidget(lbl_Pol, 2, 4);
    layout->addWidget(cb_Pol, 2, 5);
    layout->addWidget(caption(QStringLiteral("Адрес:"), edt_Adres, this), 3, 0);
    layout->addWidget(edt_Adres, 3, 1, 1, 5);
    layout->setColumnStretch(1, 2);
    // Column 6 and row 4 hold no control. They take up spare room, column 6 one share against the
    // two of column 1, so that the form stays at the top left.
    layout->setColumnStretch(6, 1);
    layout->setRowStretch(4, 1);
    edt_Iniciali->setMaximumWidth(edt_Iniciali->fontMetrics().horizontalAdvance(QStringLiteral("ЖЖЖЖ")) + 12);
    edt_PostCode->setMaximumWidth(edt_PostCode->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);

    connect(cb_IsLN4, &QCheckBox::clicked, this, [this] { showForeigner(); });
    connect(m_binder, &TFieldBinder::dataSetChanged, this, [this] { showForeigner(); });
    showForeigner();
}

TInfoPageExtVedom::~TInfoPageExtVedom() = default;

// The field holds the region's name, so after a load a box that has the focus must be turned back
// to the number, or leaving it would read the name as a wrong number.
void TInfoPageExtVedom::ShowRow()
{
    m_binder->load();
    showForeigner();
    if (edt_Oblast->hasFocus())
        oblastEntered();
}

void TInfoPageExtVedom::SetOblastChooser(OblastChooser chooser)
{
    m_oblastChooser = std::move(chooser);
    // An empty function hides the button again, so a picker can also be taken away.
    btn_Oblast->setVisible(static_cast<bool>(m_oblastChooser));
}

// The order matters when the box has the focus. Say it shows "3" and the picker returns the region
// numbered 5: moving the focus runs oblastLeft(), which stores 3, and then 5 is written over it.
// Written first, 5 would be lost to the 3 still in the box. A cancelled picker returns before the
// focus moves.
bool TInfoPageExtVedom::ChooseOblast()
{
    if (!m_oblastChooser || !m_vedom.active() || m_vedom.isEmpty())
        return false;
    QString name = m_vedom.fieldByName(s_oblast).asString();
    if (!m_oblastChooser(this, name))
        return false;
    // The box is left first, so that its leaving writes back what it held before
    // the choice is written.
    edt_Naseleno->setFocus(Qt::OtherFocusReason);
    ApplyOblastNumberText(m_vedom, OblastToNumberText(name));
    // With its signals blocked the box shows the stored name without announcing a text change to
    // whoever listens.
    const QSignalBlocker quiet(edt_Oblast);
    edt_Oblast->setText(m_vedom.fieldByName(s_oblast).asString());
    return true;
}

void TInfoPageExtVedom::showForeigner()
{
    // An empty value shows as unticked.
    if (cb_IsLN4->checkState() == Qt::PartiallyChecked)
        cb_IsLN4->setCheckState(Qt::Unchecked);
    const bool foreigner = cb_IsLN4->isChecked();
    // A braced list in a range-based for needs one element type, hence the casts to QWidget.
    for (QWidget *control : {static_cast<QWidget *>(lbl_DataRazdane), static_cast<QWidget *>(dtp_DataRazdane),
                             static_cast<QWidget *>(lbl_Pol), static_cast<QWidget *>(cb_Pol)})
        control->setVisible(foreigner);
}

void TInfoPageExtVedom::oblastEntered()
{
    if (!m_vedom.active() || m_vedom.isEmpty())
        return;
    // Shown only: the field keeps the name until the box is left.
    const QSignalBlocker quiet(edt_Oblast);
    edt_Oblast->setText(OblastToNumberText(m_vedom.fieldByName(s_oblast).asString()));
}

// Three cases: an empty box is applied as it is, "3" is applied when OblastFromNumberText()
// accepts it, and a number past the end of the list is not applied at all. In each case the box
// then takes its text from the field, so a refused entry gives way to the region kept.
void TInfoPageExtVedom::oblastLeft()
{
    if (!m_vedom.active() || m_vedom.isEmpty())
        return;
    const QString typed = edt_Oblast->text().trimmed();
    QString name;
    // An empty box empties the region; a number that is no region changes nothing.
    const bool wrongNumber = !typed.isEmpty() && !OblastFromNumberText(typed, name);
    if (!wrongNumber)
        ApplyOblastNumberText(m_vedom, typed);
    {
        const QSignalBlocker quiet(edt_Oblast);
        edt_Oblast->setText(m_vedom.fieldByName(s_oblast).asString());
    }
    // The warning waits until the box shows the stored name and its signals are on again, as the
    // inner block has ended by then.
    if (wrongNumber)
        ShowWarning(QStringLiteral("Няма област с номер ") + typed + QStringLiteral(". Въведете номер от 1 до ")
                    + QString::number(RegionList().size()) + QStringLiteral(" или изберете областта."));
}

bool TInfoPageExtVedom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edt_Oblast) {
        if (event->type() == QEvent::FocusIn)
            RunGuarded([this] { oblastEntered(); });
        else if (event->type() == QEvent::FocusOut)
            RunGuarded([this] { oblastLeft(); });
    }
    // The base class gets the event in both cases, so the box still does its own focus handling.
    return QWidget::eventFilter(watched, event);
}
