/*
 * Drives the upload window as a user would: it is shown, sends by itself after a short delay, and
 * emits Finished when it is done. The tests set up a QSignalSpy before show(), wait for Finished,
 * and then compare the window, the service's requests and the recorded messages. Slots on
 * RequestReceived press Cancel or close the window while an upload is certainly under way. The
 * lock test needs no window and checks that a second uploader is turned away with a notice.
 */
#include "TUploadForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "SingleInstance.h"
#include "TUploader.h"
#include "UploadFixture.h"
#include "UploaderLock.h"

namespace {

class TUploadFormTest : public UploadFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: the form is given the paths of the files written there.
        UploadFixture::SetUp();
        m_form = std::make_unique<TUploadForm>(UploadIniPath(), Folder());
        m_form->setStartDelay(10);
    }
    bool WaitFinished(QSignalSpy &finished, int timeoutMs = 15000)
    {
        // QSignalSpy::wait() waits for a new emission, so a Finished that came earlier has to be
        // looked for first or the wait would run to its timeout.
        return !finished.isEmpty() || finished.wait(timeoutMs);
    }

    // Destroyed before the service and the sink, which are members of the base class.
    std::unique_ptr<TUploadForm> m_form;
};

TEST_F(TUploadFormTest, SendsOnceShownAndClosesAfterTheOutcome)
{
    WriteArchive(QByteArray(512 * 1024, 'z'));
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Изпращане на данни..."));
    auto *cancel = m_form->findChild<QPushButton *>(QStringLiteral("CancelButton"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Отказ"));

    QSignalSpy finished(m_form.get(), &TUploadForm::Finished);
    m_form->show();
    ASSERT_TRUE(WaitFinished(finished));
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(m_service.Requests().size(), 1u);
    EXPECT_EQ(m_sink.texts(), QStringList{QStringLiteral("Данните са качени успешно")});
    EXPECT_EQ(m_form->findChild<QLabel *>(QStringLiteral("StatusLabel"))->text(),
              QStringLiteral("firm 2026.cab"));
    const auto *bar = m_form->findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
    // The maximum counts the whole request body, so it exceeds the archive by the part headers and
    // the text fields.
    EXPECT_GT(bar->maximum(), 512 * 1024);
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Finished must come even when nothing is sent, or whoever waits for the window would hang.
TEST_F(TUploadFormTest, UnusableExchangeFileClosesWithoutAMessage)
{
    QFile::remove(UploadIniPath());
    QSignalSpy finished(m_form.get(), &TUploadForm::Finished);
    m_form->show();
    ASSERT_TRUE(WaitFinished(finished));
    EXPECT_EQ(m_service.Connections(), 0);
    EXPECT_TRUE(m_sink.messages().empty());
}

TEST_F(TUploadFormTest, CancelButtonStopsAStalledUpload)
{
    m_service.SetMode(TLoopbackUploadService::Mode::Stall);
    auto *cancel = m_form->findChild<QPushButton *>(QStringLiteral("CancelButton"));
    // The service has the whole request and will not answer, so the click is what ends this
    // upload.
    QObject::connect(&m_service, &TLoopbackUploadService::RequestReceived, cancel,
                     [cancel] { cancel->click(); });
    QSignalSpy finished(m_form.get(), &TUploadForm::Finished);
    m_form->show();
    ASSERT_TRUE(WaitFinished(finished));
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_EQ(m_sink.texts(), QStringList{QStringLiteral("Операцията е отказана")});
}

TEST_F(TUploadFormTest, ClosingDuringAnUploadCancelsAndWaitsForTheWorker)
{
    m_service.SetMode(TLoopbackUploadService::Mode::Stall);
    QSignalSpy finished(m_form.get(), &TUploadForm::Finished);
    bool closedWhileRunning = false;
    // Runs inside the service's signal, before control returns to the event loop, so the worker
    // cannot have reported its end yet.
    QObject::connect(&m_service, &TLoopbackUploadService::RequestReceived, m_form.get(), [&] {
        EXPECT_TRUE(m_form->Uploader().IsRunning());
        m_form->close();
        closedWhileRunning = true;
        // The window is out of the way at once, but not finished while the worker runs.
        EXPECT_FALSE(m_form->isVisible());
        EXPECT_FALSE(m_form->isEnabled());
        EXPECT_TRUE(finished.isEmpty());
    });
    m_form->show();
    ASSERT_TRUE(WaitFinished(finished));
    // Shows that the slot ran; without it, the checks in there could be skipped unnoticed.
    EXPECT_TRUE(closedWhileRunning);
    EXPECT_FALSE(m_form->Uploader().IsRunning());
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(m_sink.texts(), QStringList{QStringLiteral("Операцията е отказана")});
}

TEST(UploaderLockTest, SecondUploadWhileTheLockIsHeldOnlyShowsTheNotice)
{
    RecordingMessageSink sink;
    // Stays in scope and holds the lock while the second instance tries the same file.
    SingleInstance first(UploaderLockFile());
    ASSERT_TRUE(AcquireUploaderLock(first));
    EXPECT_TRUE(sink.messages().empty());

    SingleInstance second(UploaderLockFile());
    sink.answer(mrAbort);
    EXPECT_FALSE(AcquireUploaderLock(second));
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text,
              QStringLiteral("В момента се изпращат данни. Моля изчакайте изпращането да приключи"));
    EXPECT_EQ(sink.messages()[0].buttons, (TMsgDlgButtons{mbAbort}));
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtInformation);
    // A separate file, so holding the default lock does not block an upload, nor the other way
    // round.
    EXPECT_NE(UploaderLockFile(), SingleInstance::DefaultLockFile());
}

} // namespace
