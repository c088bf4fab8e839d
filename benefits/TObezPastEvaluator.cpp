#include "TObezPastEvaluator.h"

#include <QStringList>

#include "BolnLogFile.h"
#include "Currency.h"
#include "DataSet.h"
#include "IDolmOperator.h"
#include "IMonthDataPrompts.h"
#include "MessageSink.h"
#include "MonthKey.h"
#include "ObezSql.h"
#include "QdMessages.h"
#include "QdNumbers.h"
#include "QdText.h"
#include "TMesecInfo.h"

namespace {

// The key of the hand-entered past months that the evaluation reads.
const QDate s_bolnListKey(2005, 1, 1);
constexpr int s_defaultPastMonths = 6;
constexpr int s_ruleWidth = 50;

QString number(Currency value)
{
    return FloatToGeneralText(value.toReal());
}

QString number(long double value)
{
    return FloatToGeneralText(value);
}

QString number(int value)
{
    return QString::number(value);
}

// A month as its number, ".", its year: 3.2008.
QString monthText(const QDate &month)
{
    return QStringLiteral("%1.%2").arg(month.month()).arg(month.year());
}

// "label(value)".
QString term(const QString &label, const QString &value)
{
    return label + QLatin1Char('(') + value + QLatin1Char(')');
}

// A running sum growing by the terms: "sum(before)=sum(before)+term+term...".
QString growth(const QString &sum, const QString &before, const QStringList &terms)
{
    return term(sum, before) + QLatin1Char('=') + term(sum, before) + QLatin1Char('+')
        + terms.join(QLatin1Char('+'));
}

int integerOf(const DataSet &row, const char *name)
{
    return row.fieldByName(QString::fromLatin1(name)).asInteger();
}

// Positions the rows, read in the order of the table's primary index, on the first
// one whose month column holds the month (a timestamp column by its date part);
// false when none does.
bool seekMonth(DataSet &rows, const QString &column, const QDate &month)
{
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(column).asDate() == month)
            return true;
    }
    return false;
}

// The month's day counts and minimum wage.
struct MonthData
{
    int W = 0;
    Currency MRZ;
};

// The running sums of the evaluation.
struct Sums
{
    Currency G; // gross
    Currency N; // net
    int DG = 0; // days for the gross
    int DN = 0; // days for the net
};

const QString s_G = QStringLiteral("всичко_бруто");
const QString s_N = QStringLiteral("всичко_нето");
const QString s_DG = QStringLiteral("дни_за_бруто");
const QString s_DN = QStringLiteral("дни_за_нето");

void addGross(BolnLogFile &log, Sums &s, const QString &label, Currency amount)
{
    log.line(growth(s_G, number(s.G), {term(label, number(amount))}));
    s.G += amount;
}

void addNet(BolnLogFile &log, Sums &s, const QString &label, Currency amount)
{
    log.line(growth(s_N, number(s.N), {term(label, number(amount))}));
    s.N += amount;
}

// The share of the minimum wage for unpaid days: days x MRZ / W to 4 decimals. A
// month of 0 working days has none and writes nothing.
void addUnpaidShare(BolnLogFile &log, Sums &s, int unpaidDays, const MonthData &m)
{
    if (m.W == 0)
        return;
    log.line(QStringLiteral("бруто_непл=") + term(QStringLiteral("дни_непл_отп"), number(unpaidDays))
             + QStringLiteral(" . ") + term(QStringLiteral("МРЗ"), number(m.MRZ)) + QStringLiteral(" : ")
             + term(QStringLiteral("раб_дни"), number(m.W)));
    addGross(log, s, QStringLiteral("бруто_непл"), m.MRZ.timesRatio(unpaidDays, m.W));
}

