#pragma once

#include "TUv62Info.h"

class FolderDb;

// Reads the art. 62 notification with that ID from the firm's dolmUv62 into Info:
// every column into the field of the same name, TipDocText the first document-type
// text beginning with the decimal text of TipDoc, DogOsnovText the first ground
// name beginning with the decimal text of DogOsnov (each empty when none does);
// an empty date column gives a null date.
// A missing row gives the all-zero record. Reads nothing else and shows nothing.
void ReadUv62Info(const FolderDb &Db, int ID, TUv62Info &Info);

// The same on the data module's folder.
void ReadUv62Info(int ID, TUv62Info &Info);

// The notification of the person with that EGN whose contract date (DogDate) is
// DogDate, read into Info by ReadUv62Info; of several, the one with the lowest ID.
// Without one Info is the all-zero record. Both values are bound.
void FindUved62(const FolderDb &Db, const QString &EGN, const QDate &DogDate, TUv62Info &Info);

// The same on the data module's folder.
void FindUved62(const QString &EGN, const QDate &DogDate, TUv62Info &Info);
