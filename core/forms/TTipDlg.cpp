/*
 * Shows a hint in a balloon and closes it when a single-shot timer runs out or the user closes it.
 * Either way HideTip first stores the check box's answer under the hint's name, which ShowTip
 * later consults. A blank name is shown without that lookup and stores nothing.
 */
#include "TTipDlg.h"

#include <QCheckBox>

#include "ErrorLog.h"
#include "TDataMod.h"
#include "THelpForm.h"
#include "TIniFile.h"

TTipDlg::TTipDlg(THelpForm *helpForm, QObject *parent) : QObject(parent), m_helpForm(nullptr)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TTipDlg::timerFired);
    SetHelpForm(helpForm);
}

TTipDlg::~TTipDlg() = default;

void TTipDlg::SetHelpForm(THelpForm *helpForm)
{
    // The old balloon must be disconnected first, or closing it would still end the hint shown in
    // the new one.
    if (m_helpForm)
        disconnect(m_helpForm, nullptr, this, nullptr);
    m_helpForm = helpForm;
    if (m_helpForm) {
        // A balloon closed by hand keeps the answer of its check box too.
        connect(m_helpForm, &THelpForm::closedByUser, this, [this] {
            try {
                m_timer.stop();
                HideTip();
            } catch (...) {
                // Exceptions must not escape into Qt's signal delivery, so they are handed to the
                // application's handler here.
                HandleApplicationException(std::current_exception());
            }
        });
    }
}

bool TTipDlg::HintEnabled(const QString &name)
{
    // A name with no entry yet reads as true, so new hints are shown.
    return TIniFile(TDataMod::IniFileName()).ReadBool(QStringLiteral("hints"), name.trimmed(), true);
}

void TTipDlg::ShowTip(const QString &title, const QString &text, const QString &name, int milliseconds)
{
    if (!name.trimmed().isEmpty() && !HintEnabled(name))
        return;
    m_timer.stop();
    m_timer.setInterval(milliseconds);
    if (m_helpForm)
        m_helpForm->hide();
    m_name = name;
    if (m_helpForm) {
        m_helpForm->SetTitle(title);
        m_helpForm->SetBody(text);
        m_helpForm->DontShowBox()->setChecked(false);
        m_helpForm->show();
        m_helpForm->raise();
    }
    m_timer.start();
}

void TTipDlg::HideTip()
{
    // The name is cleared before the write and the close, so a second or nested call finds it
    // blank and stores nothing.
    const QString name = m_name;
    m_name.clear();
    if (!name.trimmed().isEmpty() && m_helpForm) {
        // The stored value is the inverse of the box: ticked writes false.
        TIniFile(TDataMod::IniFileName())
            .WriteBool(QStringLiteral("Hints"), name.trimmed(), !m_helpForm->DontShowBox()->isChecked());
    }
    if (m_helpForm)
        m_helpForm->close();
}

void TTipDlg::timerFired()
{
    try {
        m_timer.stop();
        HideTip();
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}
