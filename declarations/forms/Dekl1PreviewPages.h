#pragma once

#include <vector>

#include <QString>

// A row of a page of the preview of declaration 1: its label and the fields it edits
// ("?" before the field of a check box, "#" before the separate number box of F36).
struct Dekl1PreviewRow {
    const char *label;
    std::vector<const char *> fields;
};

// A page of the preview: its title, whether its columns are "Работодател %" and
// "Осиг. лице %", and its rows.
struct Dekl1PreviewPage {
    const char *title;
    bool rateColumns;
    std::vector<Dekl1PreviewRow> rows;
};

// The preview's pages in their order.
const std::vector<Dekl1PreviewPage> &Dekl1PreviewPages();
// The fields whose edit box, when left, sets the derived fields of the record.
bool Dekl1SetsDerivedFields(const QString &field);
// The decimals an edit box takes: three for a percentage, two for an amount.
int Dekl1PreviewDecimals(const QString &field);
