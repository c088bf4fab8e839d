#pragma once

#include <optional>

#include <QString>

class DataSet;
class FolderDb;

// The performers of civil contracts: dolmNom rows with Type 1.

// The first fault of a performer row: the warning and the field to focus.
struct TPerformerFault {
    QString Message;
    QString Field; // a dolmNom field name
};

// The checks of a performer row, in order; the first failing one, or none.
std::optional<TPerformerFault> ValidateIzpulnitel(const DataSet &Row);

// True when at least one civil contract refers to the performer.
bool IsIzpulnitelUsed(const FolderDb &Db, int Number);

// Opens the performers as a live query in number order.
void OpenPerformers(DataSet &List, const FolderDb &Db);

// The kinds of insured, in the order of TypeOsig.
QStringList PerformerInsuredKinds();
