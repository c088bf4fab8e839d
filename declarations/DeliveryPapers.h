#pragma once

#include <QStringList>

#include "IDolmOperator.h"
#include "TFirmaInfo.h"
#include "TUplnInfo.h"

// The lines of the papers that go with a delivery of declarations, as plain text
// for the report preview. The firm is its name and town (the data module's) and its
// record (BULSTAT, address, telephone, the social-security office, the tax number).
struct TPaperFirm
{
    TFirmCaptions Captions;
    TFirmaInfo Info;
};

// The cover letter of months up to 2005 (lines of up to 100 characters), with the
// number of declaration-1 records of the month.
QStringList PridrujPismoLines(const TPaperFirm &Firm, int Year, int Month, int Dekl1Records);

// The hand-over protocol with its power of attorney (lines of up to 100
// characters): two authorisers empower the authorised person. A count above 0 is
// printed, else its place stays dotted (the total stays empty).
QStringList ProtokolPulnomoshtnoLines(const TPaperFirm &Firm, const TUplnInfo &AuthorisedPerson,
                                      const TUplnInfo &Authoriser1, const TUplnInfo &Authoriser2,
                                      int Dekl1Records, int Dekl6Records);

// The firm's power of attorney, signed by its owner or manager (lines of up to 80
// characters).
QStringList PulnomoshtnoLines(const TPaperFirm &Firm);
