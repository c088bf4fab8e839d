#pragma once

#include <memory>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "BenefitsFixture.h"
#include "FiguresEngine.h"
#include "TObez.h"

// The computed benefit kinds on a fresh firm folder: the seeded kinds (1 sick
// leave, 2 maternity, 6 labour accident, 7 occupational disease), a kind of the
// sick-leave group, a past-evaluated kind and an art. 54 kind, the engine with the
// statutory figures, and builders of payroll rows, children and records that are
// loaded and recomputed through the record.
class KindsFixture : public BenefitsFixture
{
protected:
    static constexpr int Boln = 1;
    static constexpr int Mai4 = 2;
    static constexpr int TrZlo = 6;
    static constexpr int ProfBol = 7;

    void SetUp() override
    {
        BenefitsFixture::SetUp();
        bolnLike = addKind(QStringLiteral("От групата на болничните"), 10);
        pastEvaluated = addKind(QStringLiteral("От миналите месеци"), 4);
        ch54 = addKind(QStringLiteral("По чл.54"), 11);
    }

    // A payroll row of the person (an employee's, Vid 0) with its columns; returns
    // its ID.
    int addPayroll(const QDate &month, const QString &egn, const QVariantMap &columns = {})
    {
        db().exec(QStringLiteral("insert into dolmVedom (godina_mesec, nomer, IsSobst, ime, Vid, EGN) "
                                 "values (?, (select count(*) + 1 from dolmVedom where godina_mesec=?), "
                                 "0, ?, 0, ?)"),
                  {MonthKey(month), MonthKey(month), QStringLiteral("Лице ") + egn, egn});
        const int id = lastId();
        for (auto it = columns.begin(); it != columns.end(); ++it)
            db().exec(QStringLiteral("update dolmVedom set %1=? where ID=?").arg(it.key()), {it.value(), id});
        return id;
    }

    // The person's payroll rows and the month data of the months from Count months
    // before the month up to the month before it: each row with the base for
    // benefits and the net given and 20 days worked.
    void addPastMonths(const QDate &month, int count, double base, double net)
    {
        for (int i = count; i >= 1; --i) {
            const QDate past = month.addMonths(-i);
            addPayroll(past, person, {{QStringLiteral("OblDohod"), base}, {QStringLiteral("ChistaSuma"), net},
                                      {QStringLiteral("OtrDni"), 20}});
            addMonthData(past);
        }
    }
    // A dolmExt row of the month (Monday to Friday, minimum wage 240), unless there is one.
    void addMonthData(const QDate &month)
    {
        db().exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                 "select ?, ?, 0, 240, 1, ? where not exists "
                                 "(select 1 from dolmExt where Godina_Mesec=?)"),
                  {MonthKey(month), month.daysInMonth(), static_cast<qint64>(DefaultWorkDayBits(month)),
                   MonthKey(month)});
    }
    // The person's payroll row of the month whose employer's daily amount is 25 (500
    // over 20 days).
    int addOwnRow(const QDate &month)
    {
        return addPayroll(month, person, {{QStringLiteral("OsnZap"), 500.0}, {QStringLiteral("OtrDni"), 20}});
    }

    // A child of the person whose leave ends on the date; returns its ID.
    int addChild(const QString &egn, const QDate &leaveEnd)
    {
        db().exec(QStringLiteral("insert into dolmDeca (Sluj_EGN, BirthDate, V_Otpuska_Do) values (?, ?, ?)"),
                  {egn, QStringLiteral("2011-01-15"),
                   leaveEnd.isValid() ? QVariant(leaveEnd.toString(Qt::ISODate)) : QVariant()});
        return lastId();
    }

    // A stored record of the kind with its days, employer sum and argument texts.
    int addRecord(const QDate &month, int vid, int brDni, int brDniRL, const QStringList &args,
                  bool useLastMonth = false, double sumaRL = 0, const QString &egn = QString())
    {
        Stored s;
        s.brDni = brDni;
        s.brDniRL = brDniRL;
        s.args = args;
        s.useLastMonth = useLastMonth;
        s.sumaRL = sumaRL;
        return addObez(month, egn.isEmpty() ? person : egn, vid, s);
    }

    // The stored record loaded with the engine; the person needs a payroll row in the
    // month.
    std::unique_ptr<TObez> load(int id, const QDate &month)
    {
        auto obez = std::make_unique<TObez>(db(), figures);
        obez->Load(0, person, id, month);
        return obez;
    }

    // Loads the stored record and recomputes it.
    std::unique_ptr<TObez> recomputed(int id, const QDate &month, bool forceRecalc = false)
    {
        auto obez = load(id, month);
        obez->SetForceRecalc(forceRecalc);
        obez->Recalc();
        return obez;
    }

    const QString person = QStringLiteral("7501011234");
    const QString otherPerson = QStringLiteral("8002024567");
    FiguresEngine figures;
    int bolnLike = 0;
    int pastEvaluated = 0;
    int ch54 = 0;
};
