#pragma once

#include <QByteArray>
#include <QString>

// Where raw text for a matrix printer goes, as named in the print settings:
// "LPT1" to "LPT3" (blanks, letter case and a trailing ":" do not matter) are the
// parallel ports /dev/lp0 to /dev/lp2, "PRN" is a raw job on the default CUPS
// queue, and any other name is a file or device path, created or truncated (a
// relative name in the current folder).
class RawTextTarget
{
public:
    enum class Kind { Device, CupsQueue };
    struct Resolved {
        Kind kind;
        QString path; // the device or file for Kind::Device
    };
    static Resolved resolve(const QString &printFile);

    RawTextTarget() = default;
    ~RawTextTarget();
    RawTextTarget(const RawTextTarget &) = delete;
    RawTextTarget &operator=(const RawTextTarget &) = delete;

    // Opens the target for a job; false with the error number (errno of the failed
    // open, or the CUPS status) when it cannot be opened.
    bool open(const QString &printFile, const QString &title, int &errorNumber);
    bool isOpen() const { return m_fd >= 0 || m_cupsJob > 0; }
    // Writes the bytes; EInOutError on a write error (the job is cancelled).
    void write(const QByteArray &bytes);
    // Ends the job: closes the file or hands the job to the CUPS queue; EInOutError
    // when the queue refuses it.
    void close();
    // Drops the job without printing what a queue has not printed yet.
    void cancel();

private:
    int m_fd = -1;
    int m_cupsJob = 0;
    QString m_cupsDestination;
};
