#pragma once

#include <functional>

#include <QString>
#include <QStringList>

// The fields of a table's primary index, as the table catalogue declares them.
// The catalogue installs the resolver; a table dataset reads its rows in that
// order when no index field names are set. Without a resolver, or for a table it
// does not know (an empty list), the rows come in rowid order.
using TPrimaryIndexResolver = std::function<QStringList(const QString &table)>;

// Installs the resolver for the whole process; an empty function removes it.
void SetPrimaryIndexResolver(TPrimaryIndexResolver resolver);
// The primary index fields of the table; empty when unknown.
QStringList ResolvePrimaryIndex(const QString &table);
