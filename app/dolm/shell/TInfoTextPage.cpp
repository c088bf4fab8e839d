#include "TInfoTextPage.h"

#include <QHBoxLayout>
#include <QTextBrowser>

TInfoTextPage::TInfoTextPage(int browsers, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    for (int i = 0; i < browsers; ++i) {
        auto *browser = new QTextBrowser(this);
        browser->setObjectName(QStringLiteral("memo_Info%1").arg(i + 1));
        browser->setReadOnly(true);
        browser->setOpenLinks(false);
        m_browsers << browser;
        layout->addWidget(browser, 1);
    }
}

TInfoTextPage::~TInfoTextPage() = default;

void TInfoTextPage::SetHtml(int index, const QString &html)
{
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
