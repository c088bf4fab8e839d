/*
 * Builds a label and an edit box for each field description, finds the boxes again by tag and
 * turns their texts back into typed values. An event filter calls the exit handler when a box
 * loses the focus. Generate and runExit share m_inExit, which keeps the handler from running while
 * boxes are replaced or while it is already running.
 */
#include "TAutoFieldGen.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

#include "QdValues.h"
#include "TAutoFieldLayout.h"
#include "TAutoInternalField.h"

TAutoFieldGen::TAutoFieldGen(QObject *parent) : QObject(parent) {}

TAutoFieldGen::~TAutoFieldGen()
{
    for (const auto &field : m_fields) {
        if (field->Edit())
            field->Edit()->removeEventFilter(this);
    }
}

void TAutoFieldGen::SetSpacing(int Pixels)
{
    m_spacing = Pixels;
}

void TAutoFieldGen::Generate(QWidget *Parent, const std::vector<TAutoField> &Fields)
{
    auto *layout = dynamic_cast<TAutoFieldLayout *>(Parent->layout());
    if (!layout) {
        // A widget holds only one layout, so one of another type must go before the new one is
        // set.
        delete Parent->layout();
        layout = new TAutoFieldLayout(Parent);
    }
    layout->clearFields();
    for (const auto &field : m_fields) {
        if (field->Edit())
            field->Edit()->removeEventFilter(this);
    }
    // Hiding a focused box moves the focus: no exit handler runs for the old boxes.
    const bool inExit = m_inExit;
    m_inExit = true;
    m_fields.clear();
    // Restores the earlier value rather than false, as Generate may itself be called from an exit
    // handler.
    m_inExit = inExit;

    layout->setFieldMargin(m_margin);
    layout->setFieldSpacing(m_spacing);
    for (const TAutoField &description : Fields) {
        auto *label = new QLabel(description.Caption + QLatin1Char(':'), Parent);
        auto *edit = new QLineEdit(Parent);
        edit->setText(QdVarToStr(description.Value, 4));
        edit->setProperty("Tag", description.Tag);
        edit->installEventFilter(this);
        layout->addField(label, edit, description.Width);
        // Children added to a parent already on screen stay hidden until shown.
        label->show();
        edit->show();
        m_fields.push_back(std::make_unique<TAutoInternalField>(description.Tag, edit, label, description.ValueType));
    }
    layout->activate();
}

QLineEdit *TAutoFieldGen::EditOf(int Tag) const
{
    for (const auto &field : m_fields) {
        if (field->Tag() == Tag)
            return field->Edit();
    }
    return nullptr;
}

// 0 means the box is not one of these, so a field with tag 0 gets no exit handling.
int TAutoFieldGen::TagOf(const QWidget *Edit) const
{
    for (const auto &field : m_fields) {
        if (field->Edit() == Edit)
            return field->Tag();
    }
    return 0;
}

// Blank text gives null whatever the type, as does an unknown tag.
QVariant TAutoFieldGen::GetValue(int Tag) const
{
    for (const auto &field : m_fields) {
        if (field->Tag() != Tag || !field->Edit())
            continue;
        const QString text = field->Edit()->text();
        if (text.trimmed().isEmpty())
            return VarNull();
        return StrToVar(text, field->ValueType());
    }
    return VarNull();
}

// Serves the box that still has the focus and so has had no FocusOut. False means that the handler
// refused the value.
bool TAutoFieldGen::RunExitOfFocused()
{
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!edit || TagOf(edit) == 0)
        return true;
    return runExit(edit);
}

bool TAutoFieldGen::runExit(QLineEdit *Edit)
{
    // A focus change caused by the handler itself counts as accepted.
    if (!m_onExit || m_inExit)
        return true;
    m_inExit = true;
    bool accepted = true;
    try {
        accepted = m_onExit(Edit);
    } catch (...) {
        // Left set, the flag would silence every later exit.
        m_inExit = false;
        throw;
    }
    m_inExit = false;
    return accepted;
}

bool TAutoFieldGen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        auto *edit = qobject_cast<QLineEdit *>(watched);
        // Switching windows or opening a popup is not leaving the field. The handler's answer is
        // not used here, as the focus is already moving.
        if (edit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && TagOf(edit) != 0)
            runExit(edit);
    }
    return QObject::eventFilter(watched, event);
}
