/*
 * Turns message requests into modal QMessageBox dialogs and returns the pressed button as a modal
 * result number. The message and exception methods build their box with createBox, which stores a
 * result on each button it adds, and run it through show, which reads that result back. Building
 * and running are separate steps, so a box can be had without being shown.
 */
#include "ClaimsMessageSink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString captionOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QStringLiteral("Warning");
    case TMsgDlgType::mtError:
        return QStringLiteral("Error");
    case TMsgDlgType::mtInformation:
        return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation:
        return QStringLiteral("Confirm");
    case TMsgDlgType::mtCustom:
        break;
    }
    return ApplicationTitle();
}

QMessageBox::Icon iconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    case TMsgDlgType::mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

QString buttonText(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: return QStringLiteral("&Yes");
    case mbNo: return QStringLiteral("&No");
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("Cancel");
    case mbAbort: return QStringLiteral("&Abort");
    case mbRetry: return QStringLiteral("&Retry");
    case mbIgnore: return QStringLiteral("&Ignore");
    case mbAll: return QStringLiteral("&All");
    case mbNoToAll: return QStringLiteral("N&o to All");
    case mbYesToAll: return QStringLiteral("Yes to &All");
    case mbHelp: return QStringLiteral("&Help");
    }
    return QString();
}

// Blocks until the box closes. When no button was clicked the result is mrCancel; otherwise the
// button must carry the property set in createBox, as a missing one would read as 0.
int show(QMessageBox &box)
{
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    if (!clicked)
        return mrCancel;
    return clicked->property("modalResult").toInt();
}

} // namespace

std::unique_ptr<QMessageBox> ClaimsMessageSink::createBox(const QString &text, TMsgDlgType type,
                                                          TMsgDlgButtons buttons, QWidget *parent)
{
    // Without a given parent the active window takes that place, which keeps the box in front of
    // the window the user is working in.
    auto box = std::make_unique<QMessageBox>(parent ? parent : QApplication::activeWindow());
    box->setWindowTitle(captionOf(type));
    box->setIcon(iconOf(type));
    box->setText(text);
    // Plain text stops a message containing something like "<b>" from being taken for markup,
    // which Qt's automatic detection could do.
    box->setTextFormat(Qt::PlainText);
    // This comes before the default and escape buttons are worked out, so that they are chosen
    // from the set really shown.
    if (buttons.isEmpty())
        buttons = {mbOK};
    const int defaultButton = DefaultButtonOf(buttons);
    const int escapeButton = EscapeButtonOf(buttons);
    for (int b = 0; b < MsgDlgBtnCount; ++b) {
        const auto kind = TMsgDlgBtn(b);
        if (!buttons.contains(kind) || kind == mbHelp)
            continue;
        // The buttons share one role, so Qt cannot tell from roles which of several answers Enter
        // or Escape; both are therefore set explicitly below.
        QPushButton *button = box->addButton(buttonText(kind), QMessageBox::ActionRole);
        button->setProperty("modalResult", ModalResultOf(kind));
        if (b == defaultButton)
            box->setDefaultButton(button);
        if (b == escapeButton)
            box->setEscapeButton(button);
    }
    return box;
}

int ClaimsMessageSink::messageBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                                  int)
{
    const auto box = createBox(text, type, buttons);
    return show(*box);
}

int ClaimsMessageSink::messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                                  int)
{
    const auto box = createBox(text, type, buttons);
    return show(*box);
}

void ClaimsMessageSink::exceptionBox(const QString &text)
{
    const auto box = createBox(text, TMsgDlgType::mtError, {mbOK});
    show(*box);
}

void ClaimsMessageSink::showLog(const QString &, const QString &)
{
}
