#pragma once

#include <QString>
#include <QStringList>

class FolderDb;

// The two halves of the check of one table.
//
// There is one check, SQLite's full integrity check of the table and its indexes,
// for the opening and for the menu alike. It also compares every index with the rows;
// SQLite's quick check skips that comparison and so misses an index entry that no
// longer matches its row, which the repair mends. On a folder of ten years of payroll
// (bench/datafolder_bench) the quick check saved between nothing and a seventh of the
// time of checking all tables: too little to check less.
//
// The trial read reads every row to the end of its record: SQLite decodes the whole
// header of each record, checks it against the record's size and follows the record
// onto every page it spans, which is all a read of the values can fail on (the values'
// own bytes are never checked). Copying every value out of SQLite cost four fifths of
// the check and told nothing more.

// The problems that SQLite's integrity check of one table and its indexes finds;
// empty when it finds none. Raises EDatabaseError when the check cannot run.
QStringList TableIntegrityProblems(const FolderDb &db, const QString &table);

// Reads every row of a table to its last column; false when the read fails. Raises
// EDatabaseError when the database is busy or locked.
bool TrialReadTable(const FolderDb &db, const QString &table);
