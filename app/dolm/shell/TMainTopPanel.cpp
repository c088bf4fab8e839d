/*
 * Builds the strip above the grid: the month and year boxes, the lock buttons, the month's figures
 * and the command buttons. Values come in through the Show methods, which only display them and
 * remember the month and year. What the user types goes the other way: the event filter catches
 * Enter or the loss of focus, checkBox tests the number, and a valid one leaves as monthEntered or
 * yearEntered. The panel does not store the new value itself, so the owner has to answer with
 * ShowMonth or ShowYear.
 */
#include "TMainTopPanel.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "Currency.h"
#include "FixedTexts.h"
#include "MessageSink.h"
#include "QdValues.h"

namespace {

// A padlock drawn by the program: the shackle closed or swung open.
QIcon padlockIcon(bool locked)
{
    const int size = 32;
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen shackle(QColor(0x60, 0x60, 0x60), 3.5);
    painter.setPen(shackle);
    painter.setBrush(Qt::NoBrush);
    // The open shackle sits 6 units further right and 2 higher than the closed one.
    const QRectF arc = locked ? QRectF(9, 3, 14, 16) : QRectF(15, 1, 14, 16);
    QPainterPath path;
    path.moveTo(arc.left(), locked ? 16 : 12);
    path.lineTo(arc.left(), arc.top() + 7);
    // Starts at the left end and sweeps clockwise over the top. Closed, the path runs from (9,16)
    // up to (9,10), over the top at y 3 to (23,10) and down to (23,16).
    path.arcTo(arc.left(), arc.top(), arc.width(), 14, 180, -180);
    path.lineTo(arc.right(), locked ? 16 : 11);
    painter.drawPath(path);
    painter.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
    painter.setBrush(locked ? QColor(0xE0, 0xA8, 0x20) : QColor(0x9C, 0xC8, 0x5A));
    // Drawn after the shackle, so that the body, whose top is at 15, covers the closed shackle's
    // ends at 16.
    painter.drawRoundedRect(QRectF(5, 15, 22, 15), 3, 3);
    painter.setBrush(QColor(0x40, 0x30, 0x00));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(16, 21), 2.5, 2.5);
    painter.drawRect(QRectF(15, 22, 2, 5));
    return QIcon(picture);
}

QToolButton *arrowButton(Qt::ArrowType arrow, const QString &hint, const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    return button;
}

QPushButton *textButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // A click on such a button leaves the focus where it is, so a month or year being typed does
    // not get checked by the click alone.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

