// A varied month of a firm computed the way the program computes it, with every
// stored value compared byte for byte with a golden file: the owners' rows computed
// on their sheet, the whole month recalculated (RecalcMonths), then its obligations
// rebuilt with every part (CalcSobst). After each of the three steps every column of
// every row of dolmVedom, dolmObez and dolmSobst is written as text, one row a line,
// with the messages the step showed and the progress windows it opened.
//
// The golden file is tests/payroll/data/GoldenMonth.txt. To write it again from the
// current code, run the test with QD_UPDATE_GOLDEN=1 in the environment, e.g.
//   QD_UPDATE_GOLDEN=1 build/tests/payroll/tests_payroll --gtest_filter='GoldenMonth.*'
// and look at the difference before committing it. Without the variable the test
// only compares and prints the first lines that differ.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "DataSet.h"
#include "DayBits.h"
#include "InsertRecord.h"
#include "InsurableThresholds.h"
#include "MonthKey.h"
#include "PayrollRowBuilder.h"
#include "RecordingMessageSink.h"
#include "RecordingWaitingForm.h"
#include "SobstFixture.h"
#include "TFirmaInfo.h"

namespace {

const QDate s_june(2011, 6, 1);
const QDate s_may(2011, 5, 1);
const QString s_goldenFile = QStringLiteral(QD_PAYROLL_TEST_DATA "/GoldenMonth.txt");

// The seeded categories (dolmCat IDs).
enum Category {
    Owner = 1,
    Employee = 2,
    DisabledEmployee = 3,
    Worker3 = 4,
    Worker2 = 5,
    Worker1 = 6,
    Staff = 7,
    ManagementStaff = 8,
    Workshop = 9,
    Manager = 10,
    EmploymentProgramme = 11,
    Teacher = 13
};

// The seeded benefit kinds (dolmObezVid IDs).
enum BenefitKind {
    SickLeave = 1,
    Childbirth = 2,
    UnkeptNotice = 3,
    Dismissal = 4,
    UnusedLeave = 5,
    LabourAccident = 6,
    OccupationalDisease = 7
};

// A person of the firm: the name and a valid EGN of the birth date (an odd serial
// makes a woman).
struct Person
{
    QString name;
    QString egn;
};

Person person(const char *name, const QDate &birth, int serial)
{
    return {QString::fromUtf8(name), egnBornOn(birth, serial)};
}

// ---- The text form of the stored values ----

// A real in its shortest form that reads back to the same double, always with a
// decimal point or an exponent, so that it never looks like an integer.
QString realText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

QString quotedText(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString valueText(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("<null>");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return realText(value.toDouble());
    case QMetaType::QByteArray:
        return QStringLiteral("x'") + QString::fromLatin1(value.toByteArray().toHex()) + QLatin1Char('\'');
    default:
        return quotedText(value.toString());
    }
}

QString buttonsText(TMsgDlgButtons buttons)
{
    QStringList list;
    for (int b = 0; b < MsgDlgBtnCount; ++b)
        if (buttons.contains(TMsgDlgBtn(b)))
            list << QString::number(b);
    return list.join(QLatin1Char(','));
}

QString messageText(const RecordingMessageSink::Message &m)
{
    static const char *const kinds[] = {"box", "dialog", "exception", "log"};
    return QStringLiteral("message kind=%1 type=%2 buttons=%3 caption=%4 text=%5")
        .arg(QString::fromLatin1(kinds[int(m.kind)]))
        .arg(int(m.type))
        .arg(buttonsText(m.buttons), quotedText(m.caption), quotedText(m.text));
}

// A long line cut to its start (the table and the row's key) and the part around
// the first character where it differs from the other.
QString around(const QString &line, qsizetype at)
{
    constexpr qsizetype head = 60;
    constexpr qsizetype context = 100;
    if (at <= head + context)
        return line.left(at + context);
    return line.left(head) + QStringLiteral(" ... ") + line.mid(at - context, 2 * context);
}

// The first lines where two texts differ, each shown around its first difference,
// and how many lines differ in all.
std::string firstDifferences(const QStringList &expected, const QStringList &actual, int shown)
{
    std::string out;
    int differing = 0;
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString e = i < expected.size() ? expected[i] : QStringLiteral("<no line>");
        const QString a = i < actual.size() ? actual[i] : QStringLiteral("<no line>");
        if (e == a)
            continue;
        if (++differing > shown)
            continue;
        qsizetype at = 0;
        while (at < e.size() && at < a.size() && e[at] == a[at])
            ++at;
        out += "line " + std::to_string(i + 1) + "\n  golden: " + around(e, at).toStdString()
            + "\n  now:    " + around(a, at).toStdString() + "\n";
    }
    return out + std::to_string(differing) + " lines differ\n";
}

