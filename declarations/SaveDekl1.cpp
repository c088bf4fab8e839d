/*
 * Runs declaration 1 from generation to the closing message, stopping early if the preview is not
 * accepted. The run state links the steps: writing the file and copying it fill in what the
 * message reports.
 */
#include "SaveDekl1.h"

#include <QDate>

#include "DeclCopyName.h"
#include "Dekl1File.h"
#include "MessageSink.h"
#include "MonthLock.h"
#include "TDeclRunState.h"
#include "TDolmOperator.h"

namespace {

constexpr int Dekl1FileType = 1;

} // namespace

bool SaveDekl1(int Year, int Month, TDolmOperator &Operator, const QString &DataFolder,
               IDekl1Steps &Steps, TDeclRunState &State)
{
    Steps.GenerateDekl1(Year, Month, false);
    const TSaveOptions Options = Steps.ShowDekl1Preview(Year, Month);
    if (!Options.Accepted)
        return false;
    const QString bulstat = Operator.GetFirmaBulstat();
    // The file must exist before the copy step, which takes it from the data folder.
    WriteDekl1File(Operator.Db(), DataFolder, Year, Month, Options, State);
    const QString suffix = Dekl1CopySuffix(bulstat, Year, Month);
    Steps.CopyDeclFile(Dekl1FileType, suffix);
    // Locking comes after the copy, so a failed copy leaves the month open for another run.
    SetMonthLock(Operator.Db(), true, QDate(Year, Month, 1));
    MessageDlg(QStringLiteral("Декларация 1 с %1 редовни и %2 коригиращи запис(а) е записана във "
                              "файл:\n\r\n\r%3")
                   .arg(State.Dekl1Regular)
                   .arg(State.Dekl1Corrective)
                   .arg(State.LastCopyPath),
               TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
    return true;
}