// The days of a month with a payroll row, with its unpaid share.
void addRowDays(BolnLogFile &log, Sums &s, const DataSet &row, const MonthData &m)
{
    const int otrDni = integerOf(row, "OtrDni");
    const int platOtp = integerOf(row, "PlatOtp_DniV");
    const int bolnDni = integerOf(row, "BolnDni");
    const int bolnDniRL = integerOf(row, "BolnDniRL");
    const int mai4Dni = integerOf(row, "Mai4_DniV");
    const int mai4DniRL = integerOf(row, "Mai4_DniVRL");
    const int unpaid = integerOf(row, "BrDniNepl") + integerOf(row, "BrDniNeplSluz");
    const int sick = bolnDni + bolnDniRL + mai4Dni + mai4DniRL;

    log.line(growth(s_DN, number(s.DN),
                    {term(QStringLiteral("отр_дни"), number(otrDni)),
                     term(QStringLiteral("дни_плат_отп"), number(platOtp))}));
    s.DN += otrDni + platOtp;
    log.line(growth(s_DG, number(s.DG),
                    {term(QStringLiteral("дни_непл_отп"), number(unpaid)),
                     term(QStringLiteral("отраб_дни"), number(otrDni)),
                     term(QStringLiteral("дни_болн"), number(sick)),
                     term(QStringLiteral("дни_плат_отп"), number(platOtp))}));
    s.DG += unpaid + otrDni + sick + platOtp;
    addUnpaidShare(log, s, unpaid, m);

    if (TObezPastEvaluator::IsOwnerRow(row) && otrDni == 0) {
        const int worked = m.W - bolnDni - bolnDniRL - mai4DniRL - mai4Dni;
        log.line(growth(s_DN, number(s.DN), {term(QStringLiteral("отр_дни"), number(worked))}));
        s.DN += worked;
        log.line(growth(s_DG, number(s.DG), {term(QStringLiteral("раб_дни"), number(m.W))}));
        s.DG += m.W;
    }
}

// The days of a hand-entered month, with its unpaid share.
void addHandEnteredDays(BolnLogFile &log, Sums &s, const DataSet &boln, const MonthData &m)
{
    const int otrDni = integerOf(boln, "OtrDni");
    const int unpaid = integerOf(boln, "BrDniNepl");
    const int sick = integerOf(boln, "BrDniBoln");

    log.line(growth(s_DN, number(s.DN), {term(QStringLiteral("отр_дни_от_таблицата"), number(otrDni))}));
    s.DN += otrDni;
    log.line(growth(s_DG, number(s.DG),
                    {term(QStringLiteral("отр_дни_от_таблицата"), number(otrDni)),
                     term(QStringLiteral("дни_непл_отп_от_таблицата"), number(unpaid)),
                     term(QStringLiteral("дни_болн_от_таблицата"), number(sick))}));
    s.DG += otrDni + unpaid + sick;
    addUnpaidShare(log, s, unpaid, m);
}

// The sums of one past month from its sources: its payroll row (the first of the
// month), its hand-entered row, its month data. A month present in both rows counts
// in both; a month without month data adds no days.
void addPastMonth(BolnLogFile &log, Sums &s, IDolmOperator &engine, const QDate &d, DataSet &pastRows,
                  DataSet &pastBoln, DataSet &monthData)
{
    const bool hasRow = seekMonth(pastRows, QStringLiteral("godina_mesec"), d);
    const bool hasBoln = seekMonth(pastBoln, QStringLiteral("Godina_Mesec"), d);
    if (hasRow) {
        addGross(log, s, QStringLiteral("бруто_за_месеца"), engine.ObezBaseOfRow(pastRows));
        addNet(log, s, QStringLiteral("нето_за_месеца"), engine.NetForPayment(pastRows));
    }
    if (hasBoln) {
        addGross(log, s, QStringLiteral("бруто_за_месеца_от_таблицата"),
                 Currency::fromReal(pastBoln.fieldByName(QStringLiteral("Brutno")).asFloat()));
        addNet(log, s, QStringLiteral("нето_за_месеца_от_таблицата"),
               Currency::fromReal(pastBoln.fieldByName(QStringLiteral("Netno")).asFloat()));
    }
    if (!seekMonth(monthData, QStringLiteral("godina_mesec"), d))
        return;

    TMesecInfo info;
    engine.GetMesecInfo(d.year(), d.month(), info);
    const MonthData m{info.BrDni, info.MRZ};
    if (hasRow)
        addRowDays(log, s, pastRows, m);
    if (hasBoln)
        addHandEnteredDays(log, s, pastBoln, m);
    if (!hasRow && !hasBoln) {
        addGross(log, s, QStringLiteral("МРЗ"), m.MRZ);
        log.line(growth(s_DG, number(s.DG), {term(QStringLiteral("раб_дни"), number(m.W))}));
        s.DG += m.W;
    }
}

