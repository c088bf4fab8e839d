/*
 * Sends raw bytes to a file descriptor or to a CUPS job, one job at a time. open() chooses through
 * resolve() and sets m_fd or m_cupsJob; write() and close() act on the one that is set and do
 * nothing when neither is. A failed write cancels the job before it raises, and the destructor
 * cancels a job that close() has not ended.
 */
#include "RawTextTarget.h"

#include <cerrno>

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <QRegularExpression>

#include "EInOutError.h"

RawTextTarget::~RawTextTarget()
{
    cancel();
}

RawTextTarget::Resolved RawTextTarget::resolve(const QString &printFile)
{
    QString name = printFile.trimmed();
    // Only this copy loses the colon and goes to upper case: " lpt2: " is matched as LPT2 and
    // gives /dev/lp1, while another name is returned trimmed but otherwise as typed.
    QString device = name;
    if (device.endsWith(QLatin1Char(':')))
        device.chop(1);
    device = device.toUpper();
    if (device == QLatin1String("PRN"))
        return {Kind::CupsQueue, QString()};
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-3])$"));
    const QRegularExpressionMatch match = lpt.match(device);
    if (match.hasMatch())
        return {Kind::Device, QStringLiteral("/dev/lp%1").arg(match.captured(1).toInt() - 1)};
    return {Kind::Device, name};
}

bool RawTextTarget::open(const QString &printFile, const QString &title, int &errorNumber)
{
    // A job still open on this object is dropped before the new one starts.
    cancel();
    const Resolved target = resolve(printFile);
    if (target.kind == Kind::Device) {
        const QByteArray path = target.path.toLocal8Bit();
        m_fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            errorNumber = errno;
            return false;
        }
        return true;
    }
    const char *destination = cupsGetDefault2(CUPS_HTTP_DEFAULT);
    if (!destination) {
        errorNumber = int(cupsLastError());
        // The caller must not get 0 for a failure, so a missing default queue without a CUPS
        // status counts as not found.
        if (errorNumber == 0)
            errorNumber = int(IPP_STATUS_ERROR_NOT_FOUND);
        return false;
    }
    m_cupsDestination = QString::fromUtf8(destination);
    const QByteArray name = m_cupsDestination.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    m_cupsJob = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), 0, nullptr);
    if (m_cupsJob <= 0
        || cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), m_cupsJob, jobTitle.constData(),
                             CUPS_FORMAT_RAW, 1)
            != HTTP_STATUS_CONTINUE) {
        // Read before cancel(), whose own CUPS calls change the last status. cancel() also removes
        // a job that was created but whose document did not start.
        errorNumber = int(cupsLastError());
        cancel();
        return false;
    }
    return true;
}

void RawTextTarget::write(const QByteArray &bytes)
{
    if (m_fd >= 0) {
        qsizetype done = 0;
        // One call may take only part of the bytes, so the loop goes on from done; a call broken
        // off by a signal (EINTR) is simply repeated.
        while (done < bytes.size()) {
            const ssize_t written = ::write(m_fd, bytes.constData() + done, std::size_t(bytes.size() - done));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                // Saved first, as closing the descriptor in cancel() may overwrite errno.
                const int error = errno;
                cancel();
                throw EInOutError(error);
            }
            done += written;
        }
        return;
    }
    if (m_cupsJob > 0
        && cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), std::size_t(bytes.size()))
            != HTTP_STATUS_CONTINUE) {
        const int error = int(cupsLastError());
        cancel();
        throw EInOutError(error);
    }
}

void RawTextTarget::close()
{
    if (m_fd >= 0) {
        const int result = ::close(m_fd);
        // Cleared before a possible throw, so that the destructor does not close the same
        // descriptor again.
        m_fd = -1;
        if (result != 0)
            throw EInOutError(errno);
        return;
    }
    if (m_cupsJob > 0) {
        const QByteArray name = m_cupsDestination.toUtf8();
        const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
        // IPP_STATUS_OK_CONFLICTING and the statuses below it still mean success.
        if (status > IPP_STATUS_OK_CONFLICTING) {
            cancel();
            throw EInOutError(int(status));
        }
        m_cupsJob = 0;
    }
}

void RawTextTarget::cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_cupsJob > 0) {
        const QByteArray name = m_cupsDestination.toUtf8();
        // The document's request is ended first, because the cancel is a new request on the same
        // connection.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), m_cupsJob, 0);
        m_cupsJob = 0;
    }
}
