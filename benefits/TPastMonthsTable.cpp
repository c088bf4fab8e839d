/*
 * Builds a table of month rows from payroll rows, hand-entered months and month data, then edits,
 * checks, saves and prints it. The month and person must be set before Fill, which the other steps
 * build on. The cells are kept as texts, and totals, checks and saving read their numbers back
 * from them. The Manual mark set by Fill decides which rows may be edited, are checked and are
 * saved.
 */
#include "TPastMonthsTable.h"

#include <QDateTime>
#include <QFile>

#include "Cp1251.h"
#include "DataSet.h"
#include "DayBits.h"
#include "EQdException.h"
#include "IDolmOperator.h"
#include "IPrintPreview.h"
#include "MonthKey.h"
#include "ObezSql.h"
#include "QdNumbers.h"
#include "QdText.h"
#include "QdValues.h"
#include "TMesecInfo.h"
#include "Transaction.h"

namespace {

// The key of the person's one list of hand-entered months.
const QDate s_bolnListKey(2005, 1, 1);
// One more than a report line: 7 + 7 * 10 characters and 7 separating spaces make 84.
constexpr int s_reportWidth = 85;

// Gives midnight of the date, such as 2005-01-01 00:00:00. The first ten characters are the date,
// the part that the substr conditions in Fill and Save compare.
QString stamp(const QDate &Date)
{
    return Date.startOfDay().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString days(int Value)
{
    return QString::number(Value);
}

// On success the cursor stays on the month's row, and callers read their fields from there. Each
// call starts again at the first row, so months may be sought in any order.
bool seekMonth(DataSet &Rows, const QString &Column, const QDate &Month)
{
    for (Rows.first(); !Rows.eof(); Rows.next()) {
        if (Rows.fieldByName(Column).asDate() == Month)
            return true;
    }
    return false;
}

// A column the table does not have counts as 0.
int intOf(const DataSet &Row, const char *Name)
{
    const DataField *field = Row.findField(QString::fromLatin1(Name));
    return field ? field->asInteger() : 0;
}

} // namespace

// The engine is held by reference and must outlive the table.
TPastMonthsTable::TPastMonthsTable(const FolderDb &Db, IDolmOperator &Engine) : m_db(Db), m_engine(Engine) {}

// The order is that of the Column enum.
const QStringList &TPastMonthsTable::HeaderTexts()
{
    static const QStringList texts{QStringLiteral("Към"),       QStringLiteral("Общ бр.дни"),
                                   QStringLiteral("Раб.дни"),   QStringLiteral("Дни непл."),
                                   QStringLiteral("Дни болн."), QStringLiteral("Бруто"),
                                   QStringLiteral("Нето"),      QStringLiteral("МРЗ")};
    return texts;
}

// For March 2024 this is September 2023. Once fixed it does not follow a later SetGodinaMesec, so
// the month has to be set before the first call of this method, Fill or ReportHeader.
QDate TPastMonthsTable::FirstMonth()
{
    if (!m_firstMonth.isValid())
        m_firstMonth = m_godinaMesec.addMonths(-MonthCount);
    return m_firstMonth;
}

int TPastMonthsTable::DaysOf(const QString &Text)
{
    int number = 0;
    return TextToWholeNumber(Text, number) ? number : 0;
}

Currency TPastMonthsTable::AmountOf(const QString &Text)
{
    return Currency::fromStorage(double(TextToFloatDef(Text, 0)));
}

// Each month takes the first source that has it: the payroll row, the hand-entered month, the
// month data alone, and otherwise zeros. The three sets are opened once and searched again for
// every month.
void TPastMonthsTable::Fill()
{
    m_rows.clear();
    const QDate first = FirstMonth();

    DataSet vedom(m_db);
    // The upper bound is exclusive, so the benefit's own month stays out: March 2024 reads
    // September to February.
    vedom.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("EGN=? and godina_mesec>=? and godina_mesec<?"),
                       {m_egn, MonthKey(first), MonthKey(m_godinaMesec)}, PrimaryIndexOrder(QStringLiteral("dolmVedom")));
    vedom.open();
    DataSet boln(m_db);
    // Loads the person's whole hand-entered list; seekMonth picks the months that are needed.
    boln.setLiveQuery(QStringLiteral("dolmBoln"),
                      QStringLiteral("substr(BolnGodina_Mesec, 1, 10)=? and EGN=? and IsSobst=0"),
                      {MonthKey(s_bolnListKey), m_egn}, PrimaryIndexOrder(QStringLiteral("dolmBoln")));
    boln.open();
    DataSet ext(m_db);
    ext.setLiveQuery(QStringLiteral("dolmExt"), QStringLiteral("godina_mesec>=? and godina_mesec<?"),
                     {MonthKey(first), MonthKey(m_godinaMesec)}, PrimaryIndexOrder(QStringLiteral("dolmExt")));
    ext.open();

