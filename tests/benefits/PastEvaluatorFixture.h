#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

#include "IMonthDataPrompts.h"
#include "MonthKey.h"
#include "OperatorFixture.h"
#include "TObezPastEvaluator.h"

// Month-data prompts that record their calls and do what the test says (enter rows,
// answer OK or cancel). Installed for their own lifetime.
class RecordingMonthDataPrompts : public IMonthDataPrompts
{
public:
    RecordingMonthDataPrompts() : m_scope(this) {}

    bool EditMonthData(QDate First, QDate Last) override
    {
        monthDataCalls.push_back({First, Last});
        return onMonthData ? onMonthData(First, Last) : false;
    }
    bool EditPastMonths(QDate Month, const QString &Egn) override
    {
        pastMonthsCalls.push_back({Month, Egn});
        return onPastMonths ? onPastMonths(Month, Egn) : false;
    }

    std::function<bool(QDate, QDate)> onMonthData;
    std::function<bool(QDate, QString)> onPastMonths;
    std::vector<std::pair<QDate, QDate>> monthDataCalls;
    std::vector<std::pair<QDate, QString>> pastMonthsCalls;

private:
    ScopedMonthDataPrompts m_scope;
};

// A payroll row's columns as the tests set them.
using RowColumns = std::vector<std::pair<QString, QVariant>>;

// The evaluator on a fresh firm folder with the real engine, and builders of the
// three sources: payroll rows, hand-entered past months and month data.
class PastEvaluatorFixture : public OperatorFixture
{
protected:
    void TearDown() override
    {
        m_evaluator.reset();
        OperatorFixture::TearDown();
    }

    static constexpr int EmployeeVid = 2;
    static constexpr int OwnerVid = 1;
    const QString egn = QStringLiteral("7501010010");

    // 20 working days: days 1 to 20.
    static constexpr quint32 TwentyDays = 0xFFFFFu;

    // A payroll row of the person; each column of RowColumns set as given.
    void addRow(const QDate &month, const RowColumns &columns, int vid = EmployeeVid, int nomer = 1,
                const QString &person = QString())
    {
        QString names = QStringLiteral("godina_mesec, nomer, IsSobst, ime, Vid, EGN");
        QString marks = QStringLiteral("?, ?, 0, ?, ?, ?");
        const QString who = person.isEmpty() ? egn : person;
        QVariantList binds{MonthKey(month), nomer, QStringLiteral("Иван Петров"), vid, who};
        for (const auto &[column, value] : columns) {
            names += QStringLiteral(", ") + column;
            marks += QStringLiteral(", ?");
            binds << value;
        }
        db().exec(QStringLiteral("insert into dolmVedom (%1) values (%2)").arg(names, marks), binds);
    }

    // An employee's row with the base for benefits (OblDohod) and the net (ChistaSuma).
    void addEmployeeMonth(const QDate &month, double base, double net, int otrDni, const RowColumns &more = {})
    {
        RowColumns columns{{QStringLiteral("OblDohod"), base}, {QStringLiteral("ChistaSuma"), net},
                           {QStringLiteral("OtrDni"), otrDni}};
        columns.insert(columns.end(), more.begin(), more.end());
        addRow(month, columns);
    }

    // A hand-entered past month of the person under the key 1 January 2005.
    void addHandEntered(const QDate &month, double brutno, double netno, int otrDni, int brDniNepl = 0,
                        int brDniBoln = 0, const QString &person = QString())
    {
        db().exec(QStringLiteral("insert into dolmBoln (BolnGodina_Mesec, Godina_Mesec, IsSobst, EGN, Godina, "
                                 "Mesec, OtrDni, BrDniNepl, Brutno, Netno, BrDniBoln) "
                                 "values (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("2005-01-01 00:00:00"), month.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                   person.isEmpty() ? egn : person, benefitMonth.year(), benefitMonth.month(), otrDni,
                   brDniNepl, brutno, netno, brDniBoln});
    }

    // Month data of the months from first to last: 20 working days and the minimum wage.
    void addMonthData(const QDate &first, const QDate &last, double mrz = 240, quint32 bits = TwentyDays)
    {
        for (QDate m = first; m <= last; m = m.addMonths(1))
            addMonth(m.year(), m.month(), bits, mrz);
    }

    TObezPastEvaluator &evaluator()
    {
        if (!m_evaluator) {
            m_evaluator = std::make_unique<TObezPastEvaluator>(db(), op());
            m_evaluator->SetMesec(benefitMonth);
            m_evaluator->SetEGN(egn);
            m_evaluator->SetProcent(80);
        }
        return *m_evaluator;
    }

    QString logPath() const { return folder() + QStringLiteral("boln.log"); }
    QByteArray logBytes() const
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList logLines() const
    {
        QString text = QString::fromUtf8(logBytes());
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text.split(QLatin1Char('\n'));
    }
    // The lines of the log from the first one equal to the text on.
    QStringList logFrom(const QString &first) const
    {
        const QStringList lines = logLines();
        const qsizetype at = lines.indexOf(first);
        return at < 0 ? QStringList() : lines.mid(at);
    }
    // The lines of the month's block (after its heading, up to the next rule).
    QStringList monthBlock(const QDate &month) const
    {
        const QStringList lines = logLines();
        const QString heading = QStringLiteral("%1.%2").arg(month.month()).arg(month.year());
        const qsizetype at = lines.indexOf(heading);
        if (at < 0)
            return {QStringLiteral("<no block for %1>").arg(heading)};
        QStringList block;
        for (qsizetype i = at + 2; i < lines.size() && !lines[i].startsWith(QLatin1Char('-')); ++i)
            block << lines[i];
        return block;
    }

    QDate benefitMonth = QDate(2008, 7, 1);
    QDate firstPast = QDate(2008, 1, 1);
    QDate lastPast = QDate(2008, 6, 1);

private:
    std::unique_ptr<TObezPastEvaluator> m_evaluator;
};
