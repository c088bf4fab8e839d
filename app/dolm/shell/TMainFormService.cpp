// The maintenance commands of the main window and its help menu.
#include "TMainForm.h"

#include "CheckDataCorrectness.h"
#include "MessageSink.h"
#include "QdMessages.h"
#include "RenumberMonth.h"
#include "ResetUP2Tables.h"
#include "TAboutForm.h"
#include "TDataMod.h"
#include "TVedomSheet.h"

namespace {

// This has to be the same text as the month menu's caption in the panes code, so that the
// renumbering command joins that menu.
const QString s_monthOptions = QStringLiteral("&Опции за месеца");
const QString s_service = QStringLiteral("&Сервиз");
const QString s_corrections = QStringLiteral("Служебни &корекции");
const QString s_help = QStringLiteral("&Помощ");

} // namespace

void TMainForm::AddMaintenanceCommands()
{
    // The result of N41Click is handed on to the menu, while the other commands here report true
    // whatever happened.
    AddMenuCommand({s_monthOptions, QStringLiteral("Пре&номериране..."), QStringLiteral("N41"), 208,
                    mkPending | mkLocked | mkCounts | mkDisabledWhenLocked, {}, [this] { return N41Click(); }});
    AddMenuCommand({s_service, QStringLiteral("Проверка за коректност на данните"), QStringLiteral("N105"), 508, 0,
                    {},
                    [this] {
                        N105Click();
                        return true;
                    },
                    s_corrections});
    AddMenuCommand({s_service, QStringLiteral("Нулиране на таблиците за УП-2"), QStringLiteral("N210"), 509, 0, {},
                    [this] {
                        N210Click();
                        return true;
                    },
                    s_corrections});
}

void TMainForm::AddHelpCommands()
{
    AddMenuCommand({s_help, QStringLiteral("&Помощна информация"), QStringLiteral("N44"), 601, 0, {}, [this] {
                        N44Click();
                        return true;
                    }});
    AddMenuCommand({s_help, QStringLiteral("&За програмата"), QStringLiteral("N46"), 603, 0, {}, [this] {
                        N46Click();
                        return true;
                    }});
}

// Returns true when the user declines and nothing was touched, and false after a finished run,
// when the sheet has already been reopened here.
bool TMainForm::N41Click()
{
    if (MessageDlg(QStringLiteral("Желаете ли да преномерирате служителите?"), TMsgDlgType::mtConfirmation,
                   {mbYes, mbNo})
        != mrYes)
        return true;
    // The sheet is closed while the rows are renumbered and shows them again after,
    // also when the run failed and changed nothing.
    const bool shown = qryVedom.active();
    // The open state was noted before this line, because active() would be false afterwards and
    // the sheet would stay closed.
    qryVedom.close();
    try {
        RenumberMonth(DataMod().Db(), MonthDate());
    } catch (...) {
        // The reopening comes before the rethrow, so the caller gets the error with the sheet back
        // on screen. A sheet that was closed at the start stays closed.
        if (shown)
            reopenSheet();
        throw;
    }
    if (shown)
        reopenSheet();
    return false;
}

void TMainForm::N105Click()
{
    // Works on the database as a whole: no month is passed, unlike in the renumbering.
    CheckDataCorrectness(DataMod().Db());
}

void TMainForm::N210Click()
{
    ResetUP2Tables(DataMod().Db());
}

void TMainForm::N44Click()
{
    // There is no help file: the help shows the about window.
    N46Click();
}

void TMainForm::N46Click()
{
    TAboutForm::ShowAbout(this);
}
