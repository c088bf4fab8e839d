#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "DataModFixture.h"
#include "DataSet.h"
#include "DayBits.h"
#include "IVedomSheetHost.h"
#include "MonthKey.h"
#include "PayrollRowBuilder.h"
#include "ProgramFolder.h"
#include "QdMessages.h"
#include "TDolmOperator.h"
#include "TVedomSheet.h"

// The lock warning the main window shows.
inline const QString s_lockWarning = QStringLiteral(
    "Този месец е заключен и промените са забранени!\n\r\n\rАко желаете да правите промени натиснете "
    "бутона със заключения катинар.");

// The window as the sheet sees it: the data module's folder and engine, the shown
// month, the lock (warning as the window does) and a record of the cursor moves and
// benefit refreshes.
class FakeSheetHost final : public IVedomSheetHost
{
public:
    FolderDb Db() const override { return data->Db(); }
    TDolmOperator &Engine() override { return DolmOperatorOf(data->Operator()); }
    int Year() const override { return year; }
    int Month() const override { return month; }
    int BrDni() const override { return brDni; }
    bool CarryOverRunning() const override { return carryOver; }
    bool IsEditLocked() override
    {
        if (!locked || carryOver)
            return false;
        ShowWarning(s_lockWarning);
        return true;
    }
    void FocusField(const QString &fieldName) override { focused << fieldName; }
    void BenefitsChanged() override { ++benefitsChanged; }

    TDataMod *data = nullptr;
    int year = 2011;
    int month = 3;
    int brDni = 23;
    bool carryOver = false;
    bool locked = false;
    QStringList focused;
    int benefitsChanged = 0;
};

// Column values by name.
inline QVariantMap vals(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    QVariantMap map;
    for (const auto &[name, value] : values)
        map.insert(QString::fromLatin1(name), value);
    return map;
}

// A data module on a fresh firm folder with the real engine, March 2011 with 23
// working days, and the sheet over its dataset with a fake window.
class VedomSheetFixture : public DataModFixture
{
protected:
    static constexpr const char *s_egn = "7501011232"; // a valid EGN
    const QDate march{2011, 3, 1};

    void SetUp() override
    {
        DataModFixture::SetUp();
        if (HasFatalFailure())
            return;
        const QString firm = path(QStringLiteral("Firm"));
        ASSERT_TRUE(QDir().mkpath(firm));
        ASSERT_TRUE(dataMod->OpenDataFolder(firm));
        dataMod->SetOperator(std::make_unique<TDolmOperator>(dataMod->Db()));
        addWeekdayMonth(2011, 3);
        m_ownRows = scalar(QStringLiteral("select count(*) from dolmVedom")).toInt();
        sink.clear();
        host.data = dataMod.get();
        sheet = std::make_unique<TVedomSheet>(rows, host, dataMod->tblCat, dataMod->tblOtdeli);
    }

    void TearDown() override
    {
        sheet.reset();
        rows.close();
        DataModFixture::TearDown();
    }

    FolderDb db() const { return dataMod->Db(); }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return db().scalar(sql, binds); }

    // Month data with Monday to Friday as working days.
    void addWeekdayMonth(int year, int month)
    {
        const QDate first(year, month, 1);
        db().exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                 "values (?, ?, 0, 240, 2, ?)"),
                  {MonthKey(first), first.daysInMonth(), qint64(DefaultWorkDayBits(first))});
    }

    // A stored payroll row (an employee of category 2 unless the columns say otherwise);
    // returns its ID.
    int storeRow(const QDate &month, int nomer, const QVariantMap &columns = {})
    {
        return PayrollRowBuilder(month, nomer)
            .ime(QStringLiteral("Мария Иванова Петрова"))
            .egn(QString::fromLatin1(s_egn))
            .set(columns)
            .store(db());
    }

    // The columns of a valid employee of March 2011 typed into the sheet.
    static QVariantMap validEmployee()
    {
        return vals({{"EGN", QString::fromLatin1(s_egn)},
                     {"ime", QStringLiteral("Иван Петров Иванов")},
                     {"OtrDni", 23},
                     {"Chasa", 8},
                     {"Vuznagr", 1000}});
    }

    // A new row appended to the sheet and the columns typed into it.
    void typeNewRow(const QVariantMap &columns)
    {
        rows.append();
        typeInto(columns);
    }
    void typeInto(const QVariantMap &columns)
    {
        for (auto it = columns.begin(); it != columns.end(); ++it)
            rows.fieldByName(it.key()).setValue(it.value());
    }

    // The payroll rows stored by the test (the folder's own version row left out).
    int vedomRows() const { return scalar(QStringLiteral("select count(*) from dolmVedom")).toInt() - m_ownRows; }
    QVariant stored(int id, const QString &column) const
    {
        return scalar(QStringLiteral("select %1 from dolmVedom where ID=?").arg(column), {id});
    }

    // The entries of "error.log" in the program folder, each "(ClassName) message"
    // without its date and time (a message may span lines).
    QStringList errorLogEntries() const
    {
        QFile file(ProgramDataFolder() + QStringLiteral("error.log"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString log = QString::fromUtf8(file.readAll());
        static const QRegularExpression stamp(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d: "),
                                              QRegularExpression::MultilineOption);
        QStringList entries;
        QRegularExpressionMatchIterator it = stamp.globalMatch(log);
        QList<QRegularExpressionMatch> starts;
        while (it.hasNext())
            starts << it.next();
        for (qsizetype i = 0; i < starts.size(); ++i) {
            const qsizetype from = starts[i].capturedEnd();
            const qsizetype to = i + 1 < starts.size() ? starts[i + 1].capturedStart() : log.size();
            QString entry = log.mid(from, to - from);
            while (entry.endsWith(QLatin1Char('\n')) || entry.endsWith(QLatin1Char('\r')))
                entry.chop(1);
            entries << entry;
        }
        return entries;
    }

    FakeSheetHost host;
    DataSet rows;
    std::unique_ptr<TVedomSheet> sheet;

private:
    int m_ownRows = 0;
};
