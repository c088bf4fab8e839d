#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

#include "FirmFolderFixture.h"
#include "HrDocuments.h"
#include "InsertRecord.h"
#include "PayrollRowBuilder.h"

// HR documents on a fresh firm folder: notifications, payroll rows, file cards and
// stored document rows from small builders, and a firm as the documents name it.
class HrDocsFixture : public FirmFolderFixture
{
protected:
    static TDocFirm firm()
    {
        TDocFirm firm;
        firm.Name = QStringLiteral(" Фирма ООД ");
        firm.Town = QStringLiteral(" Русе ");
        firm.Info.Adres = QStringLiteral("ул. Дунав 1");
        firm.Info.Bulstat = QStringLiteral("121212121");
        firm.Info.MOL = QStringLiteral("Мария Петрова");
        firm.Info.MOL_Dluj = QStringLiteral("управител");
        firm.Info.MOL_EGN = QStringLiteral("6505051234");
        firm.Info.FRCPodrazdel = QStringLiteral("Пловдив");
        return firm;
    }

    // A stored notification; the columns given replace the defaults. Its ID.
    int addNotification(const QVariantMap &columns = {})
    {
        QVariantMap values{{QStringLiteral("KodKor"), 0},
                           {QStringLiteral("TipDoc"), 1},
                           {QStringLiteral("IsLn4"), 0},
                           {QStringLiteral("EGN"), QStringLiteral("7501011234")},
                           {QStringLiteral("FirstName"), QStringLiteral("Иван")},
                           {QStringLiteral("SurName"), QStringLiteral("Петров")},
                           {QStringLiteral("Family"), QStringLiteral("Иванов")},
                           {QStringLiteral("DogOsnov"), 1},
                           {QStringLiteral("DogNomer"), QStringLiteral("12")},
                           {QStringLiteral("DogDate"), QStringLiteral("2009-02-03")},
                           {QStringLiteral("DogVuznagr"), 850.0},
                           {QStringLiteral("ID_NKPD"), QStringLiteral("24110001")},
                           {QStringLiteral("ImeDluj"), QStringLiteral("Счетоводител")},
                           {QStringLiteral("ID_NKID"), QStringLiteral("6920")}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            values.insert(it.key(), it.value());
        InsertRecord(db(), QStringLiteral("dolmUv62"), values);
        return db().scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
    }

    void addPayrollRow(const QDate &month, const QString &ime, const QString &egn,
                       const QString &dlujnost = QStringLiteral("Счетоводител"), int vid = 2)
    {
        PayrollRowBuilder(month, 1 + db().scalar(QStringLiteral("select count(*) from dolmVedom")).toInt())
            .ime(ime)
            .egn(egn)
            .vid(vid)
            .set(QStringLiteral("dlujnost"), dlujnost)
            .store(db());
    }

    void addCard(const QString &egn, const QVariantMap &columns)
    {
        QVariantMap values = columns;
        values.insert(QStringLiteral("EGN"), egn);
        InsertRecord(db(), QStringLiteral("dolmDosie"), values);
    }

    void addDocRow(const QString &egn, const QString &title, const QString &type, int nomer,
                   const QDate &date = QDate(2010, 1, 1), const QString &slujIme = QString())
    {
        InsertRecord(db(), QStringLiteral("dolmDocs3"),
                     {{QStringLiteral("EGN"), egn},
                      {QStringLiteral("Title"), title},
                      {QStringLiteral("SlujIme"), slujIme},
                      {QStringLiteral("DocType"), type},
                      {QStringLiteral("DocNomer"), nomer},
                      {QStringLiteral("DocDate"), date.toString(Qt::ISODate)}});
    }
};
