/*
 * Supplies the data and the expected values for tests of the obligations calculation. The add
 * helpers insert rows into the folder's database, build runs CalcSobst over them, and lines or
 * amounts read the result back from dolmSobst. ExpectedLines works out the amounts by itself from
 * ContributionRate, and its lines() has the same type as amounts(), so a test can compare the two
 * maps directly. Rows have to be inserted before build is called for the calculation to see them.
 */
#pragma once

#include <map>
#include <vector>

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include "ContributionRates.h"
#include "Currency.h"
#include "PayrollRowFixture.h"
#include "TSobstTotals.h"

// A valid personal number of someone born on the date (the serial digits given).
inline QString egnBornOn(const QDate &birth, int serial = 0)
{
    // The month carries the century: 20 is added for births before 1900 and 40 from 2000 on, so
    // March 2005 is written as 43 and March 1975 as 03.
    int month = birth.month();
    if (birth.year() >= 2000)
        month += 40;
    else if (birth.year() < 1900)
        month += 20;
    // Fixed widths with leading zeros keep the head at nine digits, which the weights below rely
    // on by position. The serial is expected to be 0 or more; above 999 its last three digits
    // count, so 1012 gives 012.
    const QString head = QStringLiteral("%1%2%3%4")
                             .arg(birth.year() % 100, 2, 10, QLatin1Char('0'))
                             .arg(month, 2, 10, QLatin1Char('0'))
                             .arg(birth.day(), 2, 10, QLatin1Char('0'))
                             .arg(serial % 1000, 3, 10, QLatin1Char('0'));
    static const int weights[] = {2, 4, 8, 5, 10, 9, 7, 3, 6};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += head.at(i).digitValue() * weights[i];
    // The check digit is the weighted sum modulo 11, with 10 written as 0 to stay one digit. For
    // 31 December 1959 and serial 12 the head is 591231012, the sum 118 and the remainder 8, so
    // the number is 5912310128.
    const int check = sum % 11 == 10 ? 0 : sum % 11;
    return head + QString::number(check);
}

// One stored line of dolmSobst.
struct SobstLine
{
    int nomer = 0;
    QString text;
    // The QVariant members keep SQL NULL apart from 0, which the plain types of the others can't
    // do.
    QVariant paragraph;
    Currency sobst;
    Currency sluz;
    QVariant suma;
    QVariant perSobst;
    QVariant perSluz;
    QVariant fondGroup;
    QVariant isObez;
    QVariant priklu4vane;
};

// Expected amounts of obligation lines by text: each addend rounded to cents.
class ExpectedLines
{
public:
    ExpectedLines(int year, int month) : m_year(year), m_month(month) {}

    Currency share(TRateCode code, Currency base) const
    {
        // Rounding comes before the adding: two products of 1.004 count as 1.00 each and give
        // 2.00, while rounding their sum of 2.008 would give 2.01.
        return (base * ContributionRate(code, m_year, m_month, QString())).roundToCents();
    }
    ExpectedLines &shares(const QString &text, TRateCode employer, TRateCode employee, double base)
    {
        // The first use of a text creates its pair, and later calls with the same text add to it.
        auto &line = m_lines[text];
        line.first += share(employer, Currency::fromStorage(base));
        line.second += share(employee, Currency::fromStorage(base));
        return *this;
    }
    ExpectedLines &employer(const QString &text, TRateCode code, double base)
    {
        m_lines[text].first += share(code, Currency::fromStorage(base));
        return *this;
    }
    ExpectedLines &employee(const QString &text, TRateCode code, double base)
    {
        m_lines[text].second += share(code, Currency::fromStorage(base));
        return *this;
    }
    ExpectedLines &amounts(const QString &text, Currency employer, Currency employee)
    {
        m_lines[text].first += employer;
        m_lines[text].second += employee;
        return *this;
    }
    // The lines with an amount other than 0.
    std::map<QString, std::pair<Currency, Currency>> lines() const
    {
        std::map<QString, std::pair<Currency, Currency>> result;
        // Zero lines are dropped here and not while adding, so amounts that cancel out vanish too.
        // One side other than 0 is enough to keep a line.
        for (const auto &[text, amounts] : m_lines)
            if (!amounts.first.isZero() || !amounts.second.isZero())
                result.emplace(text, amounts);
        return result;
    }

private:
    int m_year;
    int m_month;
    std::map<QString, std::pair<Currency, Currency>> m_lines;
};

// A firm folder with payroll rows, contract parts and benefit records of a month, and
// the builds of its obligations.
class SobstFixture : public PayrollRowFixture
{
protected:
    static QString egnAfter1960() { return QStringLiteral("7501011232"); }
    static QString egnBefore1960() { return egnBornOn(QDate(1959, 12, 31), 12); }