// The averages and the choice between the share of the gross and the net: the
// share, unless the net is smaller and compared; a side that is 0 does not count.
Currency chooseBase(BolnLogFile &log, const Sums &s, long double procent, bool noNetCompare,
                    Currency &averageGross)
{
    log.line(QStringLiteral("средно_брутно_възн=") + term(s_G, number(s.G)) + QStringLiteral(" : ")
             + term(s_DG, number(s.DG)));
    averageGross = s.DG == 0 ? Currency() : s.G / s.DG;
    const QString averageGrossText = term(QStringLiteral("средно_брутно_възн"), number(averageGross));
    const long double rate = procent / 100;
    log.line(averageGrossText + QLatin1Char('=') + averageGrossText + QStringLiteral(" . ") + number(rate));
    const Currency grossShare = averageGross * rate;
    log.line(QStringLiteral("средно_нетно_възн=") + term(s_N, number(s.N)) + QStringLiteral(" : ")
             + term(s_DN, number(s.DN)));
    const Currency averageNet = s.DN == 0 ? Currency() : s.N / s.DN;
    log.line(QStringLiteral("средно_брутно_възн=") + number(grossShare));
    log.line(QStringLiteral("средно_нетно_възн=") + number(averageNet));

    const QString grossBase = QStringLiteral("база=") + term(QStringLiteral("средно_брутно_възн"), number(grossShare));
    const QString netBase = QStringLiteral("база=") + term(QStringLiteral("средно_нетно_възн"), number(averageNet));
    Currency base;
    if (grossShare.isZero() && !averageNet.isZero()) {
        base = averageNet;
        log.line(netBase);
    } else if (!grossShare.isZero() && averageNet.isZero()) {
        base = grossShare;
        log.line(grossBase);
    } else if (grossShare <= averageNet || noNetCompare) {
        base = grossShare;
        log.line(noNetCompare ? grossBase + QStringLiteral("(няма сравнение с нетото)") : grossBase);
    } else {
        base = averageNet;
        log.line(netBase);
    }

    return base;
}

} // namespace

TObezPastEvaluator::TObezPastEvaluator(const FolderDb &Db, IDolmOperator &Engine)
    : m_db(Db), m_engine(Engine)
{
}

TObezPastEvaluator::~TObezPastEvaluator() = default;

