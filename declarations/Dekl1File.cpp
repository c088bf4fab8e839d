/*
 * Produces the file of declaration 1 from the month's stored records. The chosen records are first
 * checked as a group, then each is written as one comma-separated line, and the whole text is
 * encoded at the end. Two field lists, resolved to record positions on first use, fix the order of
 * the columns, while the year and the insured kind decide what some of them hold. The bytes are
 * complete before the file on disk is touched, and the counts reach the run state only after the
 * commit.
 */
#include "Dekl1File.h"

#include <algorithm>

#include "Cp1251.h"
#include "Currency.h"
#include "DataSet.h"
#include "DeclFileWrite.h"
#include "DeclText.h"
#include "EQdException.h"
#include "FixedTexts.h"
#include "FolderDb.h"
#include "TDeclRunState.h"
#include "TableCatalogue.h"

namespace {

// Texts written trimmed and without padding.
bool IsUnpaddedText(const QString &name)
{
    static const QStringList unpadded = {QStringLiteral("F3"),  QStringLiteral("F6"),
                                         QStringLiteral("F9"),  QStringLiteral("F10"),
                                         QStringLiteral("F11"), QStringLiteral("F72"),
                                         QStringLiteral("F95")};
    return unpadded.contains(name);
}

// A record of insured kind 27 writes F47 to F73 as zero or an empty text.
bool IsClearedForKind27(const QString &name)
{
    // The whole rest of the name must be a number: "F47" and "F73" are cleared, "F46" is not, and
    // "F94_2" fails the conversion.
    bool isNumber = false;
    const int number = name.mid(1).toInt(&isNumber);
    return name.startsWith(QLatin1Char('F')) && isNumber && number >= 47 && number <= 73;
}

// One written field: its declaration and place in the record.
struct WrittenField {
    TFieldDecl decl;
    int index = 0;
    bool clearedForKind27 = false;
};

// Looks the names up once, so that writing a record needs positions only. The result of IndexOf is
// used directly as an index: every name given must be a field of TDiskRecord.
std::vector<WrittenField> WrittenFields(const QStringList &names)
{
    std::vector<WrittenField> fields;
    for (const QString &name : names) {
        const int index = TDiskRecord::IndexOf(name);
        fields.push_back({TDiskRecord::Fields()[index], index, IsClearedForKind27(name)});
    }
    return fields;
}

const std::vector<WrittenField> &MainFields()
{
    static const std::vector<WrittenField> fields = [] {
        QStringList names;
        // Starts at 2 because RecordLine writes the month itself as the first column. The order of
        // this list is the order of the columns in the file.
        for (int n = 2; n <= 93; ++n)
            names << QStringLiteral("F%1").arg(n);
        return WrittenFields(names);
    }();
    return fields;
}

const std::vector<WrittenField> &LaterFields()
{
    static const std::vector<WrittenField> fields =
        WrittenFields({QStringLiteral("F94_2"), QStringLiteral("F95_2")});
    return fields;
}

QString TextForm(const TFieldDecl &decl, const QString &value)
{
    QString text = value.trimmed();
    // Padding also cuts: with a size of 5, "ab" becomes "ab" and three blanks, and "abcdefg"
    // becomes "abcde". The unpadded fields keep their full trimmed length.
    if (!IsUnpaddedText(decl.name))
        text = text.leftJustified(decl.size, QLatin1Char(' '), true);
    return QLatin1Char('"') + text + QLatin1Char('"');
}

int FloatDecimals(const QString &name, int Year)
{
    if (Year >= 2006 && (name == QStringLiteral("F37") || name == QStringLiteral("F38")))
        return 3;
    return 2;
}

void AppendField(QString &line, const WrittenField &field, const QVariant &value, int Year)
{
    // The comma goes before the value, so a line must already hold its first column when this is
    // called.
    line += QLatin1Char(',');
    switch (field.decl.kind) {
    case TFieldKind::Alpha:
        line += TextForm(field.decl, value.isNull() ? QString() : value.toString());
        break;
    case TFieldKind::Number: {
        const double v = value.isNull() ? 0.0 : value.toDouble();
        line += Currency::fromStorage(v).toString(FloatDecimals(field.decl.name, Year));
        break;
    }
    default:
        line += QString::number(value.isNull() ? 0 : value.toInt());
        break;
    }
}

void AppendFields(QString &line, const std::vector<WrittenField> &fields, const TDiskRecord &record,
                  bool kind27, int Year)
{
    // A null value takes the empty branches of AppendField, so a cleared text keeps its quotes and
    // its padding and a cleared number is written as zero. The columns stay in place.
    static const QVariant cleared;
    for (const WrittenField &field : fields) {
        const bool clear = kind27 && field.clearedForKind27;
        AppendField(line, field, clear ? cleared : record.at(field.index), Year);
    }
}

// The texts the file carries (Ime is shown in the preview only).
void CheckTexts(const TDiskRecord &record)
{
    const std::vector<TFieldDecl> &fields = TDiskRecord::Fields();
    // Looks at the record as stored, before RecordLine clears anything for kind 27.
    for (int i = 0; i < int(fields.size()); ++i) {
        if (fields[i].kind == TFieldKind::Alpha && !record.at(i).isNull()
            && fields[i].name != QStringLiteral("Ime"))
            CheckDeclText(fields[i].name, record.at(i).toString());
    }
}

bool IsChosen(const TDiskRecord &record, const TSaveOptions &Options)
{
    const TDiskRecordKey key = record.key();
    return std::find(Options.Records.begin(), Options.Records.end(), key) != Options.Records.end();
}

QString RecordLine(const TDiskRecord &record, int Year, int Month, const TSaveOptions &Options,
                   bool &corrective)
{
    // Changes go to a copy: the blank F24 turns into zeros in the file, not in the caller's
    // record.
    TDiskRecord written = record;
    if (written.text(QStringLiteral("F24")).trimmed().isEmpty())
        written.set(QStringLiteral("F24"), QStringLiteral("00000"));
    const bool kind27 = written.integer(QStringLiteral("F12")) == 27;

    QString line = QString::number(Month);
    AppendFields(line, MainFields(), written, kind27, Year);
    if (Year > 2006)
        AppendFields(line, LaterFields(), written, false, Year);
    // The option overrides the stored flag. Without it F94 is written as it stands, and only the
    // value 1 counts as corrective: a 0 gives ",0" and a regular record.
    if (Options.Corrective) {
        line += QStringLiteral(",1");
        corrective = true;
    } else {
        const int flag = written.integer(QStringLiteral("F94"));
        line += QLatin1Char(',') + QString::number(flag);
        corrective = flag == 1;
    }
    line += QLatin1Char(',') + TextForm(TDiskRecord::Fields()[TDiskRecord::IndexOf(QStringLiteral("F95"))],
                                        written.text(QStringLiteral("F95")));
    line += QStringLiteral("\r\n");
    return line;
}

} // namespace

