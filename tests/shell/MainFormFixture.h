#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QVariantMap>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DataModFixture.h"
#include "DataSet.h"
#include "DayBits.h"
#include "EQdException.h"
#include "FakeCabArchiver.h"
#include "IMainFormView.h"
#include "IMonthCarryOver.h"
#include "MonthKey.h"
#include "PayrollRowBuilder.h"
#include "QdMessages.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "THelpForm.h"
#include "TMainForm.h"
#include "Transaction.h"

// A carry-over that records what it was asked and posts the rows it was given
// through the sheet's dataset, or fails with a message.
class FakeCarryOver final : public IMonthCarryOver
{
public:
    struct Row {
        int nomer;
        QString ime;
        QString egn;
    };

    bool Execute(const TPrehvurlSettings &settings) override
    {
        calls.push_back(settings);
        runningInside = form && form->CarryOverRunning();
        // A failing run writes failAfter rows in its transaction, then fails: they
        // are rolled back, while the sheet still shows them.
        std::optional<Transaction> run;
        if (!error.isEmpty())
            run.emplace(DataMod().Db());
        if (!error.isEmpty() && failAfter == 0)
            throw EQdException(error);
        if (!settings.VedomDataset) {
            // The menu's run writes through its own datasets.
            if (write)
                write(settings);
            if (!error.isEmpty())
                throw EQdException(error);
            return true;
        }
        DataSet &sheet = *settings.VedomDataset;
        int posted = 0;
        for (const Row &row : rows) {
            sheet.append();
            sheet.fieldByName(QStringLiteral("Nomer")).setAsInteger(row.nomer);
            sheet.fieldByName(QStringLiteral("ime")).setAsString(row.ime);
            sheet.fieldByName(QStringLiteral("EGN")).setAsString(row.egn);
            sheet.fieldByName(QStringLiteral("OtrDni")).setAsInteger(21);
            sheet.fieldByName(QStringLiteral("Chasa")).setAsInteger(8);
            sheet.fieldByName(QStringLiteral("Vuznagr")).setAsFloat(800);
            sheet.post();
            if (!error.isEmpty() && ++posted == failAfter)
                throw EQdException(error);
        }
        return true;
    }

    // Records the settings it was given; 1 hands back dialogSettings.
    int ExecuteDialog(TPrehvurlSettings &settings) override
    {
        dialogs.push_back(settings);
        if (dialogResult == 1)
            settings = dialogSettings;
        return dialogResult;
    }

    bool TargetLocked(const TPrehvurlSettings &settings) override
    {
        lockQueries.push_back(settings);
        if (targetLocked)
            ShowWarning(QStringLiteral("Месец заключен"));
        return targetLocked;
    }

    TMainForm *form = nullptr;
    std::vector<TPrehvurlSettings> calls;
    std::vector<Row> rows;
    QString error;
    int failAfter = 0;
    bool runningInside = false;
    // The dialog's answer and what it hands back on 1; the lock of the target range.
    int dialogResult = 2;
    TPrehvurlSettings dialogSettings;
    bool targetLocked = false;
    // Without a sheet in the settings: what the run writes.
    std::function<void(const TPrehvurlSettings &)> write;
    std::vector<TPrehvurlSettings> dialogs;
    std::vector<TPrehvurlSettings> lockQueries;
};

// A firm folder with May, June and July 2011 in the months table (Monday to Friday
// working, minimum wage 240, seniority from the minimum wage) and the main window
// shown with its hint balloon, installed as MainForm(). The window's clock stands
// on a fixed day (today), on which no person of the tests has a birthday near.
class MainFormFixture : public DataModFixture
{
protected:
    static constexpr int Year = 2011;
    // The day the window's clock gives; a test may move it.
    QDate today = QDate(2024, 9, 16);

    void SetUp() override
    {
        DataModFixture::SetUp();
        dataMod->SetOperatorFactory([](const FolderDb &db, TFirmCaptionsSource captions) {
            return std::make_unique<TDolmOperator>(db, std::move(captions));
        });
        firm = path(QStringLiteral("Firm"));
        ASSERT_TRUE(QDir().mkpath(firm));
        ASSERT_TRUE(dataMod->OpenDataFolder(firm));
        for (int month : {5, 6, 7})
            addMonth(QDate(Year, month, 1));
    }

    void TearDown() override
    {
        if (form)
            form->SetCarryOver(nullptr);
        SetMainForm(nullptr);
        form.reset();
        help.reset();
        DataModFixture::TearDown();
    }

    // Creates and shows the window (after the test prepared the folder).
    void showForm()
    {
        form = std::make_unique<TMainForm>([this] { return today; });
        SetMainForm(form.get());
        help = std::make_unique<THelpForm>();
        form->SetHelpForm(help.get());
        carryOver.form = form.get();
        form->resize(1200, 700);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QApplication::processEvents();
    }

    // Shows the window on a month's sheet, as "... на персонал" does after the chooser.
    void openSheet(int month, int year = Year)
    {
        if (!form)
            showForm();
        form->SetYear(year);
        form->SetMonth(month);
        form->StartEntry();
        QApplication::processEvents();
        sink.clear();
    }

    FolderDb db() const { return dataMod->Db(); }

    void addMonth(const QDate &month)
    {
        const quint32 bits = DefaultWorkDayBits(month);
        db().exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                 "values (?, ?, ?, 240, 1, ?)"),
                  {MonthKey(month), month.daysInMonth(), qPopulationCount(bits), qint64(bits)});
    }

    void addRow(const QDate &month, int nomer, const QString &ime, const QString &egn, int otrDni = 20,
                const QVariantMap &more = {})
    {
        PayrollRowBuilder(month, nomer).ime(ime).egn(egn).worker(otrDni).set(more).store(db());
    }

    QVariant stored(const QDate &month, const QString &egn, const char *field) const
    {
        return db().scalar(QStringLiteral("select %1 from dolmVedom where godina_mesec=? and EGN=?")
                               .arg(QLatin1String(field)),
                           {MonthKey(month), egn});
    }
    int storedRows(const QDate &month) const
    {
        return db().scalar(QStringLiteral("select count(*) from dolmVedom where godina_mesec=?"), {MonthKey(month)})
            .toInt();
    }

    DataSet &sheet() { return form->VedomDataset(); }
    // The main menu's row of that name; nullptr when none.
    const TMenuCommand *menuCommand(const QString &name) const
    {
        for (const TMenuCommand &command : form->MainMenu().Commands()) {
            if (command.Name == name)
                return &command;
        }
        return nullptr;
    }
    QString currentEgn() { return sheet().fieldByName(QStringLiteral("EGN")).asString(); }
    // Puts the row of the person into edit with a new name.
    void editName(const QString &egn, const QString &ime)
    {
        ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {egn}));
        sheet().fieldByName(QStringLiteral("ime")).setAsString(ime);
        ASSERT_EQ(sheet().state(), TDataSetState::Edit);
    }

    // Closing the window makes the dated archive through this one, never through gcab.
    FakeCabArchiver archiver;
    QString firm;
    FakeCarryOver carryOver;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<THelpForm> help;
};
