#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "TEasyCopy.h"
#include "TUv62Info.h"
#include "TUv62PridPismInfo.h"

class FolderDb;
class IDeclFolderChooser;

// One notification as the notification file ("UTD2003.txt") writes it.
struct TUv62FileRecord {
    int KodKor = 0;
    TUv62Info Info;
};

// The notification file of the records, in their order: one line of 25
// comma-separated fields per record, each ended by CR LF, in code page 1251. Texts
// stand in double quotes; the names, the position (field 18) and the activity
// (field 20) in upper case; the position and the activity lose their commas, double
// quotes and line breaks and are cut to 60 characters. A record whose other text
// fields (the BULSTAT, the personal number, the names, the contract number, the
// codes) hold a double quote, a comma, a line break or a character outside code page
// 1251 raises EDolmException naming the notification and the field: the file has no
// escape for them.
QByteArray Uv62FileBytes(const QList<TUv62FileRecord> &Records, const QString &Bulstat);

// The counts of the records by correction code.
TUv62PridPismInfo CountUv62Records(const QList<TUv62FileRecord> &Records);

// The record of a stored notification (the all-zero record when there is none).
TUv62FileRecord ReadUv62FileRecord(const FolderDb &Db, int ID);

// Writes the notifications with those IDs, in that order, as "UTD2003.txt" into the
// data folder (replacing the earlier file whole, or leaving it as it was when the
// writing fails), copies it under the name with "_" and the BULSTAT's digits through
// CopyDeclFile (type 100), and only then marks every written notification sent
// (Izprateno) in one transaction. Every failure (a refused field, the writing, the
// copy, the clerk's cancel as EAbort) is an exception and marks nothing. Returns the
// counts of the file.
TUv62PridPismInfo WriteUv62File(const FolderDb &Db, const QList<int> &IDs, const QString &Bulstat,
                                const QString &DataFolder, IDeclFolderChooser &Chooser,
                                TEasyCopy::FreeSpaceQuery FreeSpace = TEasyCopy::FreeSpaceOf);
