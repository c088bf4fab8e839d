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
