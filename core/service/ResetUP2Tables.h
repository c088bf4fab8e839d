#pragma once

#include <QDateTime>

class FolderDb;

// Puts the tables of the UP-2 income certificates (dolmUP2, dolmUP2det) aside and
// creates them empty. When neither table exists nothing happens. Each existing
// table is first copied with all its rows into "Rest_OldUP2/<table>.db" of the data
// folder; when an earlier reset left such a file, the copies go into a new subfolder
// of "Rest_OldUP2" named by the time of the run, so no earlier copy is replaced.
// Only when every copy is made are the tables dropped and created again, and
// "Таблиците са създадени наново!" is shown. A failure propagates and leaves the
// tables as they were. Now is the time of the run.
void ResetUP2Tables(const FolderDb &db, const QDateTime &now = QDateTime::currentDateTime());
