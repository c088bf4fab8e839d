#pragma once

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include "WaitUntil.h"

// Acts on a modal dialog while the code under test runs its exec(): as soon as a
// visible top-level dialog of type T appears, the action runs once and should close
// it. A dialog still open when the bound of a wait has passed since the action fails
// the test and is closed, so a broken close path cannot hang the run.
template <typename T>
class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(T &)> action) : m_action(std::move(action))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    bool ran() const { return m_ran; }

private:
    void poll()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            T *dialog = qobject_cast<T *>(window);
            if (!dialog || !dialog->isVisible())
                continue;
            if (!m_ran) {
                m_ran = true;
                m_sinceAction.start();
                m_action(*dialog);
            } else if (m_sinceAction.hasExpired(s_conditionWaitMs)) {
                ADD_FAILURE() << "the dialog did not close";
                dialog->done(-99);
            }
            return;
        }
        if (m_ran)
            m_timer.stop();
    }

    std::function<void(T &)> m_action;
    QTimer m_timer;
    QElapsedTimer m_sinceAction;
    bool m_ran = false;
};