void TObezPastEvaluator::Evaluate()
{
    BolnLogFile log(m_db.folder());
    const QString doubleRule = RepeatChar(QLatin1Char('='), s_ruleWidth);
    const QString rule = RepeatChar(QLatin1Char('-'), s_ruleWidth);
    log.line(doubleRule);
    log.line(QStringLiteral("Пресмятане на болнични на ") + GetPersonName(EGN) + QStringLiteral(" за ")
             + monthText(Mesec));
    log.line(doubleRule);

    if (PastMonthsCount == 0)
        PastMonthsCount = s_defaultPastMonths;
    const QDate from = Mesec.addMonths(-PastMonthsCount);

    const QString vedomOrder = PrimaryIndexOrder(QStringLiteral("dolmVedom"));
    DataSet pastRows(m_db);
    pastRows.setLiveQuery(QStringLiteral("dolmVedom"),
                          QStringLiteral("EGN=? and godina_mesec>=? and godina_mesec<?"),
                          {EGN, MonthKey(from), MonthKey(Mesec)}, vedomOrder);
    pastRows.open();
    DataSet ownRow(m_db);
    ownRow.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("EGN=? and godina_mesec=?"),
                        {EGN, MonthKey(Mesec)}, vedomOrder);
    ownRow.open();
    DataSet monthData(m_db);
    monthData.setLiveQuery(QStringLiteral("dolmExt"), QStringLiteral("godina_mesec>=? and godina_mesec<?"),
                           {MonthKey(from), MonthKey(Mesec)}, PrimaryIndexOrder(QStringLiteral("dolmExt")));
    monthData.open();

    if (monthData.recordCount() < PastMonthsCount) {
        ShowWarning(QStringLiteral("Не е зададена информация за работните дни и МРЗ за ") + number(PastMonthsCount)
                    + QStringLiteral(" месеца назад"));
        MonthDataPrompts().EditMonthData(from, Mesec.addMonths(-1));
        monthData.refresh();
    }

    // The hand-entered past months: every row of the person under the key.
    DataSet pastBoln(m_db);
    pastBoln.setLiveQuery(QStringLiteral("dolmBoln"), QStringLiteral("substr(BolnGodina_Mesec, 1, 10)=? and EGN=?"),
                          {MonthKey(s_bolnListKey), EGN}, PrimaryIndexOrder(QStringLiteral("dolmBoln")));
    for (;;) {
        if (pastBoln.active())
            pastBoln.refresh();
        else
            pastBoln.open();
        if (pastRows.recordCount() + pastBoln.recordCount() >= PastMonthsCount)
            break;
        const QString question = QStringLiteral("Няма информация за пресмятане на болнични ") + number(PastMonthsCount)
            + QStringLiteral(" месеца назад. Желаете ли да въведете?");
        if (MessageDlg(question, TMsgDlgType::mtConfirmation, {mbYes, mbNo}) != mrYes)
            break;
        // The window reports false when none is installed or when it is cancelled:
        // "Yes" then goes on as "No".
        if (!MonthDataPrompts().EditPastMonths(Mesec, EGN))
            break;
    }

    Sums s;
    for (QDate d = from; d < Mesec; d = d.addMonths(1)) {
        log.line(rule);
        log.line(monthText(d));
        log.line(rule);
        addPastMonth(log, s, m_engine, d, pastRows, pastBoln, monthData);
    }

    log.line(rule);
    log.line(QStringLiteral("Пресмятане на базата"));
    log.line(rule);

    Currency averageGross;
    const Currency base = chooseBase(log, s, Procent, NoNetCompare, averageGross);

    const long double roundedBase = RoundToDecimals(base.toReal(), 2);
    // Without a payroll row in the month the employer pays nothing. The daily amount
    // enters the extended results by its stored value.
    const long double employerDaily =
        ownRow.isEmpty() ? 0.0L : static_cast<long double>(m_engine.AvgDailyWage(ownRow).toStorage());
    log.line(QStringLiteral("база=") + number(roundedBase));
    log.close();

    // The results change only once the evaluation and its log are complete.
    CialaBaza = RoundToDecimals(averageGross.toReal(), 2);
    Baza = roundedBase;
    EmployerDaily = employerDaily;
}

QString TObezPastEvaluator::GetPersonName(const QString &Egn) const
{
    DataSet names(m_db);
    names.setSql(QStringLiteral("select distinct Ime from dolmVedom where EGN=?"), {Egn});
    names.open();
    return names.isEmpty() ? QString() : names.fieldByName(QStringLiteral("Ime")).asString();
}

bool TObezPastEvaluator::IsOwnerRow(const DataSet &Row)
{
    return Row.fieldByName(QStringLiteral("vid")).asInteger() == 1;
}
