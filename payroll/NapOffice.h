#pragma once

#include <QString>

// The revenue agency's office of a town, as the firm's documents and payment orders
// name it. The two rules keep their own lists of towns.

// "ТД" (a territorial directorate) when the town, in lower case, contains "софия"
// or "пловдив"; "ТП" (a territorial office) for any other town.
QString NapOfficeKind(const QString &Town);

// The recipient of the month's payment orders: "ФРЦ - РУСО" for a year from 1 to
// 2005 other than 1899 (the year of an empty date); from 2006, and for the years
// 0 and 1899, "ТД на НАП - " + town when the town, in lower case, contains "софия",
// "пловдив", "варна" or "смолян", else "ТП на НАП - " + town.
QString NapOfficeName(int Year, const QString &Town);
