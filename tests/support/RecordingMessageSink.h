#pragma once

#include <deque>
#include <vector>

#include <QString>
#include <QStringList>

#include "MessageSink.h"

// A message sink for tests: records every message with its kind, type and buttons
// and answers questions from a script. A question (a box with more than one
// button, or with a button other than OK) that the script does not answer fails
// the test and is answered with the Esc button. Installed for its own lifetime.
class RecordingMessageSink final : public IMessageSink
{
public:
    enum class Kind { Box, Dialog, Exception, Log };
    struct Message {
        Kind kind;
        QString text;
        TMsgDlgType type = TMsgDlgType::mtCustom;
        TMsgDlgButtons buttons;
        int helpContext = 0;
        QString caption; // the caption of a log view
    };

    RecordingMessageSink();
    ~RecordingMessageSink() override;

    // Queues the modal result that the next question receives.
    void answer(int modalResult) { m_answers.push_back(modalResult); }

    const std::vector<Message> &messages() const { return m_messages; }
    // Texts of the messages of one kind, in order.
    QStringList texts(Kind kind) const;
    // All texts of own boxes and dialogs, in order.
    QStringList texts() const;
    void clear() { m_messages.clear(); }
    int unansweredQuestions() const { return m_unanswered; }

    int messageBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                   int helpContext) override;
    int messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                   int helpContext) override;
    void exceptionBox(const QString &text) override;
    void showLog(const QString &caption, const QString &fileName) override;

private:
    int reply(const QString &text, TMsgDlgButtons buttons);

    std::vector<Message> m_messages;
    std::deque<int> m_answers;
    int m_unanswered = 0;
    IMessageSink *m_previous;
};