TMainTopPanel::TMainTopPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pan_Top"));
    setFrameShape(QFrame::StyledPanel);
    setAttribute(Qt::WA_OpaquePaintEvent, false);

    auto *monthLabel = new QLabel(QStringLiteral("Месец:"), this);
    edt_Mesec = new QLineEdit(this);
    edt_Mesec->setObjectName(QStringLiteral("edt_Mesec"));
    edt_Mesec->setMaxLength(2);
    edt_Mesec->setAlignment(Qt::AlignRight);
    auto *yearLabel = new QLabel(QStringLiteral("Година:"), this);
    edt_Godina = new QLineEdit(this);
    edt_Godina->setObjectName(QStringLiteral("edt_Godina"));
    edt_Godina->setMaxLength(4);
    edt_Godina->setAlignment(Qt::AlignRight);
    // The widths follow the font: 5 digits wide for two characters and 7 for four, which leaves
    // room for the frame. With a digit of 7 pixels that gives 35 and 49.
    const int digit = edt_Godina->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    edt_Mesec->setFixedWidth(digit * 5);
    edt_Godina->setFixedWidth(digit * 7);
    monthLabel->setBuddy(edt_Mesec);
    yearLabel->setBuddy(edt_Godina);
    btn_PriorMonth = arrowButton(Qt::LeftArrow, QStringLiteral("Към миналия месец"), "btn_PriorMonth", this);
    btn_NextMonth = arrowButton(Qt::RightArrow, QStringLiteral("Към следващия месец"), "btn_NextMonth", this);

    lbl_BrDni = new QLabel(this);
    lbl_BrDni->setObjectName(QStringLiteral("lbl_BrDni"));
    lbl_ObstoBrDni = new QLabel(this);
    lbl_ObstoBrDni->setObjectName(QStringLiteral("lbl_ObstoBrDni"));
    lbl_MRZ = new QLabel(this);
    lbl_MRZ->setObjectName(QStringLiteral("lbl_MRZ"));
    lbl_KlasVid = new QLabel(this);
    lbl_KlasVid->setObjectName(QStringLiteral("lbl_KlasVid"));

    btn_Lock = new QToolButton(this);
    btn_Lock->setObjectName(QStringLiteral("btn_Lock"));
    // The icon shows the present state, not the action: the button that locks carries the open
    // padlock, and the one that unlocks carries the closed one.
    btn_Lock->setIcon(padlockIcon(false));
    btn_Lock->setToolTip(QStringLiteral("Забраняване на промени в месеца"));
    btn_Lock->setStatusTip(btn_Lock->toolTip());
    btn_Lock->setIconSize(QSize(24, 24));
    btn_Lock->setAutoRaise(true);
    btn_Unlock = new QToolButton(this);
    btn_Unlock->setObjectName(QStringLiteral("btn_Unlock"));
    btn_Unlock->setIcon(padlockIcon(true));
    btn_Unlock->setToolTip(QStringLiteral("Позволяване на промени в месеца"));
    btn_Unlock->setStatusTip(btn_Unlock->toolTip());
    btn_Unlock->setIconSize(QSize(24, 24));
    btn_Unlock->setAutoRaise(true);
    // The panel starts as unlocked. Later ShowLock swaps the two buttons, which stand next to each
    // other in the layout.
    btn_Unlock->hide();

    btn_Find = new QToolButton(this);
    btn_Find->setObjectName(QStringLiteral("btn_Find"));
    btn_Find->setText(QStringLiteral("Търсене"));
    btn_Find->setCheckable(true);
    btn_Find->setFocusPolicy(Qt::NoFocus);
    btn_Post = textButton(QStringLiteral("Запис"), "btn_Post", this);
    btn_Cancel = textButton(QStringLiteral("Отказ"), "btn_Cancel", this);
    btn_Delete = textButton(QStringLiteral("Освобождаване на служител"), "btn_Delete", this);
    SpeedButton4 = textButton(QStringLiteral("Край на въвеждане"), "SpeedButton4", this);
    QFont bold = SpeedButton4->font();
    bold.setBold(true);
    SpeedButton4->setFont(bold);

    auto *period = new QHBoxLayout;
    period->addWidget(btn_PriorMonth);
    period->addWidget(monthLabel);
    period->addWidget(edt_Mesec);
    period->addSpacing(6);
    period->addWidget(yearLabel);
    period->addWidget(edt_Godina);
    period->addWidget(btn_NextMonth);
    period->addSpacing(12);
    period->addWidget(btn_Lock);
    period->addWidget(btn_Unlock);
    period->addStretch();
    period->addWidget(SpeedButton4);

    auto *figures = new QHBoxLayout;
    figures->addWidget(lbl_BrDni);
    figures->addSpacing(16);
    figures->addWidget(lbl_ObstoBrDni);
    figures->addSpacing(16);
    figures->addWidget(lbl_MRZ);
    figures->addSpacing(16);
    figures->addWidget(lbl_KlasVid);
    figures->addStretch();

    // The program's own buttons stand in a row of their own, so that the panel
    // stays narrow enough for the window to fit a 1280-pixel screen.
    m_addedRow = new QHBoxLayout;
    // The stretch goes into this outer row and not into m_addedRow, so that positions in
    // m_addedRow stay equal to those in m_added, on which AddButton relies.
    auto *added = new QHBoxLayout;
    added->addLayout(m_addedRow);
    added->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_Delete);
    buttons->addStretch();
    buttons->addWidget(btn_Find);
    buttons->addSpacing(12);
    buttons->addWidget(btn_Post);
    buttons->addWidget(btn_Cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(3);
    layout->addLayout(period);
    layout->addWidget(divider(this));
    layout->addLayout(figures);
    layout->addWidget(divider(this));
    layout->addLayout(added);
    layout->addLayout(buttons);

    edt_Mesec->installEventFilter(this);
    edt_Godina->installEventFilter(this);
}

TMainTopPanel::~TMainTopPanel() = default;

void TMainTopPanel::ShowMonth(int month)
{
    // The remembered month is what checkBox puts back after a wrong entry. Setting the text from
    // here emits no monthEntered.
    m_month = month;
    edt_Mesec->setText(QString::number(month));
}

