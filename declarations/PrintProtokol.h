#pragma once

#include <QDate>
#include <QStringList>

#include "FolderDb.h"
#include "IDolmOperator.h"

class IPrintPreview;
class TDolmOperator;
struct TDeclRunState;
struct TUplnInfo;

// What the delivery papers read and where they are shown: the firm's folder (the
// month's declaration-1 records), its engine (the firm record), the report preview
// and the firm's name and town.
struct TPaperServices {
    FolderDb Db;
    TDolmOperator &Engine;
    IPrintPreview &Preview;
    TFirmCaptions Firm;
};

// The data module's folder, engine, preview and firm.
TPaperServices DataModPaperServices();

// The paper that goes with the declarations of the month (its first day): from 2006
// the hand-over protocol with its power of attorney, before the cover letter, which
// has no persons. True when a paper was shown.
bool PrintProtokol(const TPaperServices &Services, TDeclRunState &State, const TUplnInfo &AuthorisedPerson,
                   const TUplnInfo &Authoriser1, const TUplnInfo &Authoriser2, const QDate &Month);

// The cover letter ("Придружително писмо") with the month's declaration-1 records;
// without any the warning "Първо създайте дискета с декларация 1 за ФРЦ за този
// месец" and nothing printed. The run's counters stay.
bool PrintPridrujPismo(const TPaperServices &Services, const QDate &Month);

// The hand-over protocol ("Приемопредавателен протокол") with the counts of the
// run's last declaration files, which it then sets to 0; without declaration-1
// records of the month the warning "Първо създайте дискета с декларация 1 за ФРЦ/НАП
// за този месец" and nothing printed or reset.
bool PrintProtokolPulnomoshtno(const TPaperServices &Services, TDeclRunState &State,
                               const TUplnInfo &AuthorisedPerson, const TUplnInfo &Authoriser1,
                               const TUplnInfo &Authoriser2, const QDate &Month);

// The firm's power of attorney ("Пълномощно").
void PrintPulnomoshtno(const TPaperServices &Services);
