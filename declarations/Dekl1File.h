#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "TDiskRecord.h"
#include "TSaveOptions.h"

class FolderDb;
struct TDeclRunState;

// The records the file of declaration 1 holds.
struct TDekl1Counts {
    int Regular = 0;
    int Corrective = 0;
};

// The bytes of "EMPL2000.TXT" for the month: one line per record of the options, in
// the order of the records given (those not chosen are left out), in code page 1251
// with CR LF after each line, and from 2009 on the byte 0x1A after the last one.
// Raises EQdException, before anything is built, when a chosen record holds text the
// file cannot carry (CheckDeclText). Sets counts to the written records.
QByteArray Dekl1FileBytes(const std::vector<TDiskRecord> &records, int Year, int Month,
                          const TSaveOptions &Options, TDekl1Counts &counts);

// The month's records of dolmDisk (F1 = Month, F2 = Year) in the order of the table's
// primary index.
std::vector<TDiskRecord> ReadDiskRecords(const FolderDb &db, int Year, int Month);

// Writes "EMPL2000.TXT" into the folder (ending with "/") from the month's records:
// the counters of the state are set to 0 first and take the written counts once the
// file is committed. The file is replaced whole; an error (a record the file cannot
// carry, a write error, raised as EQdException) leaves the previous file as it was.
void WriteDekl1File(const FolderDb &db, const QString &folder, int Year, int Month,
                    const TSaveOptions &Options, TDeclRunState &State);
