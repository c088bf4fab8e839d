#pragma once

#include <QString>

// The built-in rows of the firm's tables. SeedCat, SeedObezVid, SeedObezDefs,
// SeedBanki and SeedParagraphs do nothing when their table has rows already;
// SeedKontSme adds, row by row, the built-in account rows whose ID is missing.
// Each runs all or nothing (inside the caller's transaction when there is one).

void SeedCat(const QString &folder);
void SeedObezVid(const QString &folder);
void SeedObezDefs(const QString &folder);
void SeedBanki(const QString &folder);
void SeedParagraphs(const QString &folder);
void SeedKontSme(const QString &folder);

// Inserts the built-in paragraph rows whose code dolmParagraphs lacks (the rule of
// SeedParagraphs), into a table that may have rows; the rows present are untouched.
void AddMissingParagraphs(const QString &folder);