    TSobstTotals build(int year, int month, quint8 parts, quint8 rows, int department = 0,
                       const QString &egn = QString(), int nomer = 0)
    {
        TSobstScope scope;
        scope.parts = parts;
        scope.rows = rows;
        scope.department = department;
        scope.egn = egn;
        scope.nomer = nomer;
        // Starting from 1 exposes a total that CalcSobst leaves untouched: it comes back as 1 and
        // not as a plausible 0.
        TSobstTotals totals{1, 1, 1, 1, 1, 1, 1};
        op().CalcSobst(year, month, scope, totals);
        return totals;
    }

    // The month's lines in the order of their numbers; obligation lines or benefit lines.
    std::vector<SobstLine> lines(int year, int month, bool benefits = false)
    {
        // A NULL in IsObez counts as an obligation line. The condition goes in as SQL text, while
        // the month is bound as its first day, such as 2011-03-01.
        QSqlQuery q = db().exec(QStringLiteral("select Nomer, Text, Paragraph, Suma_sobst, Suma_sluz, Suma, "
                                               "Per_Sobst, Per_Sluz, fond_group, IsObez, Priklu4vane "
                                               "from dolmSobst where Godina_Mesec=? and %1 order by Nomer")
                                    .arg(benefits ? QStringLiteral("IsObez=1")
                                                  : QStringLiteral("(IsObez=0 or IsObez is null)")),
                                {QDate(year, month, 1).toString(Qt::ISODate)});
        std::vector<SobstLine> result;
        while (q.next()) {
            SobstLine line;
            line.nomer = q.value(0).toInt();
            line.text = q.value(1).toString();
            line.paragraph = q.value(2);
            line.sobst = Currency::fromStorage(q.value(3).toDouble());
            line.sluz = Currency::fromStorage(q.value(4).toDouble());
            line.suma = q.value(5);
            line.perSobst = q.value(6);
            line.perSluz = q.value(7);
            line.fondGroup = q.value(8);
            line.isObez = q.value(9);
            line.priklu4vane = q.value(10);
            result.push_back(line);
        }
        return result;
    }

    // The obligation lines by text: (Suma_sobst, Suma_sluz).
    std::map<QString, std::pair<Currency, Currency>> amounts(int year, int month)
    {
        std::map<QString, std::pair<Currency, Currency>> result;
        // emplace keeps the first entry, so when lines share a text the one with the lowest number
        // is returned.
        for (const SobstLine &line : lines(year, month))
            result.emplace(line.text, std::make_pair(line.sobst, line.sluz));
        return result;
    }

    // Every row of a table, as text, for comparing table contents before and after.
    QStringList tableContents(const QString &table)
    {
        QSqlQuery q = db().exec(QStringLiteral("select * from %1 order by rowid").arg(table));
        QStringList rows;
        while (q.next()) {
            QStringList values;
            // NULL and an empty text would both turn into nothing; the marker keeps them apart in
            // the comparison.
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    // A category of dolmCat with the labour category and flags; returns its ID.
    int addCategory(int catTrud, int flags)
    {
        db().exec(QStringLiteral("insert into dolmCat (ImeCat, CatTrud, Flags) values ('Категория', ?, ?)"),
                  {catTrud, flags});
        // This gives the connection's latest insert, so no other insert may come in between.
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    // A performer (dolmNom, Type 1); returns its ID.
    int addPerformer(const QString &egn, int typeOsig = 0)
    {
        db().exec(QStringLiteral("insert into dolmNom (Type, Ime, EGN, TypeOsig) values (1, 'Изпълнител', ?, ?)"),
                  {egn, typeOsig});
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    // A contract of the performer from Start to End (a timestamp) with one part in
    // the month of Part.
    void addContract(int nomer, int performer, const QDate &start, const QDate &end, const QDate &part,
                     double osigDohod, bool doo, bool zov, double advanceTax, int otdel = 0)
    {
        db().exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, IzpIme, "
                                 "DataKrai, Otdel) values (?, ?, ?, ?, 'София', ?, 'Изпълнител', ?, ?)"),
                  {start.year(), nomer, QDate(start.year(), start.month(), 1).toString(Qt::ISODate),
                   start.toString(Qt::ISODate), performer,
                   end.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"), otdel});
        // Godina and DogID repeat the contract row's year and number, while Mesec comes from the
        // part. A contract begun in December 2010 with a part for January 2011 gets Godina 2010
        // and Mesec 1. The part's date is stored as passed, not moved to the first of the month.
        db().exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec, OsigDohod, "
                                 "VnasqDOO, VnasqZOV, AvansovDanuk) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {part.toString(Qt::ISODate), nomer, start.year(), part.month(), osigDohod, int(doo), int(zov),
                   advanceTax});
    }
};

inline void PrintTo(const std::pair<Currency, Currency> &amounts, std::ostream *os)
{
    *os << "(";
    PrintTo(amounts.first, os);
    *os << ", ";
    PrintTo(amounts.second, os);
    *os << ")";
}
