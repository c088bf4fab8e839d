#pragma once

#include <memory>

#include <QDialog>

#include "MessageSink.h"

class QLabel;
class QPushButton;

// Which of the two message windows a TMessageForm is: the program's own box or the
// standard message dialog (with "&" shortcuts in its button captions). They share the layout; the captions of
// the window and of some buttons differ.
enum class TMessageStyle { OwnBox, StandardDialog };

// A message box built in code: an icon for the message type, the word-wrapped
// message and a centred row of buttons in a fixed order. The window closes with the
// modal result of the button pressed; Esc and the close box press the Esc button of
// the set (Cancel, else No, else OK) and do nothing when the set has none.
class TMessageForm : public QDialog
{
    Q_OBJECT
public:
    TMessageForm(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                 TMessageStyle style = TMessageStyle::OwnBox);
    ~TMessageForm() override;

    // The caption of a message type and of a button kind in the given style.
    static QString TypeCaption(TMsgDlgType type, TMessageStyle style);
    static QString ButtonCaption(TMsgDlgBtn button, TMessageStyle style);
    // The component name of a button kind ("Yes", "No", "OK"...).
    static QString ButtonName(TMsgDlgBtn button);

    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int helpContext) { m_helpContext = helpContext; }

    // The button of a kind, nullptr when the box does not show it.
    QPushButton *Button(TMsgDlgBtn button) const;
    QLabel *MessageLabel() const { return m_message; }
    // The icon, nullptr for a custom box.
    QLabel *ImageLabel() const { return m_image; }

    // Places the window at the centre of the screen.
    void CentreOnScreen();

public slots:
    // Esc and the close box: the Esc button's result, or nothing without one.
    void reject() override;

private:
    void build(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
               TMessageStyle style);

    int m_helpContext = 0;
    int m_escapeButton = -1;
    QLabel *m_message = nullptr;
    QLabel *m_image = nullptr;
    QPushButton *m_buttons[MsgDlgBtnCount] = {};
};

// a * b / c with the product in 64 bits, rounded half away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

// The text as a widget shows it: "\n\r" and "\r\n" pairs (and a lone "\r") become
// one line break.
QString DisplayText(const QString &text);

// Builds a message box; it is not shown yet.
std::unique_ptr<TMessageForm> CreateMessageDialog(const QString &text, TMsgDlgType type,
                                                  TMsgDlgButtons buttons,
                                                  TMessageStyle style = TMessageStyle::OwnBox);

// Shows a built box modally and returns the modal result it closed with. A left or
// top of 0 or more places the window there; when both are negative the window is
// centred on the screen.
int ShowMessageDialogAt(TMessageForm &form, int helpContext, int left, int top);
