/*
 * Works out how the income tax withheld from an employee over a period compares with the tax due
 * for the year, and writes the difference into the payroll rows. ReadPeriod must run before a
 * person is loaded, since the months are built from m_ot and m_do. LoadEmployees fills m_people;
 * LoadPerson then fills the months, the relief and the disability flag, and Totals turns them into
 * m_totals, which Apply stores and StatementLines prints. Apply walks the whole list through
 * LoadPerson, so it works from stored data and leaves the last person current.
 */
#include "TGodIzravn.h"

#include <algorithm>
#include <memory>
#include <set>

#include <QFile>

#include "Cp1251.h"
#include "Currency.h"
#include "DataSet.h"
#include "EQdException.h"
#include "FixedTexts.h"
#include "IPrintPreview.h"
#include "IWaitingForm.h"
#include "IzravnPrisp.h"
#include "MonthKey.h"
#include "MonthLock.h"
#include "MonthLockedWarning.h"
#include "QdMessages.h"
#include "QdNumbers.h"
#include "QdText.h"
#include "StatutoryFigures.h"
#include "TCatInfo.h"
#include "TDolmOperator.h"
#include "TaxScales.h"
#include "Transaction.h"

namespace {

// Together with Mesec 0 this EGN marks the period row of a year in dolmIzr. Overrides share the
// table but have Mesec above 0, and the queries below rely on that to keep the two apart.
const QString s_periodEgn = QStringLiteral("0");

QDate dateOf(const QVariant &value)
{
    // The first ten characters are the date, so a time part is dropped: "2011-03-01T00:00:00"
    // gives 1 March 2011. Null and unreadable text both give an invalid date, which ReadPeriod
    // tests for.
    return value.isNull() ? QDate() : QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// The month's number counted from year 0, for comparing months of dolmIzr.
int monthIndex(int year, int month)
{
    // December 2010 gives 24132 and January 2011 gives 24133, so neighbouring months differ by 1
    // across a year end too. The SQL conditions on Godina*12+Mesec must keep this same formula.
    return year * 12 + month;
}
int monthIndex(const QDate &date)
{
    return monthIndex(date.year(), date.month());
}

// A number typed into a cell or an edit box (0 for text that is none), as the real
// it is stored as.
double typedNumber(const QString &text)
{
    return double(TextToFloatDef(text, 0));
}

} // namespace

// The application month is brought to its first day, the form in which months are compared and
// stepped here. The period stays invalid until ReadPeriod has run.
TGodIzravn::TGodIzravn(const FolderDb &Db, TDolmOperator &Engine, IPrintPreview &Preview, const QDate &AppMonth)
    : m_db(Db)
    , m_engine(Engine)
    , m_preview(Preview)
    , m_app(AppMonth.year(), AppMonth.month(), 1)
    , m_year(EqualisationYear(AppMonth))
{
}

int TGodIzravn::EqualisationYear(const QDate &AppMonth)
{
    // March 2012 still equalises 2011, while July 2012 belongs to 2012. The window of clearFrom
    // and clearTo follows the same July to June split and must change with it.
    return AppMonth.month() <= 6 ? AppMonth.year() - 1 : AppMonth.year();
}

QString TGodIzravn::Caption() const
{
    return QStringLiteral("Годишно изравняване ") + QString::number(m_year);
}

TDolmOperator &TGodIzravn::op() const
{
    return m_engine;
}

// ---- The period ----

void TGodIzravn::ReadPeriod()
{
    DataSet row(m_db);
    row.setSql(QStringLiteral("select OtMesec, DoMesec from dolmIzr where Godina=? and Mesec=? and EGN=?"),
               {m_year, 0, s_periodEgn});
    row.open();
    const QDate ot = row.isEmpty() ? QDate() : dateOf(row.fieldByName(QStringLiteral("OtMesec")).value());
    const QDate to = row.isEmpty() ? QDate() : dateOf(row.fieldByName(QStringLiteral("DoMesec")).value());
    // A missing row leaves both dates invalid, so it takes the same default as a null date, an
    // unreadable one or a start before 2000.
    if (!ot.isValid() || ot < QDate(2000, 1, 1) || !to.isValid()) {
        m_ot = QDate(m_year, 1, 1);
        m_do = QDate(m_year, 12, 1);
    } else {
        // Both ends are set to day 1: fillMonths steps from m_ot by whole months and compares with
        // m_do, so a later day in m_ot could drop the last month.
        m_ot = QDate(ot.year(), ot.month(), 1);
        m_do = QDate(to.year(), to.month(), 1);
    }
}

QString TGodIzravn::MonthText(const QDate &Month)
{
    return QString::number(Month.month()) + QLatin1Char('.') + QString::number(Month.year());
}

bool TGodIzravn::MovePeriod(bool First, int Delta)
{
    const QDate ot = First ? m_ot.addMonths(Delta) : m_ot;
    const QDate to = First ? m_do : m_do.addMonths(Delta);
    // Equal ends pass, so a period may shrink to one month. With 3.2011 to 3.2011, moving the
    // first month by +1 is refused before anything is written.
    if (ot > to)
        return false;
    const FolderDb db = m_db;
    const QVariantList key{m_year, 0, s_periodEgn};
    // The period row is inserted the first time a year's period is moved and updated after that;
    // the key is put last in the update because its placeholders come last.
    if (db.scalar(QStringLiteral("select count(*) from dolmIzr where Godina=? and Mesec=? and EGN=?"), key).toInt() == 0)
        db.exec(QStringLiteral("insert into dolmIzr (Godina, Mesec, EGN, OtMesec, DoMesec) values (?, ?, ?, ?, ?)"),
                key + QVariantList{MonthKey(ot), MonthKey(to)});
    else
        db.exec(QStringLiteral("update dolmIzr set OtMesec=?, DoMesec=? where Godina=? and Mesec=? and EGN=?"),
                QVariantList{MonthKey(ot), MonthKey(to)} + key);
    // Reading the row back applies the checks of ReadPeriod to the new values as well: a first
    // month moved before 2000 ends up as January to December.
    ReadPeriod();
    // The months shown depend on the period, so the person is loaded again; amounts typed but not
    // stored by StoreOverride are lost here.
    if (m_current >= 0)
        LoadPerson(m_current);
    return true;
}

// ---- The employees ----

void TGodIzravn::LoadEmployees()
{
    m_people.clear();
    // The old index would point into a list that no longer exists, so no person is current until
    // LoadPerson is called.
    m_current = -1;
    DataSet rows(m_db);
    rows.setSql(QStringLiteral("select ime, EGN, Vid from dolmVedom where godina_mesec=? and vid<>? "
                               "order by ime, nomer"),
                {MonthKey(m_app), 1});
    rows.open();
    std::set<QString> seen;
    for (rows.first(); !rows.eof(); rows.next()) {
        TCatInfo cat;
        op().GetCatInfo(rows.fieldByName(QStringLiteral("Vid")).asInteger(), cat);
        // This test comes before the EGN is noted as seen. A person whose first row is a
        // management contract and whose second is an ordinary one is therefore still listed,
        // through the second.
        if (cat.Flags & TCatInfo::ManagementContract)
            continue;
        const QString egn = rows.fieldByName(QStringLiteral("EGN")).asString();
        if (!seen.insert(egn).second)
            continue;
        m_people.append({rows.fieldByName(QStringLiteral("ime")).asString(), egn});
    }
}

int TGodIzravn::ownRowId(const QString &EGN) const
{
    DataSet rows(m_db);
    rows.setSql(QStringLiteral("select ID, Vid from dolmVedom where godina_mesec=? and vid<>? and EGN=? "
                               "order by nomer"),
                {MonthKey(m_app), 1, EGN});
    rows.open();
    for (rows.first(); !rows.eof(); rows.next()) {
        TCatInfo cat;
        op().GetCatInfo(rows.fieldByName(QStringLiteral("Vid")).asInteger(), cat);
        // The same category test as in LoadEmployees, but in number order: of a person's rows 5
        // (management contract), 8 and 12, row 8 is the one returned.
        if (!(cat.Flags & TCatInfo::ManagementContract))
            return rows.fieldByName(QStringLiteral("ID")).asInteger();
    }
    return 0;
}

// ---- The shown person ----

void TGodIzravn::LoadPerson(int Index)
{
    m_current = Index;
    const QString egn = m_people.value(Index).EGN;
    const FolderDb db = m_db;
    const int own = ownRowId(egn);
    // A null ImaIzravn, or no own row at all, counts as taking part; a stored false is what
    // excludes the person.
    const QVariant ima =
        own ? db.scalar(QStringLiteral("select ImaIzravn from dolmVedom where ID=?"), {own}) : QVariant();
    m_bezIzrav = !ima.isNull() && !ima.toBool();
    fillMonths(egn);
    // Has to come last, as it reads the months, the disability flag and the relief that fillMonths
    // has just set.
    Totals();
}

void TGodIzravn::fillMonths(const QString &EGN)
{
    m_months.clear();
    m_disabled = false;
    m_brDeca = QStringLiteral("0");
    m_oblDeca = FormatSuma2(Currency());
    // One entry is made for each month of the period, without gaps and even when the person has no
    // row in it. That lets a month's place be found by subtraction: March 2011 in a period from
    // January 2011 is 24135 - 24133 = 2.
    for (QDate m = m_ot; m.isValid() && m <= m_do; m = m.addMonths(1))
        m_months.append({m.year(), m.month(), QString::number(m.year()), Currency(), Currency()});

    DataSet rows(m_db);
    rows.setSql(QStringLiteral("select * from dolmVedom where EGN=? and vid<>? and godina_mesec>=? and "
                               "godina_mesec<=? order by godina_mesec, nomer"),
                {EGN, 1, MonthKey(m_ot), MonthKey(m_do)});
    rows.open();
    bool first = true;
    for (rows.first(); !rows.eof(); rows.next()) {
        auto f = [&rows](const char *name) -> const DataField & { return rows.fieldByName(QLatin1String(name)); };
        // The disability flag comes from the earliest row of the period, the lowest number first
        // within a month; later rows with another category do not change it.
        if (first) {
            TCatInfo cat;
            op().GetCatInfo(f("Vid").asInteger(), cat);
            m_disabled = cat.Flags & TCatInfo::Disabled;
            first = false;
        }
        const QDate month = f("godina_mesec").asDate();
        const int i = monthIndex(month) - monthIndex(m_ot);
        if (i < 0 || i >= m_months.size())
            continue;
        TIzravnMonth &sums = m_months[i];
        sums.OblDohod += f("OblZaDOD").asCurrency() + f("DrugiOblDohod").asCurrency();
        // DODprediIzr replaces DOD whenever it is not null, zero included. With DODprediIzr 50,
        // DOD 30 and DrugiDOD 5 the row adds 55.
        sums.DOD += (f("DODprediIzr").isNull() ? f("DOD") : f("DODprediIzr")).asCurrency()
                    + f("DrugiDOD").asCurrency();
        // Later rows overwrite earlier ones, so the last row with a count above 0 decides. The
        // relief is the stored Zov2 and is not worked out anew, which keeps an amount typed by
        // hand.
        if (f("BroiNeosig").asFloat() > 0) {
            m_brDeca = QString::number(qint64(f("BroiNeosig").asFloat()));
            m_oblDeca = FormatSuma2(f("Zov2").asCurrency());
        }
    }

    DataSet overrides(m_db);
    // Runs after the payroll rows are summed, because an override replaces the month's sums
    // instead of adding to them. Mesec>0 keeps the period row out.
    overrides.setSql(QStringLiteral("select Godina, Mesec, OblDohod, DOD from dolmIzr where EGN=? and Mesec>? and "
                                    "Godina*12+Mesec>=? and Godina*12+Mesec<=?"),
                     {EGN, 0, monthIndex(m_ot), monthIndex(m_do)});
    overrides.open();
    for (overrides.first(); !overrides.eof(); overrides.next()) {
        const int i = monthIndex(overrides.fieldByName(QStringLiteral("Godina")).asInteger(),
                                 overrides.fieldByName(QStringLiteral("Mesec")).asInteger())
                      - monthIndex(m_ot);
        if (i < 0 || i >= m_months.size())
            continue;
        TIzravnMonth &month = m_months[i];
        month.YearCell += QStringLiteral(" (*)");
        month.OblDohod = overrides.fieldByName(QStringLiteral("OblDohod")).asCurrency();
        month.DOD = overrides.fieldByName(QStringLiteral("DOD")).asCurrency();
    }
}

void TGodIzravn::SetBrDeca(const QString &Text)
{
    m_brDeca = Text;
    // Text that is no number counts as 0 children and a fraction is cut off, so 2.7 gives the
    // relief for 2. SetOblDeca can still replace the relief afterwards, since Totals reads the
    // text as it stands.
    const long double children = TextToFloatDef(Text, 0);
    m_oblDeca = FormatSuma2(ChildTaxRelief(int(children)));
}

Currency TGodIzravn::CellAmount(const QString &Text)
{
    return Currency::fromStorage(typedNumber(Text));
}

void TGodIzravn::SetMonthCells(int Row, const QString &OblDohod, const QString &DOD)
{
    // A row outside the grid is ignored. The change stays in memory: the totals follow at the next
    // Totals, and dolmIzr at StoreOverride.
    if (Row < 0 || Row >= m_months.size())
        return;
    m_months[Row].OblDohod = CellAmount(OblDohod);
    m_months[Row].DOD = CellAmount(DOD);
}

TIzravnTotals TGodIzravn::Totals()
{
    Currency income, withheld;
    for (TIzravnMonth &month : m_months) {
        // Each month is rounded before it is added, so the sum agrees with the cents shown: two
        // months of 100.004 give 200.00, where adding first would give 200.008 and then 200.01.
        // The rounded amounts stay in m_months.
        month.OblDohod = month.OblDohod.roundToCents();
        month.DOD = month.DOD.roundToCents();
        income += month.OblDohod;
        withheld += month.DOD;
    }
    // The relief is taken as typed, and the difference rounded to cents once; the tax
    // scale reads the income by its stored value.
    m_totals.GodOblDohod = Currency::fromRealRoundedOnceToCents(income.toReal() - typedNumber(m_oblDeca));
    m_totals.VnesenDOD = withheld;
    m_totals.DuljDOD = Currency::fromRealRoundedOnceToCents(
        AnnualIncomeTax(m_year, m_disabled, static_cast<long double>(m_totals.GodOblDohod.toStorage())));
    // Positive when too much was withheld, negative when tax is still owed: 1200.00 withheld
    // against 1150.00 due gives 50.00.
    m_totals.Izrav = m_totals.VnesenDOD - m_totals.DuljDOD;
    return m_totals;
}

void TGodIzravn::StoreOverride(int Row)
{
    if (Row < 0 || Row >= m_months.size() || m_current < 0)
        return;
    TIzravnMonth &month = m_months[Row];
    const QDate date(month.Year, month.Month, 1);
    const QString egn = m_people.at(m_current).EGN;
    const QVariantList key{month.Year, month.Month, egn};
    // The amounts are taken from m_months as they stand, so they are in cents if Totals has run
    // since the cells were typed, and at four decimals otherwise.
    const QVariantList amounts{month.OblDohod.toStorage(), month.DOD.toStorage()};
    const FolderDb db = m_db;
    if (db.scalar(QStringLiteral("select count(*) from dolmIzr where Godina=? and Mesec=? and EGN=?"), key).toInt() == 0)
        db.exec(QStringLiteral("insert into dolmIzr (Godina, Mesec, EGN, Godina_mesec, OblDohod, DOD) "
                               "values (?, ?, ?, ?, ?, ?)"),
                key + QVariantList{MonthKey(date)} + amounts);
    else
        db.exec(QStringLiteral("update dolmIzr set OblDohod=?, DOD=? where Godina=? and Mesec=? and EGN=?"),
                amounts + key);
    // A month loaded with an override already has the mark, and storing it again must not add a
    // second one.
    if (!month.YearCell.contains(QLatin1Char('*')))
        month.YearCell += QStringLiteral(" (*)");
}

void TGodIzravn::RemoveOverrides()
{
    if (m_current < 0)
        return;
    // Mesec>0 protects the period row, and the two bounds leave overrides outside the period
    // alone. The reload that follows brings back the sums of the payroll rows.
    m_db.exec(QStringLiteral("delete from dolmIzr where EGN=? and Mesec>? and Godina*12+Mesec>=? and "
                             "Godina*12+Mesec<=?"),
              {m_people.at(m_current).EGN, 0, monthIndex(m_ot), monthIndex(m_do)});
    LoadPerson(m_current);
}

void TGodIzravn::StoreChildren()
{
    if (m_current < 0)
        return;
    const qint64 children = qint64(TextToFloatDef(m_brDeca, 0));
    // Count and relief are written together because fillMonths reads them as a pair. It skips rows
    // whose count is 0, so a stored count of 0 shows no relief, whatever Zov2 holds.
    m_db.exec(QStringLiteral("update dolmVedom set BroiNeosig=?, Zov2=? where EGN=? and vid<>? and "
                             "godina_mesec>=? and godina_mesec<=?"),
              {children, typedNumber(m_oblDeca), m_people.at(m_current).EGN, 1, MonthKey(m_ot), MonthKey(m_do)});
}

void TGodIzravn::SetBezIzrav(bool Value)
{
    m_bezIzrav = Value;
    if (m_current < 0)
        return;
    const int own = ownRowId(m_people.at(m_current).EGN);
    // The column has the opposite sense, so true is stored as 0. Apply loads each person again and
    // sees the choice through this row; without an own row it is held in memory until the next
    // load.
    if (own)
        m_db.exec(QStringLiteral("update dolmVedom set ImaIzravn=? where ID=?"), {Value ? 0 : 1, own});
}

// ---- Applying ----

QDate TGodIzravn::clearFrom() const
{
    // July of the equalisation year is the earliest application month that belongs to it. For
    // March 2012 (year 2011) the later of September 2011 and July 2011 is taken, so clearing
    // starts in September.
    return std::max(m_app.addMonths(-6), QDate(m_year, 7, 1));
}

QDate TGodIzravn::clearTo() const
{
    // The matching upper end, June of the next year: for March 2012 the earlier of September 2012
    // and June 2012, so June.
    return std::min(m_app.addMonths(6), QDate(m_year + 1, 6, 1));
}

bool TGodIzravn::Apply()
{
    const FolderDb db = m_db;
    // These values fill the four placeholders of the condition in order: both months, the lowest
    // number and the zero that Izravn is compared with.
    const QVariantList window{MonthKey(clearFrom()), MonthKey(clearTo()), 0, 0};
    const QString cleared =
        QStringLiteral("godina_mesec>=? and godina_mesec<=? and nomer>? and Izravn is not null and Izravn<>?");

    // The months whose rows change, in order: the first locked one refuses.
    std::set<QDate> months{m_app};
    // The application month is in the set from the start, because the persons' own rows there are
    // rewritten even when nothing in it has to be cleared.
    DataSet changing(db);
    changing.setSql(QStringLiteral("select distinct godina_mesec from dolmVedom where ") + cleared, window);
    changing.open();
    for (changing.first(); !changing.eof(); changing.next())
        months.insert(changing.fieldByName(QStringLiteral("godina_mesec")).asDate());
    for (const QDate &month : months)
        if (IsMonthLocked(db, month)) {
            ShowMonthLockedWarning(month);
            return false;
        }

    double prisp = 0;
    {
        Transaction transaction(db);
        // Old results are cleared before new ones are set; the other way round this statement
        // would wipe what the loop has just written into the application month.
        db.exec(QStringLiteral("update dolmVedom set Izravn=? where ") + cleared, QVariantList{0} + window);

        std::unique_ptr<IWaitingForm> progress = CreateWaitingForm(QStringLiteral("Годишно изравняване..."), true,
                                                                   true, int(m_people.size()));
        progress->Show();
        for (int i = 0; i < m_people.size(); ++i) {
            progress->SetStatus(m_people.at(i).Name);
            // Loads the person from the database and takes the totals, so cells typed but not
            // stored have no part in the result.
            LoadPerson(i);
            const int own = ownRowId(m_people.at(i).EGN);
            if (own) {
                DataSet row(db);
                row.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("ID=?"), {own});
                row.open();
                row.edit();
                row.fieldByName(QStringLiteral("Izravn")).setAsCurrency(m_bezIzrav ? Currency() : m_totals.Izrav);
                row.post();
                // Izravn is posted before the recalculation, and the second post is made when
                // CalcVedomRow leaves the row out of the Browse state.
                op().CalcVedomRow(row, true);
                if (row.state() != TDataSetState::Browse)
                    row.post();
            }
            progress->StepBy(1);
        }
        progress->SetStatus(QStringLiteral("Изчисляване на сумата за приспадане"));
        // Runs once the loop has set the new Izravn values, and before the commit, so the recorded
        // amount stands or falls with them.
        prisp = StoreIzravnPrisp(op(), m_year, m_app.year(), m_app.month());
        transaction.commit();
    }
    ShowIzravnPrisp(prisp);
    return true;
}

