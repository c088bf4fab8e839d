#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The small routines of the update engine: digests, local versions, the host name,
// the time stamp of the error log and the safety test of names from the service.

// The 16-byte MD5 of a file's content, computed over the stream; empty when the
// file cannot be read.
QByteArray FileMd5(const QString &path);
// True when both are 16-byte digests with all bytes equal.
bool SameDigest(const QByteArray &a, const QByteArray &b);
// The digest of hexadecimal digits, pair by pair; the conversion stops at the
// first pair that is no hexadecimal number and at 16 bytes.
QByteArray DigestFromHex(const QString &hex);

// The version "%d.%d.%.2d" of a file on disk (its embedded marker, else the
// version manifest); empty when the file is missing or has no version.
QString GetLocalVersion(const QString &path);
// The computer's host name, as the system gives it (no name lookup).
QString GetLocalHostName();
// "dd.mm.yyyy hh:nn".
QString DateTimeStampText(const QDateTime &moment);

// The version at the start of a text (leading blanks skipped): the longest run of
// digits and dots that forms a version; empty when the text does not begin with one.
QString LeadingVersion(const QString &text);

// Why a name from the service may not be used as a file of the program folder;
// empty when it may. Refused: an absolute name, a backslash, a drive form, a
// control character, an empty, "." or ".." segment, a name whose parent folder
// leads out of the program folder, and the updater's own files ("update/...",
// the version manifest, "qdUpdate.ini", "qdUpdate.status", "qdUpdateError.log").
QString UnsafeNameReason(const QString &programDir, const QString &name);

// The file names of the suite's four programs in the program folder.
const QStringList &SuiteProgramNames();
