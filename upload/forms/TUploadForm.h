#pragma once

#include <QString>
#include <QWidget>

#include "IUploadView.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class TUploader;

// The window "Изпращане на данни...": the archive's name, the speed, the progress
// bar, a busy bar while data moves and the button "Отказ". Once shown it waits a
// moment, sends the upload of the exchange file and closes itself, whatever the
// outcome; Finished() follows the close. Closing it during an upload cancels the
// upload and hides the window; it closes once the worker has finished.
class TUploadForm : public QWidget, public IUploadView
{
    Q_OBJECT
public:
    static constexpr int DefaultStartDelayMs = 1000;

    TUploadForm(const QString &iniPath, const QString &settingsFolder, QWidget *parent = nullptr);
    ~TUploadForm() override;

    TUploader &Uploader() { return *m_uploader; }
    void setStartDelay(int milliseconds);

    void setStatusText(const QString &text) override;
    void setProgressMaximum(qint64 maximum) override;
    void setProgressPosition(qint64 position) override;
    void setSpeedText(const QString &text) override;

signals:
    void Finished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void startUpload();
    void cancelClicked();

    QString m_iniPath;
    TUploader *m_uploader;
    QLabel *m_status;
    QLabel *m_speed;
    QProgressBar *m_progress;
    QProgressBar *m_busy;
    QPushButton *m_cancel;
    QTimer *m_timer;
    bool m_started = false;
    bool m_finished = false;
    // The progress bar counts in units that fit an int.
    int m_progressShift = 0;
};