class GoldenMonth : public SobstFixture
{
protected:
    void SetUp() override
    {
        SobstFixture::SetUp();
        if (HasFatalFailure())
            return;
        forms = std::make_unique<RecordingWaitingFormFactory>();
    }
    void TearDown() override
    {
        forms.reset();
        SobstFixture::TearDown();
    }

    // A payroll row of the month; returns its ID.
    int row(const QDate &month, int nomer, const Person &who, int category, const QVariantMap &columns)
    {
        return PayrollRowBuilder(month, nomer)
            .ownersSheet(category == Owner)
            .ime(who.name)
            .egn(who.egn)
            .vid(category)
            .set(columns)
            .store(db());
    }

    // An employee row of June with 8 hours, insured for the insolvency fund; returns
    // its ID.
    int employee(int nomer, const Person &who, int category, const QVariantMap &columns)
    {
        QVariantMap all = cols({{"Chasa", 8}, {"Falit_VnasqLi", 1}});
        for (auto it = columns.begin(); it != columns.end(); ++it)
            all.insert(it.key(), it.value());
        return row(s_june, nomer, who, category, all);
    }

    void record(const QDate &month, const Person &who, int kind, int days, double suma, double sumaRL,
                int daysRL, const QVariant &vedomId)
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, SumaRL, BrDniRL, "
                                 "VedomID) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {MonthKey(month), who.egn, kind, days, suma, sumaRL, daysRL, vedomId});
    }

    int addKind(const char *name, int internalVid, bool deduction, bool taxed, bool personal, bool insured)
    {
        const QString text = QString::fromUtf8(name);
        db().exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid, Udrujka, "
                                 "Obl_S_DOD, Li4Udrujka, OblSocOs, OblZOV, OblDZPO, TegPar) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {text, text, text, internalVid, int(deduction), int(taxed), int(personal), int(insured),
                   int(insured), int(insured), deduction ? QVariant() : QVariant(QStringLiteral("420100"))});
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    void certificate(const Person &who, const char *from, const char *to, bool continuation = false)
    {
        db().exec(QStringLiteral("insert into dolmBolnList2 (EGN, FromDate, ToDate, Continuation) values (?, ?, ?, ?)"),
                  {who.egn, QString::fromLatin1(from) + QStringLiteral(" 00:00:00"),
                   QString::fromLatin1(to) + QStringLiteral(" 00:00:00"), int(continuation)});
    }

    // A child or family member of the person (dolmDeca).
    void child(const Person &parent, const QVariantMap &columns)
    {
        QVariantMap all = columns;
        all.insert(QStringLiteral("Sluj_EGN"), parent.egn);
        InsertRecord(db(), QStringLiteral("dolmDeca"), all);
    }

    // The month, the months before it and every row, record, child, certificate and
    // contract of the firm.
    void buildFirm();

    // Every row of the table, ordered by the columns given: first the table's columns,
    // then a line per row with every column that is not null, as stored (a column
    // not named on a row's line is null).
    QStringList dump(const QString &table, const QString &order) const
    {
        QSqlQuery q = db().exec(QStringLiteral("select * from %1 order by %2").arg(table, order));
        QStringList names;
        for (int i = 0; i < q.record().count(); ++i)
            names << q.record().fieldName(i);
        QStringList lines{table + QStringLiteral(" columns ") + names.join(QLatin1Char(' '))};
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < names.size(); ++i)
                if (!q.value(i).isNull())
                    cells << names[i] + QLatin1Char('=') + valueText(q.value(i));
            lines << table + QLatin1Char(' ') + cells.join(QLatin1Char(' '));
        }
        return lines;
    }

    // What a step left: its messages and windows, then the three tables.
    void takeStep(const QString &name)
    {
        m_text << QStringLiteral("## ") + name;
        for (const RecordingMessageSink::Message &m : sink.messages())
            m_text << messageText(m);
        sink.clear();
        for (size_t i = m_windowsSeen; i < forms->windows().size(); ++i) {
            const auto &w = *forms->windows()[i];
            m_text << QStringLiteral("window title=%1 max=%2 steps=%3 alive=%4")
                          .arg(quotedText(w.title))
                          .arg(w.max)
                          .arg(qsizetype(w.positions.size()))
                          .arg(int(w.alive));
        }
        m_windowsSeen = forms->windows().size();
        m_text << dump(QStringLiteral("dolmVedom"), QStringLiteral("godina_mesec, nomer, IsSobst"));
        m_text << dump(QStringLiteral("dolmObez"), QStringLiteral("Godina_Mesec, EGN, Vid, VedomID, ID"));
        m_text << dump(QStringLiteral("dolmSobst"), QStringLiteral("Godina_Mesec, IsObez, Nomer, ID"));
    }

    // The owners' rows of the month as their sheet computes them, each posted.
    void computeOwners()
    {
        DataSet owners(db());
        owners.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("Godina_Mesec=? and Vid=1"),
                            {MonthKey(s_june)}, QStringLiteral("Godina_Mesec, Nomer, IsSobst"));
        owners.open();
        for (owners.first(); !owners.eof(); owners.next()) {
            op().CalcSobstMai4(owners, false);
            op().CalcSobstvenikRow(owners);
            owners.post();
        }
    }

    std::unique_ptr<RecordingWaitingFormFactory> forms;
    QStringList m_text;
    size_t m_windowsSeen = 0;
};

