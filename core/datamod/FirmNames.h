#pragma once

#include <QSqlDatabase>
#include <QString>

// The firm's name and town as the captions, the chooser and the reports show them:
// the trimmed Content of the dolmConfig rows 15 ("firma_free_name") and 16
// ("firma_free_town"), cut to 30 characters; an empty name stands for the data
// folder's own name.

constexpr int FirmNameConfigId = 15;
constexpr int FirmTownConfigId = 16;
constexpr int FirmTextLength = 30;

// The trimmed Content of the dolmConfig row with that ID, cut to 30 characters;
// empty when the row, its value or the table is missing. An error of the database
// (EDatabaseError) reaches the caller.
QString ReadFirmConfigText(const QSqlDatabase &db, int id);

// The name of the folder itself ("/a/Firm/" gives "Firm"), cut to 30 characters.
QString FolderOwnName(const QString &folder);

// The firm name of a folder: row 15, else the folder's own name.
QString FirmNameOrFolder(const QSqlDatabase &db, const QString &folder);

// The firm name of a firm folder that is not open: the database is read through a
// read-only connection of its own, closed before the call returns; a database that
// cannot be read gives the folder's own name.
QString ReadFirmNameOfFolder(const QString &folder);

// The caption of a window that shows the open firm: the title, " - " and the firm's
// name, then " - " and its town when it has one.
QString FirmCaption(const QString &title, const QString &firmName, const QString &firmTown);
