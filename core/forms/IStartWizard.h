#pragma once

class QWidget;

// The first-run wizard ("Добре дошли!"). It marks itself shown when it is shown, so
// it opens at most once per run.
struct IStartWizard {
    virtual ~IStartWizard() = default;
    virtual bool ShownThisRun() const = 0;
    virtual void ShowModal(QWidget *parent) = 0;
};
