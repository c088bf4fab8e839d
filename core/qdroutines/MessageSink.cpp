/*
 * Routes messages to one replaceable sink pointer shared by the whole program, and falls back to a
 * console sink while it is null. The console cannot ask, so it prints the text and derives an
 * answer from the offered buttons through the Escape rule and the modal result table.
 */
#include "MessageSink.h"

#include <cstdio>

namespace {

class ConsoleMessageSink final : public IMessageSink
{
public:
    int messageBox(const QString &text, TMsgDlgType, TMsgDlgButtons buttons, int) override
    {
        print(text);
        return answer(buttons);
    }
    int messageDlg(const QString &text, TMsgDlgType, TMsgDlgButtons buttons, int) override
    {
        print(text);
        return answer(buttons);
    }
    void exceptionBox(const QString &text) override { print(text); }
    void showLog(const QString &caption, const QString &fileName) override
    {
        print(caption + QStringLiteral(": ") + fileName);
    }

private:
    static void print(const QString &text)
    {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    }
    static int answer(TMsgDlgButtons buttons)
    {
        const int esc = EscapeButtonOf(buttons);
        // Yes and No give mbNo and so mrNo (7); a set with only Retry has no Escape button (-1)
        // and gives mrCancel (2).
        return esc >= 0 ? ModalResultOf(TMsgDlgBtn(esc)) : int(mrCancel);
    }
};

ConsoleMessageSink s_console;
IMessageSink *s_sink = nullptr;

} // namespace

int ModalResultOf(TMsgDlgBtn button)
{
    // Indexed by the button's value, so the entries must follow the order of TMsgDlgBtn; mbHelp,
    // the last, maps to mrNone.
    static constexpr int results[MsgDlgBtnCount] = {
        mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone};
    return results[button];
}

int EscapeButtonOf(TMsgDlgButtons buttons)
{
    if (buttons.contains(mbCancel))
        return mbCancel;
    if (buttons.contains(mbNo))
        return mbNo;
    if (buttons.contains(mbOK))
        return mbOK;
    // Zero cannot mean "none" here, since mbYes is 0.
    return -1;
}

int DefaultButtonOf(TMsgDlgButtons buttons)
{
    if (buttons.contains(mbOK))
        return mbOK;
    if (buttons.contains(mbYes))
        return mbYes;
    if (buttons.contains(mbRetry))
        return mbRetry;
    return -1;
}

IMessageSink &MessageSink()
{
    return s_sink ? *s_sink : s_console;
}

IMessageSink *SetMessageSink(IMessageSink *sink)
{
    IMessageSink *previous = s_sink;
    s_sink = sink;
    return previous;
}

int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext)
{
    return MessageSink().messageDlg(text, type, buttons, helpContext);
}

namespace {
QString s_title;
}

QString ApplicationTitle()
{
    return s_title;
}

void SetApplicationTitle(const QString &title)
{
    s_title = title;
}