void GoldenMonth::buildFirm()
{
    // The firm: retail, activity row of 2011; the thresholds apply.
    TFirmaInfo firm;
    op().GetFirmaInfo(firm);
    firm.Bulstat = QStringLiteral("121212121");
    firm.NKID2008 = QStringLiteral("4711");
    firm.porN_2011 = 1;
    op().SaveFirmaInfo(firm);

    // December 2010 to June 2011, Monday to Friday, minimum wage 270; the seniority
    // supplement is a percentage of the basic wage.
    for (QDate m(2010, 12, 1); m <= s_june; m = m.addMonths(1))
        addMonth(m.year(), m.month(), DefaultWorkDayBits(m), 270.0, 2);
    db().exec(QStringLiteral("insert into dolmOtdeli (Ime, BulstatChOK, PorNomer, NKID) "
                             "values ('Склад', '1212121210001', 1, '4711')"));
    const int civilServant = addCategory(3, 1);
    const int managementContract = addCategory(3, 8);
    const int sickGroup = addKind("Болнични група", 10, false, false, false, false);
    const int garnishment = addKind("Запор", 5, true, false, false, false);
    const int taxedDeduction = addKind("Удръжка преди данък", 5, true, true, false, false);
    const int fundDeduction = addKind("Вноска каса", 5, true, false, true, false);
    const int pastBased = addKind("Обезщ. от минали месеци", 4, false, true, false, true);

    const Person a = person("Антон Антонов", QDate(1975, 1, 1), 12);
    const Person b = person("Борис Борисов", QDate(1980, 2, 2), 22);
    const Person c = person("Цветана Цветкова", QDate(1985, 3, 15), 31);
    const Person d = person("Димитър Димов", QDate(1955, 7, 20), 42);
    const Person e = person("Елена Еленова", QDate(1982, 8, 8), 53);
    const Person f = person("Филип Филипов", QDate(1990, 9, 9), 62);
    const Person g = person("Галина Галева", QDate(1979, 10, 10), 73);
    const Person h = person("Христо Христов", QDate(1968, 11, 11), 82);
    const Person i = person("Ирина Иванова", QDate(1988, 12, 12), 93);
    const Person j = person("Йордан Йорданов", QDate(1959, 12, 31), 102);
    const Person k = person("Калина Калинова", QDate(1991, 4, 4), 113);
    const Person l = person("Любомир Любенов", QDate(1972, 5, 5), 122);
    const Person m = person("Мария Маринова", QDate(1986, 6, 6), 133);
    const Person n = person("Никола Николов", QDate(1964, 7, 7), 142);
    const Person o = person("Олга Орлова", QDate(1977, 1, 17), 153);
    const Person p = person("Петър Петров", QDate(1950, 2, 28), 162);
    const Person r = person("Радка Радева", QDate(1983, 3, 3), 173);
    const Person s = person("Стоян Стоянов", QDate(1970, 4, 14), 182);
    const Person t = person("Татяна Тодорова", QDate(1987, 5, 25), 193);
    const Person u = person("Урош Узунов", QDate(1993, 6, 16), 202);
    const Person v = person("Вера Вълчева", QDate(1961, 7, 27), 213);
    const Person w = person("Венцислав Велев", QDate(1966, 8, 18), 222);
    const Person x = person("Христина Хаджиева", QDate(1984, 9, 29), 233);
    const Person y = person("Явор Янев", QDate(1958, 10, 30), 242);
    const Person z = person("Зорница Захариева", QDate(1989, 11, 1), 253);
    const Person aa = person("Асен Асенов", QDate(1976, 12, 2), 262);
    const Person bb = person("Божидара Бонева", QDate(1981, 1, 23), 273);
    const Person cc = person("Цветан Цанев", QDate(1969, 2, 14), 282);
    const Person dd = person("Деница Делчева", QDate(1992, 3, 25), 293);
    const Person ee = person("Евгени Енев", QDate(1963, 4, 6), 302);
    const Person ff = person("Фаня Фотева", QDate(1974, 5, 17), 313);
    const Person gg = person("Георги Генов", QDate(1957, 6, 28), 322);
    const Person hh = person("Хриса Хранова", QDate(1990, 7, 9), 333);
    const Person ii = person("Иво Илиев", QDate(1985, 8, 20), 342);
    const Person jj = person("Жана Жекова", QDate(1978, 9, 1), 353);
    const Person kk = person("Кирил Кирилов", QDate(1962, 10, 12), 362);
    const Person ll = person("Лиляна Лазарова", QDate(1980, 11, 23), 373);
    const Person mm = person("Методи Минев", QDate(1971, 12, 4), 382);
    const Person nn = person("Нели Недева", QDate(1987, 1, 15), 393);
    const Person oo = person("Огнян Огнянов", QDate(1960, 1, 1), 402);
    const Person pp = person("Пенка Пенева", QDate(1967, 2, 12), 453);
    const Person ownerA = person("Пламен Собственов", QDate(1970, 3, 3), 412);
    const Person ownerB = person("Румен Старев", QDate(1952, 4, 4), 422);
    const Person ownerC = person("Симона Майкова", QDate(1983, 5, 5), 433);
    // A foreigner: a number that encodes no valid EGN, and the date of the card.
    const Person foreigner{QStringLiteral("John Smith"), QStringLiteral("1000000001")};
    // A mistyped EGN: a real date, a wrong check digit.
    Person mistyped = person("Тодор Грешков", QDate(1973, 7, 7), 442);
    mistyped.egn[9] = mistyped.egn[9] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');

    // ---- The months before June ----
    for (QDate month(2010, 12, 1); month < s_june; month = month.addMonths(1)) {
        // The owners' past months: the base of their sick and maternity pay.
        row(month, 1, ownerA, Owner, cols({{"OtrDni", 20}, {"Vuznagr", 600.0}, {"OsnZap", 600.0},
                                            {"Vsitschko", 600.0}, {"CustOsnZap", 1}}));
        row(month, 3, ownerC, Owner, cols({{"OtrDni", 21}, {"Vuznagr", 900.0}, {"OsnZap", 900.0},
                                            {"Vsitschko", 900.0}, {"CustOsnZap", 2}}));
        if (month < QDate(2011, 1, 1))
            continue;
        // Unpaid leave earlier in the year: 8 days a month from March.
        if (month >= QDate(2011, 3, 1))
            row(month, 20, m, Employee, cols({{"OtrDni", 14}, {"BrDniNepl", 8}, {"Vuznagr", 700.0}, {"Chasa", 8}}));
        // Insured service since January for the seniority counted in years.
        row(month, 11, k, Teacher, cols({{"OtrDni", 20}, {"BrDniStaz", 21}, {"Vuznagr", 900.0}, {"Chasa", 8}}));
    }
    // The base months of the paid leave.
    row(s_may, 3, c, Worker3, cols({{"OtrDni", 21}, {"OsnZap", 850.0}, {"Vuznagr", 850.0}, {"Chasa", 8}}));
    row(s_may, 22, r, Employee, cols({{"OtrDni", 12}, {"OsnZap", 630.0}, {"Vuznagr", 1100.0}, {"Chasa", 6}}));

    // ---- June: every category ----
    employee(1, a, Employee, cols({{"OtrDni", 22}, {"Vuznagr", 1000.0}, {"Klas_Proc", 6.3}, {"Otdel", 1}}));
    employee(2, b, DisabledEmployee, cols({{"OtrDni", 22}, {"Vuznagr", 1200.0}, {"Klas_Proc", 2.4}}));
    // Paid leave with its base month.
    employee(3, c, Worker3, cols({{"OtrDni", 19}, {"PlatOtp_DniV", 3}, {"Vuznagr", 880.0}}));
    employee(4, d, Worker2, cols({{"OtrDni", 22}, {"Chasa", 6}, {"Vuznagr", 900.0}, {"Klas_Proc", 12.6}}));
    employee(5, e, Worker1, cols({{"OtrDni", 22}, {"Vuznagr", 1500.0}, {"Klas_Proc", 4.2}}));
    // A wage below the minimum: the warning.
    employee(6, f, Staff, cols({{"OtrDni", 22}, {"Vuznagr", 250.0}}));
    // Above the maximum insurable income.
    employee(7, g, ManagementStaff, cols({{"OtrDni", 22}, {"Vuznagr", 3000.0}, {"Klas_Proc", 9.0}}));
    // The wage changes on the 15th: two pay periods with their thresholds.
    employee(8, h, Workshop, cols({{"OtrDni", 22}, {"Vuznagr", 760.0}, {"A1_EndDay", 14}, {"A1_BrDni", 10},
                                   {"A1_Chasa", 8}, {"A1_Vuznagr", 700.0}, {"A1_Prag", 420.0},
                                   {"A2_EndDay", 0}, {"A2_BrDni", 12}, {"A2_Chasa", 8},
                                   {"A2_Vuznagr", 820.0}, {"A2_Prag", 450.0}}));
    // Income from another employer.
    employee(9, i, Manager, cols({{"OtrDni", 22}, {"Vuznagr", 2500.0}, {"DrugiOsigDohod", 500.0},
                                  {"DrugiOblDohod", 300.0}, {"DrugiDOD", 30.0}}));
    employee(10, j, EmploymentProgramme, cols({{"OtrDni", 22}, {"Vuznagr", 270.0}}));
    // Seniority of the years served times a coefficient, counted from January.
    employee(11, k, Teacher, cols({{"OtrDni", 22}, {"Vuznagr", 900.0}, {"Klas_CalcWay", 2}, {"Klas_Koef", 0.6},
                                   {"Klas_BegDate", "2011-01-01"}, {"Klas_BegGodini", 9},
                                   {"Klas_BegMeseci", 9}, {"Klas_BegDni", 0}}));
    employee(12, l, civilServant, cols({{"OtrDni", 22}, {"Vuznagr", 1100.0}, {"Klas_Proc", 3.0}}));
    employee(13, pp, managementContract, cols({{"OtrDni", 22}, {"Vuznagr", 2000.0}}));

    // A second contract of the first person, and art. 114.
    employee(14, a, Employee, cols({{"OtrDni", 22}, {"Chasa", 4}, {"Vuznagr", 600.0}, {"VtoriDog", 1}}));
    employee(15, n, Worker3, cols({{"OtrDni", 10}, {"Vuznagr", 900.0}, {"Chlen114", 1}}));

    // Sick leave: a certificate from Monday 30 May used two employer days in May;
    // another within June with a record of the sick-leave group.
    const int sickFromMay = employee(16, o, Employee, cols({{"OtrDni", 22}, {"Vuznagr", 950.0}}));
    certificate(o, "2011-05-30", "2011-06-10");
    record(s_june, o, SickLeave, 8, 310.5, 0, 0, sickFromMay);
    const int sickInJune = employee(17, p, Worker1, cols({{"OtrDni", 22}, {"Vuznagr", 1300.0}, {"Klas_Proc", 18.0}}));
    certificate(p, "2011-06-06", "2011-06-17");
    certificate(p, "2011-06-20", "2011-06-21", true);
    record(s_june, p, sickGroup, 0, 420.25, 35.0, 0, sickInJune);

    // Maternity: leave over the whole month, leave from the 15th (the month's
    // childbirth record is dropped), and small-child leave.
    const int onLeave = employee(18, t, Employee, cols({{"OtrDni", 0}, {"Vuznagr", 800.0}}));
    child(t, cols({{"BirthDate", "2011-03-20"}, {"V_Otpuska_Ot", "2011-03-10"}, {"V_Otpuska_Do", "2011-09-30"},
                   {"DeteNomer", 1}, {"Rez4", 0}}));
    record(s_june, t, Childbirth, 22, 580.0, 0, 0, onLeave);
    employee(19, v, Staff, cols({{"OtrDni", 10}, {"Vuznagr", 700.0}}));
    child(v, cols({{"BirthDate", "2011-07-10"}, {"V_Otpuska_Ot", "2011-06-15"}, {"V_Otpuska_Do", "2012-05-31"},
                   {"DeteNomer", 2}}));
    employee(21, x, Employee, cols({{"OtrDni", 5}, {"Vuznagr", 1000.0}}));
    child(x, cols({{"BirthDate", "2010-03-01"}, {"Malko_Dete", 1}, {"DeteNomer", 1}, {"Rez4", 0}}));

    // Unpaid leave over 30 days in the year, and at the employee's cost.
    employee(20, m, Employee, cols({{"OtrDni", 12}, {"Vuznagr", 700.0}}));
    employee(23, s, Worker3, cols({{"OtrDni", 19}, {"BrDniNeplSluz", 3}, {"Vuznagr", 750.0}}));

    // Paid leave at 6 hours with its base month; entered paid-leave pay; paid leave
    // without a base month (the error box).
    employee(22, r, Employee, cols({{"OtrDni", 17}, {"Chasa", 6}, {"PlatOtp_DniV", 5}, {"Vuznagr", 1100.0}}));
    employee(24, u, Worker2, cols({{"OtrDni", 20}, {"PlatOtp_DniV", 2}, {"PlatOtp_Cust", 123.45},
                                   {"Vuznagr", 820.0}}));
    employee(25, w, Worker3, cols({{"OtrDni", 18}, {"PlatOtp_DniV", 4}, {"Vuznagr", 640.0}}));

    // Deductions: a garnishment, one before the tax, a personal one, others and an
    // advance; benefits without columns of their own, one without a payroll row.
    const int deductions = employee(26, y, Employee, cols({{"OtrDni", 22}, {"Vuznagr", 1150.0},
                                                          {"DrugiUdrujki", 15.0}, {"Avans", 100.0}}));
    record(s_june, y, garnishment, 0, 50.0, 0, 0, deductions);
    record(s_june, y, taxedDeduction, 0, 20.0, 0, 0, deductions);
    record(s_june, y, fundDeduction, 0, 30.0, 0, 0, deductions);
    const int dismissed = employee(27, z, Worker3, cols({{"OtrDni", 19}, {"Vuznagr", 780.0}}));
    record(s_june, z, UnkeptNotice, 0, 780.0, 0, 0, dismissed);
    record(s_june, z, Dismissal, 0, 1560.0, 0, 0, dismissed);
    record(s_june, z, UnusedLeave, 0, 155.0, 0, 0, QVariant());
    record(s_june, z, pastBased, 3, 90.0, 0, 0, dismissed);

    // A labour accident and an occupational disease.
    const int accident = employee(28, aa, Worker1, cols({{"OtrDni", 17}, {"Vuznagr", 1250.0}}));
    record(s_june, aa, LabourAccident, 3, 150.0, 96.0, 2, accident);
    const int disease = employee(29, bb, Worker2, cols({{"OtrDni", 19}, {"Vuznagr", 990.0}}));
    record(s_june, bb, OccupationalDisease, 0, 0.0, 70.0, 3, disease);

    // Bank transfers: the rest in cash, and cash above the net (with a negative tax
    // kept at 0 outside the equalisation).
    employee(30, cc, Employee, cols({{"OtrDni", 22}, {"Vuznagr", 1200.0}, {"BankPay", 1},
                                     {"BankPayRemaining", 100.0}}));
    employee(31, dd, Staff, cols({{"OtrDni", 22}, {"Vuznagr", 400.0}, {"BankPay", 1},
                                  {"BankPayRemaining", 5000.0}, {"ImaIzravn", 0}, {"DrugiDOD", 100.0}}));

    // A family member without insurance, and a child.
    employee(32, ee, Employee, cols({{"OtrDni", 22}, {"Vuznagr", 870.0}, {"BroiNeosig", 1}}));
    child(ee, cols({{"BirthDate", "1965-05-05"}, {"Rez4", 1}, {"Rez3", "Съпруга"},
                    {"Godina_mesec", MonthKey(s_june)}}));
    child(ee, cols({{"BirthDate", "2001-09-09"}, {"DeteNomer", 1}, {"Rez4", 0}}));

    // Art. 222 compensation; start and end within the month.
    employee(33, ff, Employee, cols({{"OtrDni", 0}, {"DniObez_ch222", 22}, {"Obez_ch222", 800.0},
                                     {"Vuznagr", 800.0}}));
    employee(34, gg, Worker3, cols({{"OtrDni", 12}, {"BegDate", "2011-06-15"}, {"Vuznagr", 720.0}}));
    employee(35, hh, Staff, cols({{"OtrDni", 8}, {"EndDate", "2011-06-10"}, {"Vuznagr", 610.0}}));

    // Voluntary insurance, social expenses and supplements.
    employee(36, ii, Employee, cols({{"OtrDni", 22}, {"Vuznagr", 1400.0}, {"DobrPens_Percent", 3.0},
                                     {"DobrZdrav_Percent2", 1.5}, {"DobrZhivot_OtRabot", 25.0},
                                     {"SocRazhodi", 60.0}}));
    employee(37, jj, Worker2, cols({{"OtrDni", 22}, {"Vuznagr", 1050.0}}));
    db().exec(QStringLiteral("insert into dolmDKT (godina_mesec, EGN, IsSobst, \"1_Chasa\", \"1_PercDopl\", "
                             "\"1_Suma\", \"2_Chasa\", \"2_PercDopl\", \"2_Suma\", \"3_Chasa\", \"4_Chasa\", "
                             "\"5_Chasa\") values (?, ?, 2, 10, 50, 0, 4, 0, 35.5, -1, -1, -1)"),
              {MonthKey(s_june), jj.egn});

    // Thresholds: a wrong one corrected with a warning, a right one above the pay.
    const double threshold = MinOsigDohodByNKID(2011, 1, QStringLiteral("05"));
    employee(38, kk, Worker3, cols({{"OtrDni", 22}, {"Vuznagr", 900.0}, {"Osi_renKvaGr", 1},
                                    {"Osi_renIkonD", "05"}, {"MinOblDohod", 123.5}}));
    employee(39, ll, Worker3, cols({{"OtrDni", 22}, {"Vuznagr", 300.0}, {"Osi_renKvaGr", 1},
                                    {"Osi_renIkonD", "05"}, {"MinOblDohod", threshold}, {"Chasa", 7}}));

    // The equalisation refund, an entered taxable amount, a manual wage, a manual
    // wage without days (the dialog), a foreigner, a mistyped EGN, a missing
    // department.
    employee(40, mm, Employee, cols({{"OtrDni", 22}, {"Vuznagr", 1234.56}, {"ImaIzravn", 1}, {"Izravn", 20.0}}));
    employee(41, nn, Employee, cols({{"OtrDni", 22}, {"Vuznagr", 990.0}, {"IsCustOblDohod", 1},
                                     {"CustOblDohod", 500.0}}));
    employee(42, oo, Employee, cols({{"OtrDni", 22}, {"Vuznagr", 990.0}, {"CustOsnZap", 750.0}}));
    employee(43, w, Employee, cols({{"OtrDni", 0}, {"Vuznagr", 500.0}, {"CustOsnZap", 300.0}, {"VtoriDog", 1},
                                    {"Chasa", 4}}));
    employee(44, foreigner, Employee, cols({{"OtrDni", 22}, {"Vuznagr", 1800.0}, {"LN4_IsLN4", 1},
                                            {"LN4_DataRazdane", "1970-02-02"}}));
    employee(45, mistyped, Worker3, cols({{"OtrDni", 22}, {"Vuznagr", 650.0}, {"Otdel", 99}}));
    // A second contract over 4 hours (the warning).
    employee(46, kk, Worker3, cols({{"OtrDni", 22}, {"Chasa", 5}, {"Vuznagr", 500.0}, {"VtoriDog", 1}}));

    // ---- Owners ----
    // Self-insured with sick days (the base from the past six months) and the tax.
    row(s_june, 1, ownerA, Owner, cols({{"Vuznagr", 600.0}, {"CustOsnZap", 1}, {"BolnDni", 4}, {"Nov", 1}}));
    // Born before 1960, a pensioner, above the maximum insurable income.
    row(s_june, 2, ownerB, Owner, cols({{"Vuznagr", 2500.0}, {"CustOsnZap", 2}, {"Pod_Vid", 1}}));
    // Maternity from the 20th (the base from the past six months) and the birth help.
    row(s_june, 3, ownerC, Owner, cols({{"Vuznagr", 900.0}, {"CustOsnZap", 2}, {"Nov", 1}}));
    child(ownerC, cols({{"BirthDate", "2011-06-22"}, {"V_Otpuska_Ot", "2011-06-20"}, {"V_Otpuska_Do", "2012-01-31"},
                        {"DeteNomer", 1}}));

    // ---- Civil contracts ----
    const int performerA = addPerformer(egnBornOn(QDate(1979, 6, 6), 512), 0);
    const int performerB = addPerformer(egnBornOn(QDate(1949, 2, 2), 522), 1);
    addContract(1, performerA, QDate(2011, 5, 16), QDate(2011, 7, 15), s_june, 600.0, true, true, 54.0, 1);
    addContract(2, performerB, QDate(2011, 6, 1), QDate(2011, 6, 30), s_june, 400.0, false, true, 36.0);
}

