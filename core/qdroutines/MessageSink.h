#pragma once

#include <cstdint>
#include <initializer_list>

#include <QString>

// The kinds of message: they choose the caption and the icon of a box.
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The button kinds, in the fixed order in which a box shows them.
enum TMsgDlgBtn {
    mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp
};
constexpr int MsgDlgBtnCount = 11;

// A set of button kinds.
class TMsgDlgButtons
{
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (TMsgDlgBtn b : buttons)
            m_bits |= std::uint16_t(1u << b);
    }
    constexpr bool contains(TMsgDlgBtn b) const { return m_bits & (1u << b); }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr TMsgDlgButtons &operator<<(TMsgDlgBtn b)
    {
        m_bits |= std::uint16_t(1u << b);
        return *this;
    }
    constexpr bool operator==(const TMsgDlgButtons &) const = default;

private:
    std::uint16_t m_bits = 0;
};

// Modal results with which a box closes.
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10
};

// The modal result of a button kind (the help button has none).
int ModalResultOf(TMsgDlgBtn button);
// The button that Esc presses for a set: Cancel, else No, else OK (-1 when none of them).
int EscapeButtonOf(TMsgDlgButtons buttons);
// The default button of a set: OK, else Yes, else Retry (-1 when none of them).
int DefaultButtonOf(TMsgDlgButtons buttons);

// How a message reaches the user. Core code never shows a widget: it talks to the
// installed sink. Each program installs the widget implementation at start; tests
// install a recording one. Texts are passed exactly as the caller wrote them.
class IMessageSink
{
public:
    virtual ~IMessageSink() = default;

    // The program's own message box; returns the modal result it closed with.
    virtual int messageBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                           int helpContext) = 0;
    // The standard message dialog, captioned by its type (questions and most notices
    // of the main window); returns the modal result.
    virtual int messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                           int helpContext) = 0;
    // The exception box: the message, the error icon and one button.
    virtual void exceptionBox(const QString &text) = 0;
    // A text log shown modally under the caption.
    virtual void showLog(const QString &caption, const QString &fileName) = 0;
};

// The installed sink. Without one, messages go to the standard error output and
// questions are answered with the button that Esc presses.
IMessageSink &MessageSink();
// Installs a sink (not owned); nullptr restores the console sink. Returns the previous one.
IMessageSink *SetMessageSink(IMessageSink *sink);

// Installs a sink for one scope and restores the previous one.
class ScopedMessageSink
{
public:
    explicit ScopedMessageSink(IMessageSink *sink) : m_previous(SetMessageSink(sink)) {}
    ~ScopedMessageSink() { SetMessageSink(m_previous); }
    ScopedMessageSink(const ScopedMessageSink &) = delete;
    ScopedMessageSink &operator=(const ScopedMessageSink &) = delete;

private:
    IMessageSink *m_previous;
};

// The standard message dialog, captioned by its type ("Внимание", "Грешка",
// "Информация", "Потвърждение"); returns the modal result.
int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);

// The application's title: the caption of custom boxes and of the exception box.
QString ApplicationTitle();
void SetApplicationTitle(const QString &title);
