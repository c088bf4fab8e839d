#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "Dekl6Record.h"
#include "TSaveOptions.h"

class FolderDb;
struct TDeclRunState;

// The month of the annual record of a self-insured owner.
constexpr int Dekl6AnnualMonth = 13;

// The bytes of "NRA62007.TXT": one line per record in the order given, in code page
// 1251, each ending with ,"NRAD62007" and CR LF, the last one with the byte 0x1A
// before its CR LF. Month 13 selects the annual layout of the blocks. An amount
// that rounds to 0.00 or less is an empty value. Raises EQdException, before
// anything is built, when a text cannot be carried by the file (CheckDeclText).
QByteArray Dekl6FileBytes(const std::vector<TDekl6Record> &records, int Month);

// Writes "NRA62007.TXT" into the folder (ending with "/") from every record of
// dolmDisk6: the state's declaration-6 counter is set to 0 first and takes the number
// of records once the file is committed. The file is replaced whole; an error leaves
// the previous file as it was. The options do not choose records.
void WriteDekl6File(const FolderDb &db, const QString &folder, const TSaveOptions &Options, int Month,
                    TDeclRunState &State);
