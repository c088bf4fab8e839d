#pragma once

#include <QList>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QTextBrowser;

// A page of the information bar made of read-only rich texts side by side (the page
// "Default" has two, the notification page one). The texts come ready as HTML. Under
// the texts stands a row of buttons, empty until buttons are added from outside; the
// row keeps them in the order of their places, whatever order they come in.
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

    // A new button of the row, named and captioned ("\r\n" breaks the line), standing
    // after every button of a lower or equal place. The caller wires its click.
    QPushButton *AddButton(const QString &name, const QString &caption, int place);
    // The row's buttons from left to right.
    QList<QPushButton *> Buttons() const;
    // A widget beside the texts and their buttons, after them (a list of the page),
    // stretched against the texts' 2 each.
    void AddSideWidget(QWidget *widget, int stretch = 1);

private:
    struct PlacedButton {
        QPushButton *Button;
        int Place;
    };
    QList<QTextBrowser *> m_browsers;
    QList<PlacedButton> m_buttons;
    QHBoxLayout *m_outer = nullptr;
    QHBoxLayout *m_texts = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
};
