/*
 * Moves person records between TUplnInfo and two stores: numbered sections of an INI file and
 * key/value settings of a firm's database. Reading and writing both walk UplnFieldNames by
 * position and reach the matching member through UplnField, so the two directions agree on every
 * key. The overloads without a FolderDb take the one of DataMod() and forward to the others.
 */
#include "UplnLice.h"

#include <QFile>

#include "ConfigTable.h"
#include "EQdException.h"
#include "FolderDb.h"
#include "ProgramFolder.h"
#include "TDataMod.h"
#include "TIniFile.h"
#include "Transaction.h"

namespace {

const QString &defaultCountry()
{
    static const QString country = QStringLiteral("България");
    return country;
}

QString sectionOf(int Index)
{
    return Index == 0 ? QStringLiteral("Protokol") : QStringLiteral("Protokol") + QString::number(Index);
}

const QString &selLice()
{
    static const QString name = QStringLiteral("SelLice");
    return name;
}

// For Number 2 the key is the first authoriser's key with "2" appended; any other Number gives the
// key without a suffix.
QString authoriserKey(int Field, int Number)
{
    QString key = QStringLiteral("prot_") + UplnFieldNames[Field].toString();
    if (Number == 2)
        key += QLatin1Char('2');
    return key;
}

// Creates a missing file empty and owner-only; an existing file keeps its rights
// when it is rewritten.
void createOwnerOnly(const QString &fileName)
{
    if (QFile::exists(fileName))
        return;
    QFile file(fileName);
    // NewOnly makes the opening fail when the file has appeared since the test above, so its
    // content is not cut to nothing. The rights are passed with the creation instead of being set
    // on a finished file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EQdException(QStringLiteral("Файлът \"%1\" не може да бъде създаден: %2")
                               .arg(fileName, file.errorString()));
}

} // namespace

QString ProtIniFileName()
{
    return ProgramDataFolder() + QStringLiteral("PROT.INI");
}

int ReadUplnLice(TUplnInfo &Info, int Index)
{
    const TIniFile ini(ProtIniFileName());
    if (Index == -1)
        Index = ini.ReadInteger(selLice(), selLice(), 0);
    // Tested after -1 is resolved, so it also covers an index read from the file: a stored 9 reads
    // person 0.
    if (Index < 0 || Index >= UplnLiceCount)
        Index = 0;
    const QString section = sectionOf(Index);
    for (int i = 0; i < int(UplnFieldNames.size()); ++i)
        UplnField(Info, i) = ini.ReadString(section, UplnFieldNames[i].toString(), QString());
    // The default goes into the record only; the file keeps its empty value until the record is
    // written back.
    if (Info.Durjava.isEmpty())
        Info.Durjava = defaultCountry();
    return Index;
}

void WriteUplnLice(const TUplnInfo &Info, int Index)
{
    // Unlike in ReadUplnLice, -1 does not stand for the person chosen last here: it writes person
    // 0, as 7 does.
    if (Index < 0 || Index >= UplnLiceCount)
        Index = 0;
    const QString fileName = ProtIniFileName();
    // Must come before the writing through TIniFile, so that a new file already has its narrow
    // rights when personal data goes in.
    createOwnerOnly(fileName);
    TIniFile ini(fileName);
    const QString section = sectionOf(Index);
    for (int i = 0; i < int(UplnFieldNames.size()); ++i)
        ini.WriteString(section, UplnFieldNames[i].toString(), UplnField(Info, i));
    ini.WriteInteger(selLice(), selLice(), Index);
}

TUplnInfo ReadUplnAuthoriser(const FolderDb &Db, int Number)
{
    TUplnInfo info;
    for (int i = 0; i < int(UplnFieldNames.size()); ++i)
        UplnField(info, i) = ReadConfigValue(Db, authoriserKey(i, Number));
    if (info.Durjava.isEmpty())
        info.Durjava = defaultCountry();
    return info;
}

TUplnInfo ReadUplnAuthoriser(int Number)
{
    return ReadUplnAuthoriser(DataMod().Db(), Number);
}

void WriteUplnAuthorisers(const FolderDb &Db, const TUplnInfo &First, const TUplnInfo &Second)
{
    RunInTransaction(Db, [&] {
        for (int i = 0; i < int(UplnFieldNames.size()); ++i) {
            WriteConfigValue(Db, authoriserKey(i, 1), UplnField(First, i));
            WriteConfigValue(Db, authoriserKey(i, 2), UplnField(Second, i));
        }
    });
}

void WriteUplnAuthorisers(const TUplnInfo &First, const TUplnInfo &Second)
{
    WriteUplnAuthorisers(DataMod().Db(), First, Second);
}
