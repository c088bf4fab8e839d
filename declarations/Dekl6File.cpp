/*
 * Turns the dolmDisk6 records into the text file of declaration 6 and commits it to the folder.
 * WriteDekl6File reads the records, Dekl6FileBytes checks their texts and then builds a line for
 * each, and the finished bytes are committed in one call. A line always has 59 values: six of the
 * insurer, 13 for each of four blocks and the closing mark.
 */
#include "Dekl6File.h"

#include "Cp1251.h"
#include "Currency.h"
#include "DeclFileWrite.h"
#include "DeclText.h"
#include "FixedTexts.h"
#include "FolderDb.h"
#include "TDeclRunState.h"

namespace {

QString Quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Longer text is cut to the size and shorter text filled with blanks, so exactly that many
// characters stand between the quotes.
QString Padded(const QString &text, int size)
{
    return Quoted(text.trimmed().leftJustified(size, QLatin1Char(' '), true));
}

// An amount with two decimals; empty when it rounds to 0.00 or less.
QString Amount(double stored)
{
    // Rounding comes before the comparison, so 0.004 counts as 0.00 and is left empty.
    const Currency value = Currency::fromStorage(stored).roundToCents();
    if (value <= Currency())
        return QString();
    return value.toString(2);
}

QString MonthlyDate(const QString &text)
{
    // A date that does not split into three parts becomes ten blanks, the width of dd/mm/yyyy.
    const QString date = Dekl6SlashDate(text);
    return date.isEmpty() ? QString(10, QLatin1Char(' ')) : date;
}

void AppendBlock(QString &line, const TDekl6Block &block, bool annual)
{
    if (!block.Written()) {
        // Thirteen commas stand for the block's empty values (month, year, date, correction, kind
        // and eight amounts), which keeps the following blocks in their places.
        line += QString(13, QLatin1Char(','));
        return;
    }
    line += QLatin1Char(',') + QString::number(block.Month) + QLatin1Char(',') + QString::number(block.Year);
    if (annual) {
        // The annual layout writes the date as stored, without quotes, and leaves the kind empty:
        // the closing comma opens that value and the first amount brings the next comma.
        line += QLatin1Char(',') + block.Date + QLatin1Char(',') + QString::number(block.Correction)
            + QLatin1Char(',');
    } else {
        line += QLatin1Char(',') + Quoted(MonthlyDate(block.Date)) + QLatin1Char(',')
            + QString::number(block.Correction) + QLatin1Char(',') + QString::number(block.Kind);
    }
    for (double amount : block.Amounts)
        line += QLatin1Char(',') + Amount(amount);
}

void CheckTexts(const TDekl6Record &record)
{
    CheckDeclText(QStringLiteral("F1"), record.F1);
    CheckDeclText(QStringLiteral("F2"), record.F2);
    CheckDeclText(QStringLiteral("F4"), record.F4);
    CheckDeclText(QStringLiteral("F5"), record.F5);
    CheckDeclText(QStringLiteral("F6"), record.F6);
    // The dates of blocks that will not be written are checked too. Position 2 of block 0 is named
    // F9 in the refusal.
    for (int b = 0; b < 4; ++b)
        CheckDeclText(Dekl6FieldName(b, 2), record.Blocks[b].Date);
}

QString RecordLine(const TDekl6Record &record, bool annual)
{
    QString line = Quoted(record.F1) + QLatin1Char(',') + Padded(record.F2, 60) + QLatin1Char(',')
        + QString::number(record.F3) + QLatin1Char(',') + Padded(record.F4, 50) + QLatin1Char(',')
        + Padded(record.F5, 20) + QLatin1Char(',') + Padded(record.F6, 20);
    for (const TDekl6Block &block : record.Blocks)
        AppendBlock(line, block, annual);
    line += QStringLiteral(",\"NRAD62007\"");
    return line;
}

} // namespace

QByteArray Dekl6FileBytes(const std::vector<TDekl6Record> &records, int Month)
{
    // Checking all records first means a refused text in the last one stops the work before any
    // line is built.
    for (const TDekl6Record &record : records)
        CheckTexts(record);
    const bool annual = Month == Dekl6AnnualMonth;
    QByteArray bytes;
    for (size_t i = 0; i < records.size(); ++i) {
        bytes += Cp1251::fromUnicode(RecordLine(records[i], annual));
        // With no records the loop never runs, and the result is empty, without the 0x1A byte.
        if (i + 1 == records.size())
            bytes += char(0x1A);
        bytes += "\r\n";
    }
    return bytes;
}

void WriteDekl6File(const FolderDb &db, const QString &folder, const TSaveOptions &Options, int Month,
                    TDeclRunState &State)
{
    Q_UNUSED(Options);
    // Reset before anything can fail, so an error does not leave the count of an earlier run.
    State.Dekl6Records = 0;
    const std::vector<TDekl6Record> records = ReadDekl6Records(db);
    const QByteArray bytes = Dekl6FileBytes(records, Month);
    CommitDeclFile(folder + Nra62007FileName(), bytes);
    State.Dekl6Records = int(records.size());
}
