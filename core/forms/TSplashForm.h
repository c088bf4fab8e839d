#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The start-up window: borderless, in the middle of the screen, with the program's
// title, a status line and a bar (0 to 100) that the start-up writes into.
class TSplashForm : public QWidget
{
    Q_OBJECT
public:
    explicit TSplashForm(QWidget *parent = nullptr);

    QLabel *StatusLabel() const { return lbl_Status; }
    QProgressBar *Bar() const { return pb; }
    // Shows a status text and lets pending window messages run.
    void SetStatus(const QString &text);
    void SetPosition(int position);

private:
    QLabel *lbl_Status = nullptr;
    QProgressBar *pb = nullptr;
};
