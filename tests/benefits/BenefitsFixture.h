#pragma once

#include <ostream>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

#include "FirmFolderFixture.h"
#include "MonthKey.h"
#include "RecordingMessageSink.h"
#include "StandInEngine.h"

// Values print as their type and text in failures.
inline void PrintTo(const QVariant &value, std::ostream *os)
{
    *os << (value.isValid() ? value.typeName() : "invalid") << "(" << value.toString().toStdString()
        << (value.isValid() && value.isNull() ? " null" : "") << ")";
}

// The flags of a kind row.
struct KindFlags
{
    bool socOs = false;
    bool zov = false;
    bool dzpo = false;
    bool sDod = false;
    QVariant udrujka; // null unless given
    QVariant li4Udrujka;
};

// The values of a stored benefit row.
struct Stored
{
    int brDni = 0;
    double suma = 0;
    double sumaRL = 0;
    int brDniRL = 0;
    QVariant vedomId; // null unless given
    QStringList args; // arg1.. as stored
    bool useLastMonth = false;
};

// A fresh firm folder with its seeded benefit kinds (IDs 1 to 7: 1 sick leave, 2
// maternity, 3 to 5 non-standard benefits, 6 labour accident, 7 occupational
// disease), a stand-in engine and the recording message sink, with builders of
// kinds, payroll rows and stored benefit records.
class BenefitsFixture : public FirmFolderFixture
{
protected:
    static constexpr int SeededKinds = 7;

    int lastId() const { return db().scalar(QStringLiteral("select last_insert_rowid()")).toInt(); }

    // A dolmObezVid row; returns its ID.
    int addKind(const QString &ime, int internalVid, const KindFlags &flags = KindFlags(),
                const QString &tegPar = QString())
    {
        db().exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid, "
                                 "OblSocOs, OblZOV, OblDZPO, Obl_S_DOD, Udrujka, Li4Udrujka, TegPar, "
                                 "TegParIme) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {ime, ime + QStringLiteral(" сума"), ime + QStringLiteral(" дни"), internalVid,
                   int(flags.socOs), int(flags.zov), int(flags.dzpo), int(flags.sDod), flags.udrujka,
                   flags.li4Udrujka, tegPar.isNull() ? QVariant() : QVariant(tegPar),
                   tegPar.isNull() ? QVariant() : QVariant(ime)});
        return lastId();
    }
    int addDeduction(const QString &ime, bool personal = false)
    {
        KindFlags flags;
        flags.sDod = true;
        flags.udrujka = 1;
        flags.li4Udrujka = int(personal);
        return addKind(ime, 5, flags);
    }

    // A payroll row of the person in the month; returns its ID.
    int addVedom(const QDate &month, int nomer, const QString &egn)
    {
        db().exec(QStringLiteral("insert into dolmVedom (godina_mesec, nomer, IsSobst, ime, Vid, EGN) "
                                 "values (?, ?, 0, ?, 1, ?)"),
                  {MonthKey(month), nomer, QStringLiteral("Лице ") + egn, egn});
        return lastId();
    }

    // A dolmObez row; returns its ID.
    int addObez(const QDate &month, const QString &egn, int vid, const Stored &s = Stored())
    {
        QVariantList binds{MonthKey(month), egn, vid, s.brDni, s.suma, s.sumaRL, s.brDniRL,
                           s.vedomId, int(s.useLastMonth)};
        QString columns;
        QString marks;
        for (int i = 0; i < s.args.size(); ++i) {
            columns += QStringLiteral(", arg%1").arg(i + 1);
            marks += QStringLiteral(", ?");
            binds << s.args[i];
        }
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, SumaRL, "
                                 "BrDniRL, VedomID, UseLastMonth%1) values (?, ?, ?, ?, ?, ?, ?, ?, ?%2)")
                      .arg(columns, marks),
                  binds);
        return lastId();
    }

    int obezCount() const { return rowCount(QStringLiteral("dolmObez")); }
    bool obezExists(int id) const
    {
        return db().scalar(QStringLiteral("select count(*) from dolmObez where ID=?"), {id}).toInt() == 1;
    }
    QVariant obezValue(int id, const QString &column) const
    {
        return db().scalar(QStringLiteral("select %1 from dolmObez where ID=?").arg(column), {id});
    }

    static QDate month(int year, int month) { return QDate(year, month, 1); }

    StandInEngine engine;
    RecordingMessageSink sink;
};