// ---- The statement ----

QStringList TGodIzravn::StatementLines() const
{
    const QString line = RepeatChar(QLatin1Char('-'), 40);
    const TIzravnPerson person = m_people.value(m_current);
    QStringList lines{CenterText(QStringLiteral("<<< ГОДИШНО ИЗРАВНЯВАНЕ >>>"), 40),
                      CenterText(QStringLiteral("за ") + person.Name, 40),
                      CenterText(QStringLiteral("с EГН/ЛНЧ ") + person.EGN, 40),
                      CenterText(QStringLiteral("за периода ") + MonthText(m_ot) + QStringLiteral(" до ")
                                     + MonthText(m_do),
                                 40),
                      QString(),
                      line,
                      PadRight(QStringLiteral("Месец/Година"), 15) + PadLeft(QStringLiteral("Облаг.доход"), 12)
                          + PadLeft(QStringLiteral("ДОД"), 12),
                      line};
    // The year cell brings its override mark along: "12.2011 (*)" has 11 characters and fits the
    // 15 of the column.
    for (const TIzravnMonth &month : m_months)
        lines << PadRight(QString::number(month.Month) + QLatin1Char('.') + month.YearCell, 15)
                     + PadLeft(FormatSuma2(month.OblDohod), 12) + PadLeft(FormatSuma2(month.DOD), 12);
    lines << line << PadLeft(QStringLiteral("Бр.непълнолетни деца:"), 27) + PadLeft(m_brDeca, 12)
          << PadLeft(QStringLiteral("Облекчение:"), 27) + PadLeft(m_oblDeca, 12) << line;
    // 15 blanks, the label padded on the left to 12 (the 14 characters of
    // "Год.обл.доход:" whole) and the amount padded on the left to 12.
    const auto total = [](const QString &label, Currency amount) {
        return Spaces(15) + (label.size() < 12 ? PadLeft(label, 12) : label) + PadLeft(FormatSuma2(amount), 12);
    };
    lines << total(QStringLiteral("Год.обл.доход:"), m_totals.GodOblDohod)
          << total(QStringLiteral("Внесен ДОД:"), m_totals.VnesenDOD)
          << total(QStringLiteral("Дължим ДОД:"), m_totals.DuljDOD);
    return lines;
}

void TGodIzravn::PrintStatement() const
{
    QString text;
    for (const QString &line : StatementLines())
        text += line + QStringLiteral("\r\n");
    const QString fileName = NewTempFileName();
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(Cp1251::fromUnicode(text)) < 0)
        throw EQdException(QStringLiteral("Не може да се запише файлът ") + fileName);
    // The file is closed before the preview gets its name, so that what is still buffered reaches
    // the disk first.
    file.close();
    IPrintPreview &preview = m_preview;
    preview.SetTextFile(fileName);
    preview.SetTitle(QStringLiteral("Годишно изравняване"));
    // The preview belongs to the caller and may hold a header and footer from earlier use, which
    // would otherwise be printed with the statement.
    preview.Header().clear();
    preview.Footer().clear();
    preview.Execute();
}