    for (int i = 0; i < MonthCount; ++i) {
        const QDate m = first.addMonths(i);
        const QString monthText = QString::number(m.month()) + QLatin1Char('.') + QString::number(m.year());
        // A month without month data shows no working days and no minimum wage.
        TMesecInfo info;
        info.BrDni = 0;
        info.RabDniBits = 0;
        info.MRZ = Currency();
        const bool hasMonthData = seekMonth(ext, QStringLiteral("godina_mesec"), m);
        if (hasMonthData)
            m_engine.GetMesecInfo(m.year(), m.month(), info);
        const QString mrz = m_engine.FormatSuma2(info.MRZ);
        const bool hasBoln = seekMonth(boln, QStringLiteral("Godina_Mesec"), m);
        // Reads the row on which seekMonth left boln, so it may be called only when hasBoln is
        // true. The total is passed in, because Save stores no total in dolmBoln.
        const auto storedCells = [&](int totalDays) {
            return QStringList{monthText,
                               days(totalDays),
                               days(boln.fieldByName(QStringLiteral("OtrDni")).asInteger()),
                               days(boln.fieldByName(QStringLiteral("BrDniNepl")).asInteger()),
                               days(boln.fieldByName(QStringLiteral("BrDniBoln")).asInteger()),
                               m_engine.FormatSuma2(boln.fieldByName(QStringLiteral("Brutno")).asCurrency()),
                               m_engine.FormatSuma2(boln.fieldByName(QStringLiteral("Netno")).asCurrency()),
                               mrz};
        };

        if (seekMonth(vedom, QStringLiteral("godina_mesec"), m)) {
            // The day of the month on which the person joined; 0 when not in this month.
            const int begDay = intOf(vedom, "A1_BegDay");
            // A month of joining gives two rows: a hand-entered one for the days before joining,
            // then the payroll row. The table can therefore have more than MonthCount rows, and a
            // row index is not a month index.
            if (begDay != 0) {
                // Joining on day 11 counts the working days among days 1 to 10.
                const int before = CountDayBitsFirst(info.RabDniBits, qMin(begDay - 1, 31));
                // With nothing stored, all the days before joining start as unpaid. With 7 such
                // days the row has total 7 and unpaid 7, which already passes Check.
                if (hasBoln)
                    m_rows.push_back({m, true, storedCells(before)});
                else
                    m_rows.push_back({m, true,
                                      {monthText, days(before), QStringLiteral("0"), days(before), QStringLiteral("0"),
                                       QStringLiteral("0"), m_engine.FormatSuma2(Currency()), mrz}});
            }
            const int worked = intOf(vedom, "OtrDni") + intOf(vedom, "PlatOtp_DniV");
            const int unpaid = intOf(vedom, "BrDniNepl") + intOf(vedom, "BrDniNeplSluz") + intOf(vedom, "Nepl_Ch167a");
            const int sick = intOf(vedom, "BolnDni") + intOf(vedom, "BolnDniRL") + intOf(vedom, "Mai4_DnivRL")
                             + intOf(vedom, "Mai4_DniV");
            // Counts from the joining day on, so this total and that of the row before it share no
            // days.
            m_rows.push_back({m, false,
                              {monthText, days(CountDayBitsFrom(info.RabDniBits, begDay)), days(worked), days(unpaid),
                               days(sick), m_engine.FormatSuma2(m_engine.ObezBaseOfRow(vedom)),
                               m_engine.FormatSuma2(m_engine.NetForPayment(vedom)), mrz}});
        } else if (hasBoln) {
            // The total is counted afresh from the month data, while the days and amounts are
            // those the clerk saved.
            m_rows.push_back({m, true, storedCells(CountDayBits(info.RabDniBits))});
        } else if (hasMonthData) {
            // Shows info.BrDni as unpaid days until the clerk enters something else.
            m_rows.push_back({m, true,
                              {monthText, days(CountDayBits(info.RabDniBits)), QStringLiteral("0"), days(info.BrDni),
                               QStringLiteral("0"), QStringLiteral("0"), m_engine.FormatSuma2(Currency()), mrz}});
        } else {
            const QString zero = m_engine.FormatSuma2(Currency());
            // With total 0, Check accepts the zeros as they are but refuses a positive number of
            // days.
            m_rows.push_back({m, true,
                              {monthText, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                               QStringLiteral("0"), zero, zero, zero}});
        }
    }
}

