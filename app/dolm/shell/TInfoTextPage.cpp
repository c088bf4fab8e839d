/*
 * Lays out a chosen number of read-only HTML views in a row, a button row below them and room for
 * further widgets at the side. The list of buttons and the button layout are kept in the same
 * order, so one index serves both.
 */
#include "TInfoTextPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

TInfoTextPage::TInfoTextPage(int browsers, QWidget *parent) : QWidget(parent)
{
    // The texts with the row of buttons under them; side widgets beside both.
    m_outer = new QHBoxLayout(this);
    m_outer->setContentsMargins(2, 2, 2, 2);
    m_outer->setSpacing(2);
    auto *layout = new QVBoxLayout;
    layout->setSpacing(2);
    // Two browsers get 4 shares, so a side widget with stretch 1 takes a fifth of the width.
    m_outer->addLayout(layout, 2 * browsers);
    m_texts = new QHBoxLayout;
    m_texts->setSpacing(2);
    layout->addLayout(m_texts, 1);
    for (int i = 0; i < browsers; ++i) {
        auto *browser = new QTextBrowser(this);
        browser->setObjectName(QStringLiteral("memo_Info%1").arg(i + 1));
        browser->setReadOnly(true);
        // A clicked link does not replace the text; the browser still reports it through
        // anchorClicked.
        browser->setOpenLinks(false);
        m_browsers << browser;
        m_texts->addWidget(browser, 1);
    }
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setSpacing(2);
    m_buttonRow->addStretch(1);
    layout->addLayout(m_buttonRow);
}

TInfoTextPage::~TInfoTextPage() = default;

void TInfoTextPage::SetHtml(int index, const QString &html)
{
    // Browser() gives null for an index out of range, so such a text is dropped, and the two
    // readers below return an empty string.
    if (QTextBrowser *browser = Browser(index))
        browser->setHtml(html);
}

QString TInfoTextPage::Html(int index) const
{
    QTextBrowser *browser = Browser(index);
    return browser ? browser->toHtml() : QString();
}

QString TInfoTextPage::PlainText(int index) const
{
    QTextBrowser *browser = Browser(index);
    return browser ? browser->toPlainText() : QString();
}

QPushButton *TInfoTextPage::AddButton(const QString &name, const QString &caption, int place)
{
    // A caption's "\r\n" breaks the line on the button.
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto *button = new QPushButton(shown, this);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    // Finds the first button of a higher place. With places 10, 20 and 30 a new 20 goes to index
    // 2, behind its equal.
    int index = 0;
    while (index < m_buttons.size() && m_buttons[index].Place <= place)
        ++index;
    m_buttons.insert(index, {button, place});
    // The row's trailing stretch stays last.
    m_buttonRow->insertWidget(index, button);
    return button;
}

QList<QPushButton *> TInfoTextPage::Buttons() const
{
    QList<QPushButton *> buttons;
    for (const PlacedButton &placed : m_buttons)
        buttons << placed.Button;
    return buttons;
}

void TInfoTextPage::AddSideWidget(QWidget *widget, int stretch)
{
    // The page becomes the widget's parent and so deletes it with itself.
    widget->setParent(this);
    m_outer->addWidget(widget, stretch);
}
