/*
 * Helpers for focus, edit box colours, key filtering, window width and the filling of text
 * templates. The digit and decimal filters run LengthKeyFilter first; a key it has cancelled is
 * null, fails their own character test and so stays cancelled. DisableEdit and EnableEdit are a
 * pair that work on the same palette role. FillRichEditPlaceholders edits the document through
 * cursors, inside one undo step.
 */
#include "QdControls.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRect>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

const QChar Backspace = QChar(8);

// A null control or one of another class fails each cast and gives an empty text, so the length
// rule then cancels keys only for a maxLength of 0.
QString textOf(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *box = qobject_cast<const QComboBox *>(control))
        return box->currentText();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(control))
        return spin->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(control))
        return rich->toPlainText();
    return QString();
}

bool isEditBox(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QAbstractSpinBox *>(control);
}

bool isDigit(QChar key)
{
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

} // namespace

bool FocusIfPossible(QWidget *control)
{
    // isVisible is also false while the window around the control is not shown yet, so a call from
    // a form's constructor gives no focus.
    if (!control || !control->isVisible() || !control->isEnabled())
        return false;
    control->setFocus();
    return true;
}

void FindComboItemByCode(int code, QComboBox *box, QString &text)
{
    if (!box)
        return;
    const QString digits = QString::number(code);
    for (int i = 0; i < box->count(); ++i) {
        const QString item = box->itemText(i);
        if (item.startsWith(digits)) {
            text = item;
            return;
        }
    }
}

void DisableEdit(QWidget *control)
{
    if (!control)
        return;
    control->setEnabled(false);
    if (!isEditBox(control))
        return;
    QPalette palette = control->palette();
    // Without a group, setColor changes the base of all three colour groups, which is why
    // EnableEdit restores each of them.
    palette.setColor(QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
    control->setPalette(palette);
}

void EnableEdit(QWidget *control)
{
    if (!control)
        return;
    control->setEnabled(true);
    if (!isEditBox(control))
        return;
    // The base goes back to the application's default for this class of control, not to a colour
    // set on the control earlier.
    const QPalette defaults = QApplication::palette(control);
    QPalette palette = control->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Base, defaults.brush(group, QPalette::Base));
    control->setPalette(palette);
}

void LengthKeyFilter(QWidget *control, int maxLength, QChar &key)
{
    // A negative maxLength never equals a size and so switches the length rule off.
    if (key != Backspace && textOf(control).size() == maxLength)
        key = QChar();
}

void DigitKeyFilter(QWidget *control, int maxLength, QChar &key)
{
    LengthKeyFilter(control, maxLength, key);
    if (key != Backspace && !isDigit(key))
        key = QChar();
}

void DecimalKeyFilter(QWidget *control, int maxLength, QChar &key)
{
    LengthKeyFilter(control, maxLength, key);
    if (key != Backspace && key != QLatin1Char('.') && !isDigit(key))
        key = QChar();
}

void KeepCaptionVisible(QWidget *window)
{
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    const int caption = std::max(QFontMetrics(titleFont).horizontalAdvance(window->windowTitle()),
                                 window->fontMetrics().horizontalAdvance(window->windowTitle()));
    // Room for the icon and three buttons of a title bar, and the frame.
    constexpr int titleBarChrome = 120;
    // The wider of the two measures counts, with a quarter added: a caption of 200 pixels asks for
    // 200 * 5 / 4 + 120 = 370. A larger minimum width that is already set is kept.
    window->setMinimumWidth(std::max(window->minimumWidth(), caption * 5 / 4 + titleBarChrome));
}

void WorkAreaRect(QRect &rect)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the caller gets a null rectangle.
    rect = screen ? screen->availableGeometry() : QRect();
}

void FillRichEditPlaceholders(QTextEdit *edit, const QStringList &lines)
{
    if (!edit)
        return;
    QTextDocument *document = edit->document();
    QTextCursor undoStep(document);
    // The edit block belongs to the document, so it also covers changes made through the other
    // cursors below, and a single undo takes back the whole filling.
    undoStep.beginEditBlock();
    for (const QString &line : lines) {
        // The first "=" splits the line, so the value may contain further ones.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString placeholder = QStringLiteral("</$") + line.left(equals) + QLatin1Char('>');
        // An empty value gives one empty paragraph, so the placeholder is simply removed.
        const QStringList paragraphs = line.mid(equals + 1).split(QStringLiteral("\\n"));
        // Each search starts after the text inserted last, so a value that contains
        // its own placeholder is not searched again.
        QTextCursor from(document);
        for (;;) {
            QTextCursor found = document->find(placeholder, from);
            if (found.isNull())
                break;
            QTextCursor first(document);
            // charFormat describes the character before the cursor, so the cursor is put one past
            // the start to read the placeholder's first character. This must come before the
            // removal.
            first.setPosition(found.selectionStart() + 1);
            const QTextCharFormat format = first.charFormat();
            found.removeSelectedText();
            for (qsizetype i = 0; i < paragraphs.size(); ++i) {
                // Passing the current block format on gives the new paragraph the same alignment
                // and indents.
                if (i > 0)
                    found.insertBlock(found.blockFormat(), format);
                found.insertText(paragraphs[i], format);
            }
            from = QTextCursor(document);
            from.setPosition(found.position());
        }
    }
    undoStep.endEditBlock();
}
