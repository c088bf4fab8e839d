#include "TBackup.h"

#include <QDir>
#include <QRegularExpression>

#include "FolderDb.h"
#include "QdDates.h"
#include "TIniFile.h"
#include "Transaction.h"

namespace {

const QString kBackup = QStringLiteral("BACKUP");
const QString kServiz = QStringLiteral("Serviz");
const QString kLastArchive = QStringLiteral("LastArchive");

} // namespace

TBackup::TBackup(const QString &iniFileName, QDate today)
    : m_iniFileName(iniFileName), m_today(today)
{
    const TIniFile ini(m_iniFileName);
    SetDestination(ini.ReadString(kBackup, QStringLiteral("Destination"), QStringLiteral("a:\\")));
    m_externalCopy = ini.ReadBool(kBackup, QStringLiteral("ExternalCopy"), true);
}

QString TBackup::WithFinalSeparator(const QString &destination)
{
    if (destination.endsWith(u':') || destination.endsWith(u'\\') || destination.endsWith(u'/'))
        return destination;
    const bool backslashes = destination.contains(u'\\') && !destination.contains(u'/');
    return destination + (backslashes ? u'\\' : u'/');
}

void TBackup::SetDestination(const QString &destination)
{
    m_destination = WithFinalSeparator(destination);
}

QString TBackup::ArchiveFolder() const
{
    return QDir(QDir::fromNativeSeparators(m_folder)).filePath(QStringLiteral("arhiv"));
}

QString TBackup::ArchivePath() const
{
    QString folder = QDir::fromNativeSeparators(m_folder);
    QString name;
    if (!folder.contains(u'/')) {
        name = DateToYyMmDd(m_today);
    } else {
        while (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        name = folder.mid(folder.lastIndexOf(u'/') + 1);
    }
    return ArchiveFolder() + u'/' + name + m_suffix + QStringLiteral(".cab");
}

bool TBackup::IsFloppyDestination() const
{
    return m_destination.contains(QStringLiteral("a:"))
        || m_destination.contains(QStringLiteral("А:")); // Cyrillic capital А
}

QString TBackup::DestinationFolder() const
{
    static const QRegularExpression driveForm(QStringLiteral("^[A-Za-zА-Яа-я]:"));
    const QString value = m_destination.trimmed();
    if (value.isEmpty() || value == QStringLiteral("/") || value == QStringLiteral("\\")
        || driveForm.match(value).hasMatch())
        return QString();
    return QDir::fromNativeSeparators(m_destination);
}

int TBackup::GetLastArchive() const
{
    return TIniFile(m_iniFileName).ReadInteger(kServiz, kLastArchive, 1);
}

void TBackup::AdvanceLastArchive()
{
    const int last = GetLastArchive();
    TIniFile(m_iniFileName).WriteInteger(kServiz, kLastArchive, last >= 3 ? 1 : last + 1);
}

void TBackup::StoreBackupDay(const FolderDb &db) const
{
    const qint64 day = static_cast<qint64>(DateToSerial(m_today));
    RunInTransaction(db, [&] {
        const int rows =
            db.scalar(QStringLiteral("select count(*) from dolmVedom where nomer=?"), {-1}).toInt();
        if (rows > 0)
            db.exec(QStringLiteral("update dolmVedom set Vuznagr=? where nomer=?"), {day, -1});
        else
            db.exec(QStringLiteral("insert into dolmVedom(godina_mesec,nomer,ime,Vid,EGN,IsSobst,"
                                   "Vuznagr) values(?,?,?,?,?,?,?)"),
                    {QStringLiteral("1899-12-30"), -1, QStringLiteral("1"), 0,
                     QStringLiteral("1"), 0, day});
    });
}
