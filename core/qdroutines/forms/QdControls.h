#pragma once

#include <QChar>
#include <QString>
#include <QStringList>


class QComboBox;
class QRect;
class QTextEdit;
class QWidget;

// Small services for controls and key input.

// Gives the control the focus when it is visible and enabled.
bool FocusIfPossible(QWidget *control);
// The text becomes the first item of the box that begins with the code's decimal
// digits; it stays as it was when no item does.
void FindComboItemByCode(int code, QComboBox *box, QString &text);
// Disables the control; an edit box also gets the palette's button colour as its base.
void DisableEdit(QWidget *control);
// Enables the control; an edit box gets its base colour back.
void EnableEdit(QWidget *control);

// Key filters for a key-press handler. The key comes in and goes out; the null
// character means the key is cancelled, QChar(8) is backspace. They read the
// control's current text (an edit box, a combo box or a text edit).

// When the text is exactly maxLength long, any key other than backspace is cancelled.
void LengthKeyFilter(QWidget *control, int maxLength, QChar &key);
// The length rule, then only "0" to "9" and backspace pass.
void DigitKeyFilter(QWidget *control, int maxLength, QChar &key);
// The length rule, then only "0" to "9", "." and backspace pass.
void DecimalKeyFilter(QWidget *control, int maxLength, QChar &key);

// The primary screen less the task bars and docks.
void WorkAreaRect(QRect &rect);

// Keeps a small window at least as wide as its caption with the title bar's
// buttons, so the window manager shows the whole caption. Call after setWindowTitle.
void KeepCaptionVisible(QWidget *window);

// Fills a document template: for each "name=value" line in order, every
// occurrence of "</$name>" (any letter case) is replaced by the value, in which
// the two characters backslash and n start a new paragraph. The inserted text
// keeps the placeholder's character format.
void FillRichEditPlaceholders(QTextEdit *edit, const QStringList &lines);

// A new child control of the given class under its object name, the name by which
// the forms and their tests find it.
template <class TControl>
TControl *NewNamedControl(QWidget *parent, const char *name)
{
    auto *control = new TControl(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}
