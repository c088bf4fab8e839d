#pragma once

#include <QString>

// The data version of the current layout of the firm's tables.
constexpr int CurrentDataVersion = 123;

// The data version stored in a folder: Rez4 of the dolmVedom row with nomer 0;
// 0 when there is no such row (or it holds no version).
int ReadDataVersion(const QString &folder);
// Stores the data version in the version row, inserting the row when it is missing.
void WriteDataVersion(const QString &folder, int version);
