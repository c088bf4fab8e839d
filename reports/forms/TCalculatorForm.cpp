/*
 * Runs a desk calculator that works strictly from left to right. Mouse clicks and keys are both
 * turned into a button caption and end in Press, which moves between three pieces of state: the
 * accumulator, the pending operation and the entry being typed as text. An operator first settles
 * the previous one through applyPending, so 2 + 3 × 4 = shows 20. A result that is not finite puts
 * the calculator into an error state.
 */
#include "TCalculatorForm.h"

#include <cmath>

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Minus = QStringLiteral("−");
const QString Times = QStringLiteral("×");
const QString Divide = QStringLiteral("÷");
const QString Back = QStringLiteral("←");

// The buttons by rows.
const char16_t *const Rows[5][4] = {
    {u"C", u"←", u"÷", u"×"},
    {u"7", u"8", u"9", u"−"},
    {u"4", u"5", u"6", u"+"},
    {u"1", u"2", u"3", u"="},
    {u"0", u".", nullptr, nullptr},
};

} // namespace

TCalculatorForm::TCalculatorForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Калкулатор"));
    auto *layout = new QVBoxLayout(this);
    ed_Display = new QLineEdit(QStringLiteral("0"), this);
    ed_Display->setReadOnly(true);
    ed_Display->setAlignment(Qt::AlignRight);
    QFont big = ed_Display->font();
    big.setPointSize(big.pointSize() + 4);
    ed_Display->setFont(big);
    layout->addWidget(ed_Display);
    auto *grid = new QGridLayout;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            // The empty cells of the last row are covered by neighbours: "0" spans two columns,
            // which moves "." to column 2, and "=" reaches down from the row above.
            if (!Rows[r][c])
                continue;
            const QString caption = QString::fromUtf16(Rows[r][c]);
            auto *button = new QPushButton(caption, this);
            // A clicked button takes no focus, so a later Space or Enter does not press it again.
            button->setFocusPolicy(Qt::NoFocus);
            button->setAutoDefault(false);
            button->setMinimumSize(44, 36);
            Buttons.insert(caption, button);
            connect(button, &QPushButton::clicked, this, [this, caption] { Press(caption); });
            if (caption == QLatin1String("0"))
                grid->addWidget(button, r, c, 1, 2);
            else if (caption == QLatin1String("."))
                grid->addWidget(button, r, 2);
            else if (caption == QLatin1String("="))
                grid->addWidget(button, r, c, 2, 1);
            else
                grid->addWidget(button, r, c);
        }
    layout->addLayout(grid);
}

void TCalculatorForm::Execute(QWidget *parent)
{
    TCalculatorForm form(parent);
    form.exec();
}

QString TCalculatorForm::Display() const
{
    return ed_Display->text();
}

void TCalculatorForm::showValue(long double value)
{
    // Testing the value as a double catches both the NAN of a division by zero and a result too
    // large for a double to show.
    if (!std::isfinite(double(value))) {
        m_error = true;
        ed_Display->setText(QStringLiteral("Грешка"));
        return;
    }
    // Ten decimals are written and the idle zeros cut: 0.5 becomes "0.5000000000", then "0.5"; 3
    // loses its point as well.
    QString text = QString::number(double(value), 'f', 10);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative value such as -0.00000000001 rounds to zero but can keep its sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    ed_Display->setText(text);
}

void TCalculatorForm::applyPending()
{
    // Without a new entry the accumulator serves as the second operand too, so 5 + = gives 10.
    const long double entry = m_entry.isEmpty() ? m_accumulator : m_entry.toDouble();
    if (m_pending.isEmpty())
        m_accumulator = entry;
    else if (m_pending == QLatin1String("+"))
        m_accumulator += entry;
    else if (m_pending == Minus)
        m_accumulator -= entry;
    else if (m_pending == Times)
        m_accumulator *= entry;
    else if (m_pending == Divide)
        m_accumulator = entry == 0 ? NAN : m_accumulator / entry;
    // An empty entry means that the next digit starts a new number while the result stays in the
    // accumulator.
    m_entry.clear();
    showValue(m_accumulator);
}

void TCalculatorForm::Press(const QString &caption)
{
    if (caption == QLatin1String("C")) {
        m_accumulator = 0;
        m_pending.clear();
        m_entry.clear();
        m_error = false;
        ed_Display->setText(QStringLiteral("0"));
        return;
    }
    // Only "C", handled above, leads out of the error state.
    if (m_error)
        return;
    if (caption.size() == 1 && caption.at(0).isDigit()) {
        // A lone zero is replaced, so 0 then 7 reads "7" and not "07".
        if (m_entry == QLatin1String("0"))
            m_entry.clear();
        // The limit counts characters, the decimal point included; further digits are ignored.
        if (m_entry.size() < 18)
            m_entry += caption;
        ed_Display->setText(m_entry);
    } else if (caption == QLatin1String(".")) {
        // Starting with the point gives "0.", so . then 5 reads "0.5".
        if (m_entry.isEmpty())
            m_entry = QStringLiteral("0");
        if (!m_entry.contains(QLatin1Char('.')))
            m_entry += QLatin1Char('.');
        ed_Display->setText(m_entry);
    } else if (caption == Back) {
        // With nothing typed the display holds a result, which "←" must not shorten.
        if (m_entry.isEmpty())
            return;
        m_entry.chop(1);
        ed_Display->setText(m_entry.isEmpty() ? QStringLiteral("0") : m_entry);
    } else if (caption == QLatin1String("=")) {
        applyPending();
        // With no operation left, a second "=" changes nothing: 5 + 3 = = stays 8.
        m_pending.clear();
    } else if (caption == QLatin1String("+") || caption == Minus || caption == Times || caption == Divide) {
        // A second operator straight after the first only replaces it: 5 + × 3 = gives 15.
        if (!m_entry.isEmpty() || m_pending.isEmpty())
            applyPending();
        m_pending = caption;
    }
}

void TCalculatorForm::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    QString caption;
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Equal:
        caption = QStringLiteral("=");
        break;
    case Qt::Key_Backspace:
        caption = Back;
        break;
    case Qt::Key_Delete:
        caption = QStringLiteral("C");
        break;
    case Qt::Key_Asterisk:
        caption = Times;
        break;
    case Qt::Key_Slash:
        caption = Divide;
        break;
    case Qt::Key_Minus:
        caption = Minus;
        break;
    case Qt::Key_Plus:
        caption = QStringLiteral("+");
        break;
    case Qt::Key_Comma:
    case Qt::Key_Period:
        caption = QStringLiteral(".");
        break;
    default:
        if (text.size() == 1 && text.at(0).isDigit())
            caption = text;
    }
    // Keys without a button, such as Esc, keep their usual dialog meaning.
    if (caption.isEmpty()) {
        QDialog::keyPressEvent(event);
        return;
    }
    Press(caption);
}
