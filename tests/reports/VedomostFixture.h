#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "DataModFixture.h"
#include "FakePrinterCatalogue.h"
#include "FixedTexts.h"
#include "MonthKey.h"
#include "PayrollRowBuilder.h"
#include "PrintSobstVedomost.h"
#include "PrintVedomost.h"
#include "RecordingPreviewWindow.h"
#include "RecordingWaitingForm.h"
#include "TDolmOperator.h"
#include "TMvkPrintPrw.h"

// A data module on a fresh firm folder with the real engine and the real preview,
// whose window records what it was shown. Rows, departments, benefit kinds and
// records come from small builders.
class VedomostFixture : public DataModFixture
{
protected:
    void SetUp() override
    {
        DataModFixture::SetUp();
        if (HasFatalFailure())
            return;
        const QString firm = path(QStringLiteral("Firm"));
        ASSERT_TRUE(QDir().mkpath(firm));
        ASSERT_TRUE(dataMod->OpenDataFolder(firm));
        dataMod->SetOperator(std::make_unique<TDolmOperator>(dataMod->Db()));
        dataMod->SetPreviewFactory([] { return std::make_unique<TMvkPrintPrw>(); });
        Prw1().SetIniFileName(path(QStringLiteral("work/dolm.ini")));
        sink.clear();
    }

    void TearDown() override
    {
        SetPrintSobstVedomost(nullptr);
        DataModFixture::TearDown();
    }

    FolderDb db() const { return dataMod->Db(); }

    // The data module's preview as the report engine.
    TMvkPrintPrw &Prw1() { return PrintEngineOf(dataMod->prw1()); }

    // The payroll sheet printed with the data module's folder, engine, firm and preview.
    void printSheet(int Godina, int Mesec, int Variant, bool SumRows, bool ShowNulls, bool VedSobst,
                    const QStringList &Options)
    {
        PrintVedomost({db(), DolmOperatorOf(dataMod->Operator()), dataMod->prw1(),
                       {dataMod->FirmName(), dataMod->FirmTown()}, dataMod->NullFloatField()},
                      Godina, Mesec, Variant, SumRows, ShowNulls, VedSobst, Options);
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const
    {
        return db().scalar(sql, binds);
    }

    static QVariantMap vals(std::initializer_list<std::pair<const char *, QVariant>> values)
    {
        QVariantMap map;
        for (const auto &[name, value] : values)
            map.insert(QString::fromLatin1(name), value);
        return map;
    }

    // A stored payroll row; returns its ID.
    int addRow(const QDate &month, int nomer, const QString &ime, const QString &egn, int vid,
               const QVariantMap &columns = {})
    {
        return PayrollRowBuilder(month, nomer).ime(ime).egn(egn).vid(vid).set(columns).store(db());
    }

    int addOtdel(const QString &ime)
    {
        db().exec(QStringLiteral("insert into dolmOtdeli (Ime) values (?)"), {ime});
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    int addDeductionKind(const QString &name, bool oblSDod)
    {
        db().exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid, Udrujka, "
                                 "Obl_S_DOD) values (?, ?, ?, 5, 1, ?)"),
                  {name, name, name, int(oblSDod)});
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    void addRecord(const QDate &month, const QString &egn, int kind, int days, int daysRL, double suma,
                   double sumaRL, const QVariant &vedomId)
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, BrDniRL, Suma, "
                                 "SumaRL, VedomID) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {MonthKey(month), egn, kind, days, daysRL, suma, sumaRL, vedomId});
    }

    // The one showing of the preview as one text: the header lines, a marker line, then
    // the report file with its footer line (which carries the program version) replaced.
    QByteArray shownText() const
    {
        if (window.showings().size() != 1u) {
            ADD_FAILURE() << "shown " << window.showings().size() << " times";
            return {};
        }
        const RecordingPreviewWindow::Showing &shown = window.showings().front();
        QByteArray bytes;
        for (const QString &line : shown.header)
            bytes += Cp1251::fromUnicode(line) + "\r\n";
        bytes += "<<< report file >>>\r\n";
        QByteArray text = shown.textBytes;
        text.replace(Cp1251::fromUnicode(ReportFooter()), "<footer>");
        return bytes + text;
    }

    // Compares with the golden file of the name; QD_WRITE_GOLDEN=1 rewrites it.
    static void expectGolden(const QString &name, const QByteArray &actual)
    {
        const QString file = QStringLiteral(QD_TEST_DATA "/") + name;
        if (qEnvironmentVariableIntValue("QD_WRITE_GOLDEN") == 1) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(actual);
            return;
        }
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray expected = in.readAll();
        EXPECT_EQ(expected, actual) << "golden file " << name.toStdString() << "\nactual:\n"
                                    << Cp1251::toUnicode(actual).toStdString();
    }

    RecordingWaitingFormFactory progress;
    FakePrinterCatalogue catalogue;
    RecordingPreviewWindow window;
    RecordingPageOutput output;
};
