#pragma once

#include <memory>

#include "MessageSink.h"

class QMessageBox;
class QWidget;

// The claims program's message sink: QMessageBox with the English captions ("Error",
// "Information", "Warning", "Confirm"; the application's title for a plain box)
// and button texts ("&Yes", "&No", "OK", "Cancel"...) of the program's class library.
// The exception box is the error box; a log is never shown.
class ClaimsMessageSink final : public IMessageSink
{
public:
    // The box that a message shows, not yet shown; its buttons carry their modal
    // results as the property "modalResult".
    static std::unique_ptr<QMessageBox> createBox(const QString &text, TMsgDlgType type,
                                                  TMsgDlgButtons buttons,
                                                  QWidget *parent = nullptr);

    int messageBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                   int helpContext) override;
    int messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                   int helpContext) override;
    void exceptionBox(const QString &text) override;
    void showLog(const QString &caption, const QString &fileName) override;
};
