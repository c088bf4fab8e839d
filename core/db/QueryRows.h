#pragma once

#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "Currency.h"
#include "FolderDb.h"
#include "TableDecl.h"

// The rows of a read-only query, read at once: for the lookups a computation makes
// again and again (a few columns of a few rows, found by key) without the cost of a
// dataset. The query is a SELECT with its values bound in order to its "?" marks; the
// connection keeps it prepared between uses (a query with a "*" other than count(*)
// is prepared anew each time). Its columns have the kinds and its values read as a
// read-only DataSet (setSql) of the same query gives them, the typed readings being
// those of DataField. Raises EDatabaseError as the dataset does.
class QueryRows
{
public:
    QueryRows(const FolderDb &db, const QString &sql, const QVariantList &params = {});

    // True when the query gives a row; nothing of the row is read. For a probe run
    // again and again (does this person have any record?) in front of a dearer read.
    static bool any(const FolderDb &db, const QString &sql, const QVariantList &params = {});

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    int columnCount() const { return int(m_decls.size()); }
    // The place of the first column of the name (trimmed, without regard to letter
    // case); raises EDatabaseError "Полето '<name>' не е намерено." when none has it.
    int column(const QString &name) const;
    const TFieldDecl &decl(int column) const;

    // The value of a column of a row, both counted from 0, as DataField has it. A
    // place outside the rows or columns raises EAssertionFailed.
    QVariant value(int row, int column) const;
    bool isNull(int row, int column) const;
    QString asString(int row, int column) const;
    int asInteger(int row, int column) const;
    double asFloat(int row, int column) const;
    Currency asCurrency(int row, int column) const;
    bool asBoolean(int row, int column) const;
    QDate asDate(int row, int column) const;
    QDateTime asDateTime(int row, int column) const;

private:
    const QVariant &at(int row, int column) const;

    std::vector<TFieldDecl> m_decls;
    std::vector<QVariantList> m_rows;
};
