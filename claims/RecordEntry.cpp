/*
 * Strips leading and trailing white space from the eighteen entry texts; documentKind, which holds
 * a choice, stays as it is.
 */
#include "RecordEntry.h"

void RecordEntry::trim()
{
    for (QString *text : {&personId, &memberId, &firstName, &middleName, &familyName,
                          &attachmentCount, &attachmentCodes, &series, &year, &number, &leaveDay,
                          &leaveMonth, &leaveYear, &returnDay, &returnMonth, &returnYear, &bic,
                          &iban})
        *text = text->trimmed();
}
