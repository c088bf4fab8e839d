#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "DocCheck.h"
#include "DocFormServices.h"
#include "DocValueList.h"
#include "FirmFolderFixture.h"
#include "HrDocuments.h"
#include "InsertRecord.h"
#include "PayrollRowBuilder.h"
#include "QStringPrinter.h"
#include "Uv62Rows.h"

// HR documents on a fresh firm folder: notifications, payroll rows, file cards and
// stored document rows from small builders, and a firm as the documents name it.
// What the document editor was asked to show.
struct TShownDocument {
    QString templateName;
    bool regenerate = false;
    int docIdIn = 0;
    TDolmDocAddInfo info;
    TDocValueList values;
};

// Expects a refused check with that message and focus, or none for a null message.
inline void ExpectRefusal(const std::optional<TDocCheck> &refused, const char16_t *message, const char *focus)
{
    if (!message) {
        EXPECT_FALSE(refused.has_value()) << refused->Message.toStdString();
        return;
    }
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->Message, QString::fromUtf16(message));
    EXPECT_EQ(refused->Focus, QString::fromUtf8(focus));
}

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

    // A stored notification with the contract number 12; the columns given replace the defaults. Its ID.
    int addNotification(const QVariantMap &columns = {})
    {
        QVariantMap values = columns;
        if (!values.contains(QStringLiteral("DogNomer")))
            values.insert(QStringLiteral("DogNomer"), QStringLiteral("12"));
        return InsertUv62(db(), values);
    }

    // Services whose editor records what it was asked to show and gives a new
    // document the ID 41 + the number of documents shown.
    TDocFormServices recordingServices()
    {
        TDocFormServices services;
        services.Firm = [] { return firm(); };
        services.ShowDocument = [this](const TDocValueList &values, const QString &templateName, bool regenerate,
                                       const TDolmDocAddInfo &info, int &docId, QWidget *) {
            shown.push_back({templateName, regenerate, docId, info, values});
            if (docId == 0)
                docId = 41 + int(shown.size());
            return true;
        };
        return services;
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

    std::vector<TShownDocument> shown;
};
