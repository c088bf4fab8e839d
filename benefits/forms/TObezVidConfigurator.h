#pragma once

#include <QString>

#include "TTegPar.h"

// The firm's benefit and deduction kinds as the clerk manages them: the list window,
// a new kind, editing and deleting a kind and its defaults per period. Udrujka true
// means deduction kinds. The rows are written by TObezVidRows on the data module's
// folder.
class TObezVidConfigurator
{
public:
    TObezVidConfigurator() = delete;

    static void ShowVidList(bool Udrujka);
    // Asks for a new kind and creates it; its ID, 0 when cancelled. A kind whose
    // model has defaults per period opens its defaults window at once.
    static int NewVid(bool Udrujka);
    // Appends the kind's row and returns its ID (see TObezVidRows::CreateVid).
    static int CreateVid(const QString &Name, const QString &TextBrDni, bool Personal, const TTegPar &TegPar,
                         bool Udrujka, unsigned char Flags, int InternalVid, const QString &TextSuma);
    // Edits the kind; a kind in use is shown without saving.
    static void EditVid(int ID, bool Udrujka);
    // Deletes a kind that no record uses.
    static void DeleteVid(int ID);
    static void EditDefaults(int ID, bool Udrujka);
    static bool IsVidUsed(int ID);
};
