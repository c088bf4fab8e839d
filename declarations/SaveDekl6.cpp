/*
 * Runs declaration 6 in a monthly and an annual form. Both generate the record, show the preview,
 * write the file and copy it, and differ in the generator, the month and the copy's suffix.
 */
#include "SaveDekl6.h"

#include "CopyDeclFile.h"
#include "DeclCopyName.h"
#include "Dekl6File.h"
#include "TDolmOperator.h"
#include "TWaitCursor.h"

bool SaveDekl6(int Year, int Month, TDolmOperator &Operator, const QString &DataFolder, IDekl6Steps &Steps,
               TDeclRunState &State)
{
    {
        // The inner block ends the hourglass before the preview opens.
        const TWaitCursor wait;
        Steps.GenerateDekl6(Year, Month);
    }
    // Year and Month are passed by reference, so the file and suffix below use what the preview
    // returns.
    const TSaveOptions Options = Steps.ShowDekl6Preview(Year, Month);
    if (!Options.Accepted)
        return false;
    const QString bulstat = Operator.GetFirmaBulstat();
    WriteDekl6File(Operator.Db(), DataFolder, Options, Month, State);
    Steps.CopyDeclFile(DeclFileType::Dekl6, Dekl1CopySuffix(bulstat, Year, Month));
    return true;
}

bool SaveDekl6Samoosig(int Year, const QString &EGN, TDolmOperator &Operator, const QString &DataFolder,
                       IDekl6Steps &Steps, TDeclRunState &State)
{
    {
        const TWaitCursor wait;
        Steps.GenerateDekl6Samoosig(Year, EGN);
    }
    // The preview needs a variable to refer to; the file is written with the constant regardless.
    int month = Dekl6AnnualMonth;
    const TSaveOptions Options = Steps.ShowDekl6Preview(Year, month);
    if (!Options.Accepted)
        return false;
    const QString bulstat = Operator.GetFirmaBulstat();
    WriteDekl6File(Operator.Db(), DataFolder, Options, Dekl6AnnualMonth, State);
    Steps.CopyDeclFile(DeclFileType::Dekl6, Dekl6SamoosigCopySuffix(bulstat, EGN, Year));
    return true;
}
