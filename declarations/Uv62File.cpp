/*
 * Builds the notification file from stored records, writes it, copies it for delivery and marks
 * the notifications sent. WriteUv62File drives the rest: ReadUv62FileRecord loads each record,
 * Uv62FileBytes checks it and turns it into a line, and CountUv62Records gives the result. The
 * order matters, because an exception at one step must keep the later ones from running, above all
 * the marking.
 */
#include "Uv62File.h"

#include <QSaveFile>

#include "CopyDeclFile.h"
#include "Cp1251.h"
#include "Currency.h"
#include "DeclCopyName.h"
#include "EDolmException.h"
#include "FixedTexts.h"
#include "FolderDb.h"
#include "TDeclRunState.h"
#include "Transaction.h"
#include "Uv62Entry.h"
#include "Uv62Reader.h"

namespace {

constexpr int s_cleanedLength = 60;

// A date as three fields "d,m,yyyy," (no leading zeros), or ",,," when missing.
QString dateFields(const QDate &date)
{
    // A missing date still fills its three fields with nothing, so the fields after it keep their
    // numbers. For example, 5 March 2024 gives "5,3,2024,".
    if (!date.isValid())
        return QStringLiteral(",,,");
    return QStringLiteral("%1,%2,%3,").arg(date.day()).arg(date.month()).arg(date.year());
}

// The position and the activity: upper case, without commas, double quotes and line
// breaks, cut to 60 characters.
QString cleaned(const QString &text)
{
    // The cut comes last, so removed characters do not use up the 60 places and a text that grows
    // in upper case still fits.
    QString result = text.toUpper();
    result.remove(QLatin1Char(','));
    result.remove(QLatin1Char('"'));
    result.remove(QLatin1Char('\r'));
    result.remove(QLatin1Char('\n'));
    return result.left(s_cleanedLength);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Raises for the first text field that cannot stand in the file as it is. The position and the
// activity are not in the list, because lineOf passes them through cleaned.
void refuseUnwritable(const TUv62FileRecord &Record, const QString &Bulstat)
{
    const TUv62Info &info = Record.Info;
    // Each number is the field's place in the line that lineOf builds, counted from 1 with a date
    // as three fields; a change of the order there must be repeated here. The texts are references
    // into Record and Bulstat, not copies.
    const struct {
        int number;
        const QString &text;
    } fields[] = {{3, Bulstat},       {4, info.EGN},      {6, info.FirstName}, {7, info.SurName},
                  {8, info.Family},   {10, info.DogNomer}, {19, info.ID_NKPD}, {21, info.ID_NKID}};
    for (const auto &field : fields)
        if (Uv62TextNeedsEscape(field.text))
            throw EDolmException(
                QStringLiteral("Уведомление № %1 (%2): поле %3 (\"%4\") съдържа кавички, запетая, нов ред или знак "
                               "извън кодовата таблица Windows-1251 и не може да бъде записано във файла.")
                    .arg(QString::number(info.ID), JoinUv62Names(info.FirstName, info.SurName, info.Family),
                         QString::number(field.number), field.text));
}

// The 25 fields are: 1 to 10 up to the contract number, 11 to 13 its date, 14 the pay, 15 to 17
// the term, 18 to 21 position and activity with their codes, 22 to 24 the end date, 25 the closing
// constant.
QString lineOf(const TUv62FileRecord &Record, const QString &Bulstat)
{
    const TUv62Info &info = Record.Info;
    const QChar comma = QLatin1Char(',');
    QString line = QString::number(Record.KodKor) + comma + QString::number(info.TipDoc) + comma;
    line += quoted(Bulstat) + comma + quoted(info.EGN) + comma + QString::number(info.IsLn4 ? 2 : 0) + comma;
    line += quoted(info.FirstName.toUpper()) + comma + quoted(info.SurName.toUpper()) + comma
            + quoted(info.Family.toUpper()) + comma;
    line += QString::number(info.DogOsnov) + comma;
    line += quoted(info.DogNomer) + comma;
    // No comma is added after a date, since dateFields ends with its own; another one would shift
    // the later fields.
    line += dateFields(info.DogDate);
    line += FormatSuma2(Currency::fromStorage(info.DogVuznagr)) + QLatin1Char(',');
    line += dateFields(info.DogSrok);
    line += quoted(cleaned(info.ImeDluj)) + QLatin1Char(',') + quoted(info.ID_NKPD) + QLatin1Char(',');
    line += quoted(cleaned(info.ImeDeinost)) + QLatin1Char(',') + quoted(info.ID_NKID) + QLatin1Char(',');
    line += dateFields(info.DateEnd);
    line += QStringLiteral("\"NAP V2007\"\r\n");
    return line;
}

} // namespace

QByteArray Uv62FileBytes(const QList<TUv62FileRecord> &Records, const QString &Bulstat)
{
    QString text;
    for (const TUv62FileRecord &record : Records) {
        // The check runs before the line is built, and its exception discards the whole text, so a
        // refused record never leaves a partial file.
        refuseUnwritable(record, Bulstat);
        text += lineOf(record, Bulstat);
    }
    return Cp1251::fromUnicode(text);
}

TUv62PridPismInfo CountUv62Records(const QList<TUv62FileRecord> &Records)
{
    TUv62PridPismInfo counts;
    for (const TUv62FileRecord &record : Records)
        counts.Count(record.KodKor);
    return counts;
}

TUv62FileRecord ReadUv62FileRecord(const FolderDb &Db, int ID)
{
    TUv62FileRecord record;
    ReadUv62Info(Db, ID, record.Info);
    // Info.ID still 0 after the read means that no such notification was found, and KodKor then
    // keeps its 0 as well.
    if (record.Info.ID != 0)
        record.KodKor = Db.scalar(QStringLiteral("select KodKor from dolmUv62 where ID=?"), {ID}).toInt();
    return record;
}

TUv62PridPismInfo WriteUv62File(const FolderDb &Db, const QList<int> &IDs, const QString &Bulstat,
                                const QString &DataFolder, IDeclFolderChooser &Chooser,
                                TEasyCopy::FreeSpaceQuery FreeSpace)
{
    QList<TUv62FileRecord> records;
    for (int id : IDs)
        records << ReadUv62FileRecord(Db, id);
    // All records are read and checked before the file is opened, so a refused field leaves the
    // earlier file in place.
    const QByteArray bytes = Uv62FileBytes(records, Bulstat);
    const QString suffix = QLatin1Char('_') + DeclNameDigits(QStringLiteral("БУЛСТАТ"), Bulstat);

    const QString fileName = DataFolder + Utd2003FileName();
    QSaveFile file(fileName);
    // QSaveFile replaces the target only at commit; if opening or writing fails, commit is not
    // reached and the earlier file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EDolmException(QStringLiteral("Файлът \"%1\" не може да бъде записан: %2")
                                 .arg(fileName, file.errorString()));

    TDeclRunState state;
    CopyDeclFile(DeclFileType::Notifications, suffix, DataFolder, Chooser, state, std::move(FreeSpace));

    // Reached only when the copy has raised nothing. One transaction marks either all the
    // notifications or none.
    RunInTransaction(Db, [&] {
        for (int id : IDs)
            Db.exec(QStringLiteral("update dolmUv62 set Izprateno=1 where ID=?"), {id});
    });
    return CountUv62Records(records);
}
