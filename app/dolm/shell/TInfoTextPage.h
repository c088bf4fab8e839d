#pragma once

#include <QList>
#include <QWidget>

class QTextBrowser;

// A page of the information bar made of read-only rich texts side by side (the page
// "Default" has two, the notification page one). The texts come ready as HTML.
class TInfoTextPage : public QWidget
{
    Q_OBJECT
public:
    TInfoTextPage(int browsers, QWidget *parent = nullptr);
    ~TInfoTextPage() override;

    void SetHtml(int index, const QString &html);
    QString Html(int index) const;
    QString PlainText(int index) const;
    QTextBrowser *Browser(int index) const { return m_browsers.value(index); }

private:
    QList<QTextBrowser *> m_browsers;
};
