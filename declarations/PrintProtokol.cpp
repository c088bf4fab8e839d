/*
 * Prints the papers delivered with the declarations. Each printing function collects the firm's
 * data, has the text lines composed elsewhere, saves them to a temporary file and shows that file
 * in the shared preview. The cover letter and the protocol first require declaration 1 records for
 * the month, and the protocol also uses up the run's counters.
 */
#include "PrintProtokol.h"

#include "DeliveryPapers.h"
#include "FixedTexts.h"
#include "IPrintPreview.h"
#include "QdMessages.h"
#include "TDataMod.h"
#include "TDeclRunState.h"
#include "TDekl1Store.h"
#include "TDolmOperator.h"
#include "TVedomostWriter.h"

namespace {

TPaperFirm paperFirm(const TPaperServices &Services)
{
    // The captions come from the services; the empty record beside them is filled by the engine on
    // the next line.
    TPaperFirm firm{Services.Firm, {}};
    Services.Engine.GetFirmaInfo(firm.Info);
    return firm;
}

// The day of the date plays no part, just its year and month.
int dekl1Records(const TPaperServices &Services, const QDate &Month)
{
    return TDekl1Store(Services.Db, Month.year(), Month.month()).ExistingCount();
}

// The lines in a new temporary file.
QString writeTempFile(const QStringList &Lines)
{
    const QString fileName = NewTempFileName();
    TVedomostWriter writer;
    writer.WriteLines(Lines);
    writer.Save(fileName);
    return fileName;
}

// Shows the report file without header or footer.
void showFile(const TPaperServices &Services, const QString &FileName, const QString &Title)
{
    IPrintPreview &preview = Services.Preview;
    // The preview belongs to the caller and may still hold the header and footer of another
    // report.
    preview.Header().clear();
    preview.Footer().clear();
    preview.SetTextFile(FileName);
    preview.SetTitle(Title);
    preview.Execute();
}

} // namespace

// The engine and the preview are held by reference, so the result must not outlive them.
TPaperServices DataModPaperServices()
{
    TDataMod &dataMod = DataMod();
    return {dataMod.Db(), DolmOperatorOf(dataMod.Operator()), dataMod.prw1(),
            {dataMod.FirmName(), dataMod.FirmTown()}};
}

bool PrintProtokol(const TPaperServices &Services, TDeclRunState &State, const TUplnInfo &AuthorisedPerson,
                   const TUplnInfo &Authoriser1, const TUplnInfo &Authoriser2, const QDate &Month)
{
    // December 2005 still gets the cover letter; January 2006 is the first month with the
    // protocol.
    if (Month.year() > 2005)
        return PrintProtokolPulnomoshtno(Services, State, AuthorisedPerson, Authoriser1, Authoriser2, Month);
    return PrintPridrujPismo(Services, Month);
}

bool PrintPridrujPismo(const TPaperServices &Services, const QDate &Month)
{
    const int records = dekl1Records(Services, Month);
    // The count is kept because the letter itself states it.
    if (records == 0) {
        ShowWarning(QStringLiteral("Първо създайте дискета с декларация 1 за ФРЦ за този месец"));
        return false;
    }
    showFile(Services, writeTempFile(PridrujPismoLines(paperFirm(Services), Month.year(), Month.month(), records)),
             QStringLiteral("Придружително писмо"));
    return true;
}

bool PrintProtokolPulnomoshtno(const TPaperServices &Services, TDeclRunState &State,
                               const TUplnInfo &AuthorisedPerson, const TUplnInfo &Authoriser1,
                               const TUplnInfo &Authoriser2, const QDate &Month)
{
    if (dekl1Records(Services, Month) == 0) {
        ShowWarning(QStringLiteral("Първо създайте дискета с декларация 1 за ФРЦ/НАП за този месец"));
        return false;
    }
    const QStringList lines =
        ProtokolPulnomoshtnoLines(paperFirm(Services), AuthorisedPerson, Authoriser1, Authoriser2,
                                  State.Dekl1Regular + State.Dekl1Corrective, State.Dekl6Records);
    const QString fileName = writeTempFile(lines);
    // The counters are reset once the protocol is saved to its file. An exception while composing
    // or saving it leaves them intact for another attempt, and a second protocol without new
    // declaration files shows zeros.
    State.Dekl1Regular = 0;
    State.Dekl1Corrective = 0;
    State.Dekl6Records = 0;
    showFile(Services, fileName, QStringLiteral("Приемопредавателен протокол"));
    return true;
}

// Needs no month and no declaration records, so there is nothing to check first.
void PrintPulnomoshtno(const TPaperServices &Services)
{
    showFile(Services, writeTempFile(PulnomoshtnoLines(paperFirm(Services))), QStringLiteral("Пълномощно"));
}
