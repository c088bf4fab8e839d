/*
 * Shows one upload from start to close. The first show starts a one-shot timer, whose timeout
 * calls startUpload; the uploader then runs inside that call and reports back through the view
 * setters. Every way out passes through closeEvent, which puts off the close while the uploader is
 * running and emits Finished once.
 */
#include "TUploadForm.h"

#include <algorithm>
#include <limits>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "TUploader.h"

TUploadForm::TUploadForm(const QString &iniPath, const QString &settingsFolder, QWidget *parent)
    : QWidget(parent), m_iniPath(iniPath), m_uploader(new TUploader(settingsFolder, this)),
      m_status(new QLabel(this)), m_speed(new QLabel(this)), m_progress(new QProgressBar(this)),
      m_busy(new QProgressBar(this)), m_cancel(new QPushButton(QStringLiteral("Отказ"), this)),
      m_timer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Изпращане на данни..."));
    setObjectName(QStringLiteral("UploadForm"));
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_speed->setObjectName(QStringLiteral("SpeedLabel"));
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_busy->setObjectName(QStringLiteral("Animation"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));

    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    // An empty range makes the bar a moving busy indicator.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setMaximumHeight(8);
    m_status->setMinimumWidth(280);
    // Room for the widest speed, so the window keeps its size when the speed appears.
    m_speed->setMinimumWidth(m_speed->fontMetrics().horizontalAdvance(QStringLiteral("(99999.9kb/s)")));
    m_speed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_busy);
    auto *labels = new QHBoxLayout;
    labels->addWidget(m_status, 1);
    labels->addWidget(m_speed);
    layout->addLayout(labels);
    layout->addWidget(m_progress);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_timer->setSingleShot(true);
    m_timer->setInterval(DefaultStartDelayMs);
    connect(m_timer, &QTimer::timeout, this, &TUploadForm::startUpload);
    connect(m_cancel, &QPushButton::clicked, this, &TUploadForm::cancelClicked);
}

TUploadForm::~TUploadForm() = default;

void TUploadForm::setStartDelay(int milliseconds)
{
    m_timer->setInterval(milliseconds);
}

void TUploadForm::setStatusText(const QString &text)
{
    m_status->setText(text);
}

void TUploadForm::setProgressMaximum(qint64 maximum)
{
    m_progressShift = 0;
    // QProgressBar counts in int, so the maximum is halved until it fits: 5,000,000,000 needs a
    // shift of 2 and becomes 1,250,000,000.
    while ((maximum >> m_progressShift) > std::numeric_limits<int>::max())
        ++m_progressShift;
    m_progress->setMaximum(int(maximum >> m_progressShift));
}

void TUploadForm::setProgressPosition(qint64 position)
{
    // Uses the shift of the last maximum, so that must be set first. The cap matters because the
    // bar ignores values beyond its maximum.
    m_progress->setValue(int(std::min<qint64>(position >> m_progressShift, m_progress->maximum())));
}

void TUploadForm::setSpeedText(const QString &text)
{
    m_speed->setText(text);
}

void TUploadForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window can be shown again after hiding; only the first show starts the upload.
    if (!m_started) {
        m_started = true;
        m_timer->start();
    }
}

void TUploadForm::closeEvent(QCloseEvent *event)
{
    if (m_uploader->IsRunning()) {
        // The worker must finish first: cancel it and close once it has.
        m_uploader->Cancel();
        setEnabled(false);
        hide();
        // The form must outlive Run, which is still on the call stack; once it returns,
        // startUpload calls close() again and that one is accepted.
        event->ignore();
        return;
    }
    // Closing during the start delay means the upload never begins.
    m_timer->stop();
    event->accept();
    if (!m_finished) {
        // Set before the signal, so a further close, even from a connected slot, doesn't emit it
        // twice.
        m_finished = true;
        emit Finished();
    }
}

void TUploadForm::startUpload()
{
    // Lets a close that is already waiting be handled first; it sets m_finished and the upload is
    // skipped.
    QCoreApplication::processEvents();
    if (!m_finished)
        m_uploader->Run(m_iniPath, this);
    close();
}

void TUploadForm::cancelClicked()
{
    // Cancel() only sets a flag, so the window stays until Run returns; the disabled button shows
    // that the click was taken.
    m_cancel->setEnabled(false);
    m_uploader->Cancel();
}