QByteArray Dekl1FileBytes(const std::vector<TDiskRecord> &records, int Year, int Month,
                          const TSaveOptions &Options, TDekl1Counts &counts)
{
    // Holds pointers into the caller's vector, which must not change while they are used.
    // Collecting first means that bad text in the last record stops the work before the first line
    // is built.
    std::vector<const TDiskRecord *> chosen;
    for (const TDiskRecord &record : records) {
        if (IsChosen(record, Options)) {
            CheckTexts(record);
            chosen.push_back(&record);
        }
    }
    TDekl1Counts written;
    QString text;
    for (const TDiskRecord *record : chosen) {
        bool corrective = false;
        text += RecordLine(*record, Year, Month, Options, corrective);
        ++(corrective ? written.Corrective : written.Regular);
    }
    QByteArray bytes = Cp1251::fromUnicode(text);
    // When no record is chosen, this byte is the whole content for these years.
    if (Year > 2008)
        bytes += char(0x1A);
    // Assigned last, so an exception above leaves the caller's counts as they were.
    counts = written;
    return bytes;
}

std::vector<TDiskRecord> ReadDiskRecords(const FolderDb &db, int Year, int Month)
{
    DataSet rows(db);
    // The sort fields come from the table catalogue and are joined into the statement; the month
    // and the year are bound, in that order.
    rows.setSql(QStringLiteral("select * from dolmDisk where F1 = ? and F2 = ? order by ")
                    + PrimaryIndexFields(QStringLiteral("dolmDisk")).join(QStringLiteral(", ")),
                {Month, Year});
    rows.open();
    std::vector<TDiskRecord> records;
    records.reserve(rows.recordCount());
    for (rows.first(); !rows.eof(); rows.next())
        records.push_back(TDiskRecord::fromDataSet(rows));
    return records;
}

void WriteDekl1File(const FolderDb &db, const QString &folder, int Year, int Month,
                    const TSaveOptions &Options, TDeclRunState &State)
{
    // Zeroed before anything can throw, so a failed run does not leave the counts of an earlier
    // one.
    State.Dekl1Regular = 0;
    State.Dekl1Corrective = 0;
    TDekl1Counts counts;
    const QByteArray bytes = Dekl1FileBytes(ReadDiskRecords(db, Year, Month), Year, Month, Options, counts);
    CommitDeclFile(folder + Empl2000FileName(), bytes);
    State.Dekl1Regular = counts.Regular;
    State.Dekl1Corrective = counts.Corrective;
}
