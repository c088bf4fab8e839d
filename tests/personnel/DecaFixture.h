#pragma once

#include <QDate>
#include <QVariant>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "IMainFormView.h"
#include "MonthKey.h"
#include "VedomSheetFixture.h"

// The main window as the personnel code sees it: the fixture's sheet, its shown month
// and its lock (the warning shown as the window shows it).
class SheetMainFormView final : public IMainFormView
{
public:
    SheetMainFormView(FakeSheetHost &Host, DataSet &Rows) : m_host(Host), m_rows(Rows) {}
    int Year() const override { return m_host.year; }
    int Month() const override { return m_host.month; }
    QDate MonthDate() const override { return QDate(m_host.year, m_host.month, 1); }
    void SetYear(int Year) override { m_host.year = Year; }
    void SetMonth(int Month) override { m_host.month = Month; }
    bool IsEditLocked() override { return m_host.IsEditLocked(); }
    DataSet &VedomDataset() override { return m_rows; }

private:
    FakeSheetHost &m_host;
    DataSet &m_rows;
};

// The sheet of March 2011 with one employee (number 1, a whole month worked) as the
// current row, installed as the main window; the window's table of the current
// person's children (dolmDeca rows of the row's EGN that are no family members).
class DecaFixture : public VedomSheetFixture
{
protected:
    void SetUp() override
    {
        VedomSheetFixture::SetUp();
        if (HasFatalFailure())
            return;
        employee = storeRow(march, 1,
                            vals({{"ime", QStringLiteral("Мария Иванова Петрова")}, {"OtrDni", 23}, {"BrDniStaz", 23},
                                  {"Chasa", 8}, {"Vuznagr", 1000}}));
        sheet->OpenMonth(2011, 3);
        ASSERT_EQ(rows.recordCount(), 1);
        SetMainForm(&view);
        deca.setDatabase(db());
        deca.setLiveQuery(QStringLiteral("dolmDeca"), QStringLiteral("Sluj_EGN = ? and (Rez4 = 0 or Rez4 is null)"),
                          {QString::fromLatin1(s_egn)}, QStringLiteral("ID"));
        deca.open();
        sink.clear();
    }

    void TearDown() override
    {
        SetMainForm(nullptr);
        deca.close();
        VedomSheetFixture::TearDown();
    }

    // A stored child of the employee; returns its ID.
    int storeChild(const QDate &leaveStart, const QDate &leaveEnd, int nomer = 1)
    {
        db().exec(QStringLiteral("insert into dolmDeca (Sluj_EGN, BirthDate, V_Otpuska_Ot, V_Otpuska_Do, Malko_Dete, "
                                 "DeteNomer, Mai4_End, Rez4) values (?, '1899-12-30', ?, ?, 1, ?, '1899-12-30', 0)"),
                  {QString::fromLatin1(s_egn), MonthKey(leaveStart), MonthKey(leaveEnd), nomer});
        const int id = scalar(QStringLiteral("select last_insert_rowid()")).toInt();
        deca.refresh();
        return id;
    }

    // A stored family member of the employee in the month; returns its ID.
    int storeMember(const QDate &month, const QVariant &egn)
    {
        db().exec(QStringLiteral("insert into dolmDeca (Sluj_EGN, BirthDate, Rez3, Rez4, Godina_mesec) "
                                 "values (?, '1899-12-30', ?, 1, ?)"),
                  {QString::fromLatin1(s_egn), egn, MonthKey(month)});
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    // A stored pregnancy-and-birth benefit of the employee in the month tied to the
    // child, bound to the payroll row (0: the employee's row of March); returns its ID.
    int storeBirthBenefit(const QDate &month, int childId, int vedomId = 0)
    {
        const int vid = scalar(QStringLiteral("select min(ID) from dolmObezVid where InternalVid = 2")).toInt();
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, NotAutoGen, UseLastMonth, BrDni, "
                                 "Suma, SumaRL, Arg1, Arg6, VedomID) values (?, ?, ?, 1, 0, 0, 0, 0, ?, ?, ?)"),
                  {MonthKey(month), QString::fromLatin1(s_egn), vid, month.toString(QStringLiteral("dd.MM.yyyy")),
                   QString::number(childId), vedomId == 0 ? employee : vedomId});
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    int count(const QString &sql, const QVariantList &binds = {}) const { return scalar(sql, binds).toInt(); }
    int children() const
    {
        return count(QStringLiteral("select count(*) from dolmDeca where Rez4 = 0 or Rez4 is null"));
    }
    int storedMembers() const { return count(QStringLiteral("select count(*) from dolmDeca where Rez4 = 1")); }
    int storedBroiNeosig() const { return stored(employee, QStringLiteral("BroiNeosig")).toInt(); }

    int employee = 0;
    SheetMainFormView view{host, rows};
    DataSet deca;
};
