#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "TableDecl.h"

// The catalogue of a firm's data folder: the 35 tables in creation order (the order
// in which a folder's tables are created and checked).
const std::vector<TTableDecl> &Catalogue();
// The declaration of a table, its name compared without regard to letter case;
// nullptr for a name outside the catalogue.
const TTableDecl *FindTableDecl(const QString &name);
QStringList TableNamesInCreationOrder();
// The fields of a table's primary index, spelled as its fields are declared; empty
// for a name outside the catalogue. The work copy "dolmVedomPren" has the key of
// "dolmVedom".
QStringList PrimaryIndexFields(const QString &table);
