/*
 * Edits one person's name, address and foreigner data in the current record of a dataset. The
 * binder carries values between widgets and fields, while key filters limit what can be typed. The
 * region box works differently: it shows the region's number while it has focus and its name
 * otherwise, and eventFilter() makes the switch on focus events. The birth date and sex controls
 * are visible only while the foreigner box is ticked, which is checked again after each click,
 * dataset change and ShowRow().
 */
#include "TInfoPageExtVedom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "Cp1251.h"
#include "DataSet.h"
#include "QdControls.h"
#include "Regions.h"
#include "SlotGuard.h"
#include "TFieldBinder.h"
#include "TKeyFilterInstaller.h"

namespace {

const QString s_oblast = QStringLiteral("Oblast");
const QString s_naseleno = QStringLiteral("Naseleno");

// The key rules of the edits, on the characters' code page 1251 codes: backspace
// always passes; the letters are the codes from 192 up.
bool passes(QChar key, const char *others)
{
    if (key.unicode() == 8)
        return true;
    unsigned char code = 0;
    // A character with no code in the code page is refused, whatever the list holds.
    if (!Cp1251::byteOf(key, code))
        return false;
    // In code page 1251 "А" is 192 and "я" is 255. Latin letters lie below that and pass only if
    // listed.
    if (code >= 192)
        return true;
    for (const char *other = others; *other; ++other) {
        // The cast matters where char is signed: "\xB9" would be -71 there and never equal the
        // code 185.
        if (code == static_cast<unsigned char>(*other))
            return true;
    }
    return false;
}

void FamiliaKeyFilter(QWidget *, int, QChar &key)
{
    // A refused key is replaced by a null character; a key that passes is left as it was.
    if (!passes(key, " -."))
        key = QChar();
}

void InicialiKeyFilter(QWidget *, int, QChar &key)
{
    if (!passes(key, ""))
        key = QChar();
}

void AdresKeyFilter(QWidget *, int, QChar &key)
{
    // "№" is 0xB9; "," to "9" are ",", "-", ".", "/" and the digits.
    if (!passes(key, " ',-./0123456789;`\xB9"))
        key = QChar();
}

// The region's 1-based place in the list of regions; empty when it is not there.
QString RegionNumberText(const QString &name)
{
    const int index = RegionList().indexOf(name.trimmed());
    // The first region, at index 0, gives "1"; ApplyRegionNumber() subtracts the 1 again.
    return index < 0 ? QString() : QString::number(index + 1);
}

// A number 1..count becomes its region's name (an empty place takes it too);
// anything else empties the region. A field is written only when it changes.
void ApplyRegionNumber(DataSet &row, const QString &text)
{
    bool number = false;
    // An empty or non-numeric text leaves number false and so takes the branch that empties the
    // region, as do 0 and a number past the end of the list.
    const int index = text.trimmed().toInt(&number);
    DataField &oblast = row.fieldByName(s_oblast);
    if (number && index >= 1 && index <= RegionList().size()) {
        const QString name = RegionList().at(index - 1);
        // Setting a field puts the dataset into edit, so merely passing through the box with an
        // unchanged region must not write.
        if (oblast.asString() != name)
            oblast.setAsString(name);
        // This is done even when the region was unchanged, so an empty place is still filled. A
        // place already entered is kept.
        DataField &naseleno = row.fieldByName(s_naseleno);
        if (naseleno.asString().trimmed().isEmpty())
            naseleno.setAsString(name);
    } else if (!oblast.isNull() && !oblast.asString().isEmpty()) {
        oblast.setAsString(QString());
    }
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
    // The binder is a child of the page and holds a reference to vedom, so the dataset must
    // outlive the page.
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
    dtp_DataRazdane = new QDateEdit(this);
    dtp_DataRazdane->setObjectName(QStringLiteral("dtp_DataRazdane"));
    cb_Pol = new QComboBox(this);
    cb_Pol->setObjectName(QStringLiteral("cb_Pol"));
    // The item data, not the caption, is compared as text with the field's value and written to
    // it, so captions may change but these codes may not.
    cb_Pol->addItem(QStringLiteral("Мъж"), QStringLiteral("True"));
    cb_Pol->addItem(QStringLiteral("Жена"), QStringLiteral("False"));
    cb_IsLN4 = new QCheckBox(QStringLiteral("Чужденец"), this);
    cb_IsLN4->setObjectName(QStringLiteral("cb_IsLN4"));

    m_binder->bindText(edt_Familia, QStringLiteral("Familia"));
    m_binder->bindText(edt_Iniciali, QStringLiteral("Iniciali"));
    m_binder->bindNumber(edt_PostCode, QStringLiteral("PostCode"), 0);
    m_binder->bindDate(dtp_DataRazdane, QStringLiteral("LN4_DataRazdane"));
    m_binder->bindCode(cb_Pol, QStringLiteral("LN4_Pol"));
    m_binder->bindCheck(cb_IsLN4, QStringLiteral("LN4_IsLN4"));
    m_binder->bindText(edt_Oblast, s_oblast);
    m_binder->bindText(edt_Naseleno, s_naseleno);
    m_binder->bindText(edt_Adres, QStringLiteral("Adres"));

    new TKeyFilterInstaller(edt_Familia, 0, &FamiliaKeyFilter);
    new TKeyFilterInstaller(edt_Iniciali, 0, &InicialiKeyFilter);
    new TKeyFilterInstaller(edt_PostCode, 5, &DigitKeyFilter);
    new TKeyFilterInstaller(edt_Oblast, 2, &DigitKeyFilter);
    new TKeyFilterInstaller(edt_Adres, 0, &AdresKeyFilter);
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
    layout->addWidget(edt_Oblast, 1, 1);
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
    // Column 6 and row 4 hold no widgets; their stretch takes up spare room and keeps the rows
    // together at the top.
    layout->setColumnStretch(6, 1);
    layout->setRowStretch(4, 1);
    edt_Iniciali->setMaximumWidth(edt_Iniciali->fontMetrics().horizontalAdvance(QStringLiteral("ЖЖЖЖ")) + 12);
    edt_PostCode->setMaximumWidth(edt_PostCode->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);

    // clicked comes only from the user, so the setCheckState() in showForeigner() does not call it
    // again.
    connect(cb_IsLN4, &QCheckBox::clicked, this, [this] { showForeigner(); });
    connect(m_binder, &TFieldBinder::dataSetChanged, this, [this] { showForeigner(); });
    showForeigner();
}

TInfoPageExtVedom::~TInfoPageExtVedom() = default;

void TInfoPageExtVedom::ShowRow()
{
    // Loading comes first because showForeigner() reads the box it fills. It also puts the
    // region's name into the region box, and no new focus event follows if that box already has
    // focus, so the number is put back below.
    m_binder->load();
    showForeigner();
    if (edt_Oblast->hasFocus())
        oblastEntered();
}

// Turning a null from partially checked to unticked changes the display only: setCheckState()
// emits no clicked, the signal the binder takes as the user's change, so the field stays null.
void TInfoPageExtVedom::showForeigner()
{
    // An empty value shows as unticked.
    if (cb_IsLN4->checkState() == Qt::PartiallyChecked)
        cb_IsLN4->setCheckState(Qt::Unchecked);
    const bool foreigner = cb_IsLN4->isChecked();
    // Only visibility changes here; the date and sex fields keep their values when the tick is
    // removed.
    for (QWidget *control : {static_cast<QWidget *>(lbl_DataRazdane), static_cast<QWidget *>(dtp_DataRazdane),
                             static_cast<QWidget *>(lbl_Pol), static_cast<QWidget *>(cb_Pol)})
        control->setVisible(foreigner);
}

void TInfoPageExtVedom::oblastEntered()
{
    // Focus can arrive while the dataset is closed or has no records, when there is no current row
    // to read.
    if (!m_vedom.active() || m_vedom.isEmpty())
        return;
    // Shown only: the field keeps the name until the box is left.
    const QSignalBlocker quiet(edt_Oblast);
    edt_Oblast->setText(RegionNumberText(m_vedom.fieldByName(s_oblast).asString()));
}

void TInfoPageExtVedom::oblastLeft()
{
    if (!m_vedom.active() || m_vedom.isEmpty())
        return;
    // The typed number is read before the box is overwritten. With "2" typed, the second region's
    // name goes to the field and is then shown; with "0" the field is emptied and the box goes
    // blank.
    ApplyRegionNumber(m_vedom, edt_Oblast->text());
    const QSignalBlocker quiet(edt_Oblast);
    edt_Oblast->setText(m_vedom.fieldByName(s_oblast).asString());
}

bool TInfoPageExtVedom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edt_Oblast) {
        // Focus also leaves when another window is activated: the name is shown then, and the
        // number returns with the focus.
        if (event->type() == QEvent::FocusIn)
            RunGuarded([this] { oblastEntered(); });
        else if (event->type() == QEvent::FocusOut)
            RunGuarded([this] { oblastLeft(); });
    }
    // The event is passed on in either case, so the line edit still does its own focus handling.
    return QWidget::eventFilter(watched, event);
}
