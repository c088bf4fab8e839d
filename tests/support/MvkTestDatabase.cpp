/*
 * Builds a small Firebird database by running isql on a generated script, then checks that the Qt
 * driver in this process can open the file. The work goes in a fixed order: find the program,
 * prepare the engine's folders, write the script, run it, probe the result. The first step that
 * fails ends it with an empty path and a text naming the failure. The process-wide accessor does
 * this once and keeps the outcome, good or bad, for every later call.
 */
#include "MvkTestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// %1 takes the database path through arg(). The text is written as UTF-8, and SET NAMES UTF8 lets
// the engine convert the Cyrillic names for the WIN1251 columns.
const char *s_script = R"(SET NAMES UTF8;
CREATE DATABASE '%1' USER 'SYSDBA' DEFAULT CHARACTER SET WIN1251;
CREATE TABLE sme (Number INTEGER NOT NULL, Name VARCHAR(60) CHARACTER SET WIN1251,
  A1 INTEGER, A2 INTEGER, A3 INTEGER, nivo INTEGER);
CREATE TABLE nom (number INTEGER NOT NULL, name VARCHAR(60) CHARACTER SET WIN1251, indexx INTEGER);
INSERT INTO sme VALUES (421, 'Персонал', 1, 2, 0, 2);
INSERT INTO sme VALUES (4211, 'Персонал – работници', 1, 0, 0, 1);
INSERT INTO sme VALUES (453, 'Разчети за данъци', 0, 0, 0, 0);
INSERT INTO sme VALUES (604, 'Разходи за заплати', 1, 2, 3, 3);
INSERT INTO sme VALUES (4011, 'Доставчици', 0, 0, 0, 0);
INSERT INTO nom VALUES (1, 'Иванов Щерев', 1);
INSERT INTO nom VALUES (2, 'Петрова', 1);
INSERT INTO nom VALUES (10, 'Цех', 2);
INSERT INTO nom VALUES (20, 'Администрация', 2);
INSERT INTO nom VALUES (100, 'Обект Юг', 3);
COMMIT;
)";

QString tryOpen(const QString &path)
{
    const QString name = QStringLiteral("mvk_test_probe");
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        if (!db.isValid()) {
            failure = QStringLiteral("the Qt SQL driver QIBASE is not available");
        } else {
            db.setDatabaseName(path);
            db.setUserName(QStringLiteral("SYSDBA"));
            if (!db.open())
                failure = QStringLiteral("the embedded engine cannot open the database: ") + db.lastError().text();
            db.close();
        }
    }
    // The inner block has already destroyed the QSqlDatabase handle; Qt warns that the connection
    // is still in use if one is alive here.
    QSqlDatabase::removeDatabase(name);
    return failure;
}

} // namespace

TMvkTestDb CreateMvkTestDatabase(const QString &Folder, const QString &IsqlProgram)
{
    // A value with a slash is taken as a path, while a bare name such as "isql-fb" is searched for
    // in PATH.
    const QString program = IsqlProgram.contains(QLatin1Char('/')) ? IsqlProgram
                                                                    : QStandardPaths::findExecutable(IsqlProgram);
    if (program.isEmpty() || !QFile::exists(program))
        return {QString(), QStringLiteral("the program %1 was not found").arg(IsqlProgram)};

    const QDir folder(Folder);
    // Both folders and variables are set up before isql starts, because the child process inherits
    // this environment.
    folder.mkpath(QStringLiteral("lock"));
    folder.mkpath(QStringLiteral("tmp"));
    // The engine runs inside this process and inside isql: both keep their locks here.
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder.filePath(QStringLiteral("lock"))));
    qputenv("FIREBIRD_TMP", QFile::encodeName(folder.filePath(QStringLiteral("tmp"))));

    const QString path = folder.filePath(QStringLiteral("mvk.fdb"));
    const QString scriptPath = folder.filePath(QStringLiteral("create.sql"));
    QFile script(scriptPath);
    // The flush brings a buffered write error to light here, before isql reads the script.
    if (!script.open(QIODevice::WriteOnly) ||
        script.write(QString::fromUtf8(s_script).arg(path).toUtf8()) < 0 || !script.flush())
        return {QString(), QStringLiteral("the script %1 cannot be written").arg(scriptPath)};
    script.close();

    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // With -b isql stops at the first failing statement, so the exit code checked below reflects
    // it.
    isql.start(program, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), scriptPath});
    if (!isql.waitForStarted(10000))
        return {QString(), QStringLiteral("%1 did not start: %2").arg(program, isql.errorString())};
    if (!isql.waitForFinished(120000) || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0 ||
        !QFile::exists(path))
        return {QString(), QStringLiteral("%1 failed in embedded mode (exit %2): %3")
                               .arg(program)
                               .arg(isql.exitCode())
                               .arg(QString::fromLocal8Bit(isql.readAll()).trimmed())};
    // A clean isql run says nothing about the Qt driver, so the file is also opened from this
    // process.
    const QString failure = tryOpen(path);
    if (!failure.isEmpty())
        return {QString(), failure};
    return {path, QString()};
}

const TMvkTestDb &MvkTestDatabase()
{
    // Declared before the database, so the folder exists when the script runs and is removed at
    // process exit.
    static QTemporaryDir s_folder;
    static const TMvkTestDb s_db = s_folder.isValid()
                                       ? CreateMvkTestDatabase(s_folder.path(), QStringLiteral("isql-fb"))
                                       : TMvkTestDb{QString(), QStringLiteral("no temporary folder")};
    return s_db;
}
