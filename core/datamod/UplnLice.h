#pragma once

#include <QString>

#include "TUplnInfo.h"

class FolderDb;

// The authorised persons of the hand-over papers and the cover letter, kept for the
// whole installation in "PROT.INI" in the program's data folder (ProgramDataFolder):
// persons 0 to 6 in the sections "Protokol", "Protokol1" … "Protokol6", each with the
// eleven keys of UplnFieldNames, and the index of the one chosen last in [SelLice]
// SelLice. The file holds personal numbers and identity-card data: a new file is
// created readable and writable by its owner only.

// The number of authorised persons kept.
inline constexpr int UplnLiceCount = 7;

// The path of "PROT.INI".
QString ProtIniFileName();

// Reads person Index (-1: the one chosen last; an index outside 0..6 reads person 0)
// into Info and returns the index read. A missing file, section or key reads empty;
// an empty country reads "България". Nothing is reported.
int ReadUplnLice(TUplnInfo &Info, int Index);

// Writes Info into the section of person Index (0..6) and makes it the one chosen
// last. Raises EQdException when the file cannot be written.
void WriteUplnLice(const TUplnInfo &Info, int Index);

// The firm's authoriser Number (1 or 2) from its settings (the keys prot_Ime …
// prot_EGN, and the same ending in "2" for the second); an empty country reads
// "България".
TUplnInfo ReadUplnAuthoriser(const FolderDb &Db, int Number);
// The same on the data module's folder.
TUplnInfo ReadUplnAuthoriser(int Number);

// Stores both authorisers' 22 keys in one transaction: all or none.
void WriteUplnAuthorisers(const FolderDb &Db, const TUplnInfo &First, const TUplnInfo &Second);
// The same on the data module's folder.
void WriteUplnAuthorisers(const TUplnInfo &First, const TUplnInfo &Second);