// The month, total days and minimum wage come from the data and stay fixed. An index outside the
// rows gives false, so callers need not test it first.
bool TPastMonthsTable::IsEditable(int Row, int Column) const
{
    return Row >= 0 && Row < RowCount() && m_rows[Row].Manual && Column >= ColWorked && Column <= ColNet;
}

// The text is kept unread; one that is no number counts as 0 later in the totals, in Check and in
// Save.
void TPastMonthsTable::SetCellText(int Row, int Column, const QString &Text)
{
    if (IsEditable(Row, Column))
        m_rows[Row].Cells[Column] = Text;
}

int TPastMonthsTable::FirstManualRow() const
{
    for (int i = 0; i < RowCount(); ++i) {
        if (m_rows[i].Manual)
            return i;
    }
    return -1;
}

// Adds the cells as shown, so edits count at once. The loops rely on the enum keeping day columns
// and amount columns together: one label, four day sums and three amount sums fill the eight
// columns.
QStringList TPastMonthsTable::TotalsTexts() const
{
    QStringList texts{QStringLiteral("ОБЩО:")};
    for (int column = ColTotalDays; column <= ColSick; ++column) {
        std::int64_t sum = 0;
        for (const TPastMonthRow &row : m_rows)
            sum += DaysOf(row.Cells[column]);
        texts << m_engine.FormatSuma(Currency::fromInt(sum));
    }
    for (int column = ColGross; column <= ColMRZ; ++column) {
        Currency sum;
        for (const TPastMonthRow &row : m_rows)
            sum += AmountOf(row.Cells[column]);
        texts << m_engine.FormatSuma2(sum);
    }
    return texts;
}

std::optional<TPastMonthsTable::TCheckFailure> TPastMonthsTable::Check() const
{
    for (int i = 0; i < RowCount(); ++i) {
        const TPastMonthRow &row = m_rows[i];
        if (!row.Manual)
            continue;
        const int total = DaysOf(row.Cells[ColTotalDays]);
        const int worked = DaysOf(row.Cells[ColWorked]);
        const int unpaid = DaysOf(row.Cells[ColUnpaid]);
        const int sick = DaysOf(row.Cells[ColSick]);
        const Currency gross = AmountOf(row.Cells[ColGross]);
        const Currency net = AmountOf(row.Cells[ColNet]);
        // A month with working days must account for some of them; one with total 0 may stay
        // empty.
        if (worked == 0 && unpaid == 0 && sick == 0 && total != 0)
            return TCheckFailure{i, QStringLiteral("Въведете брой отр. дни (или в плат.отп.) или бр. дни в непл. "
                                                   "отпуск или болнични")};
        // Equality passes: of 21 days, 15 worked, 4 unpaid and 2 sick are accepted, while 3 sick
        // make 22 and fail. A sum below the total passes too.
        if (worked + unpaid + sick > total)
            return TCheckFailure{i, QStringLiteral("Сборът на отработените дни,дните в плат.отп.,болнични и "
                                                   "неплатена отпуска трябва да\n\rда е по-малък от общия брой "
                                                   "работни дни за месеца")};
        if (net > gross)
            return TCheckFailure{i, QStringLiteral("Нетното възнаграждение не може да е по-голямо от брутното")};
        // Unpaid days alone earn nothing: 21 unpaid days with gross 100 fail here.
        if (worked == 0 && sick == 0 && (!gross.isZero() || !net.isZero()))
            return TCheckFailure{i, QStringLiteral("Не може да има бруто или нето, когато няма зададени дни")};
    }
    return std::nullopt;
}

