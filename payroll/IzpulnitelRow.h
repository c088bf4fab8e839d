#pragma once

class DataSet;
struct TIzpulnitel;

// Copies the current row of a dataset over dolmNom into the record, field by field.
// TypeOsig outside 0 to 2 reads as 0.
void ReadIzpulnitelRow(const DataSet &Row, TIzpulnitel &Info);