void TMainTopPanel::ShowYear(int year)
{
    m_year = year;
    edt_Godina->setText(QString::number(year));
}

QPushButton *TMainTopPanel::AddButton(const QString &name, const QString &caption, int place)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    // Keeps the buttons sorted by place, and a new one goes behind those with the same place. With
    // 10, 20, 20 present, a button for 20 gets index 3 and one for 15 gets index 1.
    const auto at = std::upper_bound(m_added.begin(), m_added.end(), place,
                                     [](int value, const auto &added) { return value < added.first; });
    // Taken before the insertion, which may make the iterator invalid.
    const int index = int(at - m_added.begin());
    m_added.insert(at, {place, button});
    m_addedRow->insertWidget(index, button);
    return button;
}

QString TMainTopPanel::MrzText(double mrz)
{
    QString text = FormatSuma2(Currency::fromStorage(mrz));
    // The sign is set aside while grouping, otherwise "-123.00" would become "- 123.00".
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    int point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = text.size();
    // Spaces go in from right to left, so an insertion does not move the places still to come. For
    // "1234567.50" the point is at 7, spaces go in at 4 and 1, and the result is "1 234 567.50".
    // Three digits or fewer get none, since the loop stops at 0.
    for (int at = point - 3; at > 0; at -= 3)
        text.insert(at, QLatin1Char(' '));
    return (negative ? QStringLiteral("-") : QString()) + text + QStringLiteral("лв.");
}

void TMainTopPanel::ShowFigures(int brDni, int obBrDni, double mrz, const QString &klasName)
{
    // Zero working days stands for a month whose number has not been set, and is shown as a red
    // notice instead of a figure.
    if (brDni == 0)
        lbl_BrDni->setText(QStringLiteral("Брой раб. дни: <span style=\"color:#ff0000\">Не е зададен</span>"));
    else
        lbl_BrDni->setText(QStringLiteral("Брой раб. дни: <span style=\"color:#0000ff\">%1</span>").arg(brDni));
    lbl_ObstoBrDni->setText(QStringLiteral("Общо брой дни: ") + QString::number(obBrDni));
    lbl_MRZ->setText(QStringLiteral("МРЗ: ") + MrzText(mrz));
    lbl_KlasVid->setText(QStringLiteral("Клас от ") + klasName.toLower());
}

void TMainTopPanel::ShowLock(bool locked)
{
    btn_Unlock->setVisible(locked);
    btn_Lock->setVisible(!locked);
}

bool TMainTopPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edt_Mesec || watched == edt_Godina) {
        auto *box = static_cast<QLineEdit *>(watched);
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Going to another window or opening a popup, such as the box's context menu, is not
            // the end of typing, so a half-typed number is not complained about then.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                checkBox(box);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                checkBox(box);
                // The key is used up here, so Enter does nothing further in the box or the window.
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TMainTopPanel::checkBox(QLineEdit *box)
{
    // Putting the focus back below can take it from the other box, whose FocusOut would start a
    // second check. For example, Tab from a wrong month to the year and back again would test the
    // year in the middle of this call.
    if (m_checking)
        return;
    m_checking = true;
    int value = 0;
    const bool isMonth = box == edt_Mesec;
    // Accepts months 1 to 12 and years 1990 to 2050, both ends included. A month of 13 or an empty
    // box brings the warning.
    const bool ok = isMonth ? TextToWholeNumberIn(box->text(), 1, 12, value) : TextToWholeNumberIn(box->text(), 1990, 2050, value);
    if (!ok) {
        MessageDlg(isMonth ? QStringLiteral("Въведете валиден месец!") : QStringLiteral("Въведете валидна година!"),
                   TMsgDlgType::mtWarning, {mbOK});
        // The last shown value comes back and is selected, so the user can type over it at once.
        if (isMonth)
            ShowMonth(m_month);
        else
            ShowYear(m_year);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
    // Released before the signals, so that a slot which moves the focus or shows a message finds
    // the checks working again.
    m_checking = false;
    if (ok) {
        // Sent even when the number is the same as before, for instance on Enter and again on
        // leaving the box, so receivers have to accept a repeated value.
        if (isMonth)
            emit monthEntered(value);
        else
            emit yearEntered(value);
    }
}
