/*
 * Takes the place of the current message sink while it lives, keeps what it is shown and answers
 * questions from a queue. Boxes and dialogs are recorded first and then answered by one shared
 * routine; exceptions and logs are only recorded. Destruction puts the previous sink back, so
 * nested sinks must go in reverse order of creation.
 */
#include "RecordingMessageSink.h"

#include <gtest/gtest.h>

RecordingMessageSink::RecordingMessageSink() : m_previous(SetMessageSink(this)) {}

RecordingMessageSink::~RecordingMessageSink()
{
    SetMessageSink(m_previous);
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted answers were not used";
}

QStringList RecordingMessageSink::texts(Kind kind) const
{
    QStringList out;
    for (const Message &m : m_messages)
        if (m.kind == kind)
            out << m.text;
    return out;
}

QStringList RecordingMessageSink::texts() const
{
    QStringList out;
    for (const Message &m : m_messages)
        if (m.kind == Kind::Box || m.kind == Kind::Dialog)
            out << m.text;
    return out;
}

int RecordingMessageSink::reply(const QString &text, TMsgDlgButtons buttons)
{
    // OK alone or an empty set is no question: it gives mrOk and leaves the queue untouched. OK
    // with a second button takes the front answer.
    const bool question = !(buttons == TMsgDlgButtons{mbOK}) && !buttons.isEmpty();
    if (!question) {
        return mrOk;
    }
    if (m_answers.empty()) {
        ++m_unanswered;
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        // The failure does not stop the test, so the caller still needs a result; mrCancel serves
        // when no Esc button is found.
        const int esc = EscapeButtonOf(buttons);
        return esc >= 0 ? ModalResultOf(TMsgDlgBtn(esc)) : int(mrCancel);
    }
    const int result = m_answers.front();
    m_answers.pop_front();
    return result;
}

int RecordingMessageSink::messageBox(const QString &text, TMsgDlgType type,
                                     TMsgDlgButtons buttons, int helpContext)
{
    m_messages.push_back({Kind::Box, text, type, buttons, helpContext, {}});
    return reply(text, buttons);
}

int RecordingMessageSink::messageDlg(const QString &text, TMsgDlgType type,
                                     TMsgDlgButtons buttons, int helpContext)
{
    m_messages.push_back({Kind::Dialog, text, type, buttons, helpContext, {}});
    return reply(text, buttons);
}

void RecordingMessageSink::exceptionBox(const QString &text)
{
    m_messages.push_back({Kind::Exception, text, TMsgDlgType::mtError, {mbOK}, 0, {}});
}

void RecordingMessageSink::showLog(const QString &caption, const QString &fileName)
{
    // The file name is stored as the text, so texts(Kind::Log) lists file names.
    m_messages.push_back({Kind::Log, fileName, TMsgDlgType::mtCustom, {}, 0, caption});
}