// Does not call Check; that is left to the caller.
void TPastMonthsTable::Save()
{
    RunInTransaction(m_db, [this] {
        // Deletes by person and list key, not by month, so the rows inserted below become the
        // whole list. It shares their transaction, since a failed insert would otherwise lose the
        // old months.
        m_db.exec(QStringLiteral("delete from dolmBoln where EGN=? and IsSobst=0 and substr(BolnGodina_Mesec, 1, 10)=?"),
                  {m_egn, MonthKey(s_bolnListKey)});
        for (const TPastMonthRow &row : m_rows) {
            if (!row.Manual)
                continue;
            // Godina_Mesec takes the row's own month, by which Fill finds it again; Godina and
            // Mesec take the benefit's month. Fill makes at most one hand-entered row for a month,
            // so no month is stored twice.
            m_db.exec(QStringLiteral("insert into dolmBoln (BolnGodina_Mesec, Godina_Mesec, IsSobst, EGN, Godina, "
                                     "Mesec, OtrDni, BrDniNepl, BrDniBoln, Brutno, Netno) "
                                     "values (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {stamp(s_bolnListKey), stamp(row.Month), m_egn, m_godinaMesec.year(), m_godinaMesec.month(),
                       DaysOf(row.Cells[ColWorked]), DaysOf(row.Cells[ColUnpaid]), DaysOf(row.Cells[ColSick]),
                       AmountOf(row.Cells[ColGross]).toStorage(), AmountOf(row.Cells[ColNet]).toStorage()});
        }
    });
}

QString TPastMonthsTable::reportLine(const QStringList &Cells) const
{
    QStringList padded;
    // The widths 7 and 10 must equal those in ReportHeader, or titles and columns drift apart. A
    // month such as 10.2023 just fills its 7.
    for (int i = 0; i < Cells.size(); ++i)
        padded << PadLeft(Cells[i], i == 0 ? 7 : 10);
    return padded.join(QLatin1Char(' '));
}

// Not const, because FirstMonth may fix the month here. The heading names the first month of the
// table, not the benefit's.
QStringList TPastMonthsTable::ReportHeader()
{
    const QDate first = FirstMonth();
    const QString rule = RepeatChar(QLatin1Char('-'), s_reportWidth);
    QStringList titles{CenterText(QStringLiteral("Месец"), 7)};
    // The literals are plain char texts, so the Cyrillic has to be decoded from UTF-8.
    for (const char *title : {"Общо дни", "Раб.дни", "Дни непл.", "Дни болн.", "Бруто", "Нето", "МРЗ"})
        titles << CenterText(QString::fromUtf8(title), 10);
    return {CenterText(QStringLiteral("ТАБЛИЦА ЗА ПРЕСМЯТАНЕ НА БОЛНИЧНИ"), s_reportWidth),
            CenterText(QStringLiteral("месец ") + QString::number(first.month()) + QLatin1Char('.')
                           + QString::number(first.year()) + QStringLiteral(", за служител с ЕГН: ") + m_egn,
                       s_reportWidth),
            rule, titles.join(QLatin1Char(' ')), rule};
}

// Puts the totals through reportLine as well, so that they line up with the months.
QStringList TPastMonthsTable::ReportBody() const
{
    QStringList lines;
    for (const TPastMonthRow &row : m_rows)
        lines << reportLine(row.Cells);
    lines << RepeatChar(QLatin1Char('-'), s_reportWidth);
    lines << reportLine(TotalsTexts());
    lines << QString();
    return lines;
}

QStringList TPastMonthsTable::ReportFooter() const
{
    return {RepeatChar(QLatin1Char('-'), s_reportWidth), m_engine.ReportFooter()};
}

void TPastMonthsTable::Print(IPrintPreview &Preview)
{
    const QString fileName = m_engine.NewTempFileName();
    QString text;
    for (const QString &line : ReportBody())
        text += line + QStringLiteral("\r\n");
    const QByteArray bytes = Cp1251::fromUnicode(text);
    QFile file(fileName);
    // The length is compared in encoded bytes, so a partial write also raises the error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw EQdException(QStringLiteral("Файлът \"%1\" не може да бъде записан.").arg(fileName));
    // Closing flushes the buffered text; the preview is given only the file name and must find the
    // file complete.
    file.close();
    Preview.Header() = ReportHeader();
    Preview.Footer() = ReportFooter();
    Preview.SetTitle(QStringLiteral("Таблица за пресмятане на болнични"));
    Preview.SetTextFile(fileName);
    Preview.Execute();
}
