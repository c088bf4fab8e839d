/*
 * Runs TPlatejni against a real database but replaces the obligations calculation with lines given
 * by the test. A test fills the banks, recipients, departments and owners, then registers sums per
 * unit; the object from platejni() calls back into the fixture, which logs the unit and rewrites
 * the month's rows in dolmSobst. The resulting orders are read back from dolmPlatejni. The
 * callback holds a pointer to the fixture and looks the sums up when it runs, so they may change
 * after platejni(), but the object must not build once the fixture is gone.
 */
#pragma once

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "MonthKey.h"
#include "OperatorFixture.h"
#include "PayrollRowBuilder.h"
#include "TFirmaInfo.h"
#include "TPlatejni.h"

// A firm folder with banks, recipients, departments and owners of its own, and an
// obligations build that writes the lines a test gives per unit: "firm", "dept:<ID>"
// or "owner:<EGN>".
class PlatejniFixture : public OperatorFixture
{
protected:
    void SetUp() override
    {
        OperatorFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this check the
        // lines below would use a folder that was not set up.
        if (HasFatalFailure())
            return;
        db().exec(QStringLiteral("delete from dolmParagraphs"));
        db().exec(QStringLiteral("delete from dolmBanki"));
        db().exec(QStringLiteral("delete from dolmOtdeli"));
        TFirmaInfo firma;
        // The record is read before two fields are changed, so the save keeps the other values of
        // the firm.
        op().GetFirmaInfo(firma);
        firma.Bulstat = QStringLiteral("121212123");
        firma.FRCPodrazdel = QStringLiteral("Пловдив");
        op().SaveFirmaInfo(firma);
    }

    int addBank(bool nareditel, const QString &ime, const QString &klon, const QString &bic,
                const QString &iban = QString(), const QString &adres = QStringLiteral("ул. Първа 1"))
    {
        db().exec(QStringLiteral("insert into dolmBanki (Nareditel, Ime, Klon, BankovKod, Smetka, Adres, IBAN, BIC) "
                                 "values (?, ?, ?, 'x', '', ?, ?, ?)"),
                  {int(nareditel), ime, klon, adres, iban, bic});
        // The highest ID is taken for the row just inserted, which relies on new rows getting
        // rising IDs.
        return db().scalar(QStringLiteral("select max(ID) from dolmBanki")).toInt();
    }

    // A recipient of the code; Percent 0 (no rate) unless given.
    void addRecipient(const QString &code, int bankId, const QString &iban, const QString &desc = QStringLiteral("Получател"),
                      int percent = 0, int sluz = 0, const QString &bin = QStringLiteral("BIN1"))
    {
        db().exec(QStringLiteral("insert into dolmParagraphs (Paragraph, Desc, Percent, Sluz, Old, Cat1, Cat2, Cat3, "
                                 "BankaID, BIN, IBAN, Poluch) values (?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, 'НАП')"),
                  {code, desc, percent, sluz, bankId, bin, iban});
    }

    void addDepartment(int id, const QString &name)
    {
        db().exec(QStringLiteral("insert into dolmOtdeli (ID, Ime) values (?, ?)"), {id, name});
    }

    void addOwner(const QDate &month, int nomer, const QString &egn, const QString &ime, bool nov, bool ln4 = false)
    {
        PayrollRowBuilder(month, nomer)
            .vid(1)
            .ownersSheet(true)
            .egn(egn)
            .ime(ime)
            .set(QStringLiteral("Nov"), int(nov))
            .set(QStringLiteral("LN4_IsLN4"), int(ln4))
            .store(db());
    }

    // The obligations lines a unit's build writes.
    void lines(const QString &unit, const QList<std::pair<QString, double>> &sums) { m_lines[unit] = sums; }

    // The orders of the month over the test's builds.
    std::unique_ptr<TPlatejni> platejni(int year, int month)
    {
        auto p = std::make_unique<TPlatejni>(db(), op(), year, month);
        p->SetSobstBuilder([this](int y, int m, const TSobstScope &scope) {
            QString unit = QStringLiteral("firm");
            // An EGN wins over a department, so a scope with both counts as the owner. Department
            // 3 gives "dept:3"; no EGN and department 0 leave "firm".
            if (!scope.egn.isEmpty())
                unit = QStringLiteral("owner:") + scope.egn;
            else if (scope.department > 0)
                unit = QStringLiteral("dept:") + QString::number(scope.department);
            builds << unit;
            // Each build replaces the whole month, so the table holds the lines of the last unit
            // only and Nomer starts again from 1. A unit without registered lines leaves the month
            // empty.
            db().exec(QStringLiteral("delete from dolmSobst where Godina_Mesec = ?"), {MonthKey(y, m)});
            int nomer = 0;
            for (const auto &[paragraph, suma] : m_lines.value(unit))
                db().exec(QStringLiteral("insert into dolmSobst (Godina_Mesec, Nomer, Paragraph, Suma) values (?, ?, ?, ?)"),
                          {MonthKey(y, m), ++nomer, paragraph, suma});
        });
        return p;
    }

    // The orders of a month in ID order, the chosen columns of each.
    QList<QVariantMap> orders(const QDate &month, const QStringList &columns = {})
    {
        QSqlQuery q = db().exec(QStringLiteral("select * from dolmPlatejni where Godina_Mesec = ? order by ID"),
                                {MonthKey(month)});
        QList<QVariantMap> rows;
        while (q.next()) {
            QVariantMap row;
            const QSqlRecord record = q.record();
            for (int i = 0; i < record.count(); ++i)
                if (columns.isEmpty() || columns.contains(record.fieldName(i)))
                    row.insert(record.fieldName(i), q.value(i));
            rows << row;
        }
        return rows;
    }

    // Every row of dolmPlatejni, as text, for a comparison of the whole table.
    QStringList wholeTable()
    {
        QSqlQuery q = db().exec(QStringLiteral("select * from dolmPlatejni order by ID"));
        QStringList rows;
        while (q.next()) {
            QStringList values;
            // A null and an empty text give the same empty piece here, so a comparison cannot tell
            // one from the other.
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    // One entry per build in the order of the calls; a unit built twice is listed twice.
    QStringList builds;
    const QString ibanNap = QStringLiteral("BG80BNBG96611020345678");
    const QString ibanFirm = QStringLiteral("BG44UNCR70001512345678");

private:
    QHash<QString, QList<std::pair<QString, double>>> m_lines;
};
