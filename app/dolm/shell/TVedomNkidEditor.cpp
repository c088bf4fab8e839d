/*
 * Joins a line edit and a button into one cell editor; the line edit holds the code, and a click
 * runs choose(), which lets the chooser replace it.
 */
#include "TVedomNkidEditor.h"

#include <exception>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "ErrorLog.h"

TVedomNkidEditor::TVedomNkidEditor(TChooser chooser, QWidget *parent)
    : QWidget(parent), m_chooser(std::move(chooser))
{
    setAutoFillBackground(true);
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("btn_Ellipsis"));
    m_button->setText(QStringLiteral("..."));
    // A click on the button must not take the focus from the line edit.
    m_button->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, [this] { choose(); });
}

QString TVedomNkidEditor::Text() const
{
    return m_edit->text();
}

void TVedomNkidEditor::SetText(const QString &text)
{
    m_edit->setText(text);
}

void TVedomNkidEditor::choose()
{
    try {
        QString code = m_edit->text();
        // An empty std::function throws when called, so it is tested first. The chooser works on a
        // copy, so a refusal leaves the text as it was.
        if (!m_chooser || !m_chooser(window(), code))
            return;
        // The text is set before the signal, so a receiver that reads Text() gets the new code.
        m_edit->setText(code);
        emit codeChosen();
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}