TEST_F(GoldenMonth, TheStoredValuesOfAVariedMonthStayAsTheyWere)
{
    buildFirm();
    sink.clear();
    m_text << QStringLiteral("# A varied month of June 2011: every stored value after each step");

    computeOwners();
    takeStep(QStringLiteral("owners' rows computed"));

    op().RecalcMonths(0, s_june);
    takeStep(QStringLiteral("RecalcMonths"));

    TSobstTotals totals = build(2011, 6, SobstParts::PayrollRows | SobstParts::BenefitLines | SobstParts::CivilContracts,
                                SobstRows::Owners | SobstRows::Others);
    takeStep(QStringLiteral("CalcSobst"));
    m_text << QStringLiteral("totals gross=%1 socAfter=%2 socBefore=%3 zovAfter=%4 zovBefore=%5 dzpoAfter=%6 "
                             "dzpoBefore=%7")
                  .arg(realText(totals.gross), realText(totals.socAfter), realText(totals.socBefore),
                       realText(totals.zovAfter), realText(totals.zovBefore), realText(totals.dzpoAfter),
                       realText(totals.dzpoBefore));

    const QByteArray now = (m_text.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (qEnvironmentVariableIsSet("QD_UPDATE_GOLDEN")) {
        QFile out(s_goldenFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s_goldenFile.toStdString();
        ASSERT_EQ(out.write(now), now.size());
        GTEST_SKIP() << "the golden file was written: " << s_goldenFile.toStdString();
    }
    QFile in(s_goldenFile);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << s_goldenFile.toStdString();
    const QByteArray golden = in.readAll();
    if (golden != now) {
        const QStringList expected = QString::fromUtf8(golden).split(QLatin1Char('\n'));
        const QStringList actual = QString::fromUtf8(now).split(QLatin1Char('\n'));
        ADD_FAILURE() << "the stored values differ from " << s_goldenFile.toStdString() << "\n"
                      << firstDifferences(expected, actual, 5);
    }
}

} // namespace
