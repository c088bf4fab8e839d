#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "DataSet.h"
#include "FolderDb.h"
#include "IDolmOperator.h"
#include "IPrintPreview.h"

class DataField;
class IFirmChooser;
class IParadoxRepair;
class IStartupProgress;

// The data module: the data folder of the open firm, the payroll engine, the
// report preview and the tables and queries shared by the whole program. One
// instance is created by the program (or a test fixture) and reached through
// DataMod().
//
// Start-up: the program installs the factories and the chooser, then calls
// DataModuleCreate(); false means the program must end without showing a window
// (the reason has been shown). OpenDataFolder() is also how the data folder is
// changed later.
class TDataMod : public QObject
{
    Q_OBJECT
public:
    explicit TDataMod(QObject *parent = nullptr);
    ~TDataMod() override;

    // Services installed before DataModuleCreate(). Without a factory the data
    // module makes a plain engine (its stale flag only) and a preview that shows
    // nothing; without a chooser every offer of the chooser counts as cancelled.
    // The engine is made by the factory for each data folder opened (see Operator()).
    void SetOperatorFactory(TOperatorFactory factory) { m_operatorFactory = std::move(factory); }
    void SetPreviewFactory(TPreviewFactory factory) { m_previewFactory = std::move(factory); }
    void SetFirmChooser(IFirmChooser *chooser) { m_chooser = chooser; }
    // The start-up window (not owned), while it exists; nullptr removes it.
    void SetStartupProgress(IStartupProgress *progress) { m_startupProgress = progress; }
    // The check and repair used by CheckTables (not owned); nullptr: each check makes
    // its own TParadoxRepair.
    void SetParadoxRepair(IParadoxRepair *repair) { m_repair = repair; }

    // The start-up of the data: the program folder's files get normal attributes,
    // the engine and the preview are made, and the data folder named by "dolm.ini"
    // of the current directory is opened. False when the program must end.
    bool DataModuleCreate();
    // Frees the engine and the preview and closes the tables and the connection.
    void DataModuleDestroy();

    // Installs the engine of the open data folder; opening another folder replaces it.
    void SetOperator(std::unique_ptr<IDolmOperator> op);
    // The engine of the open data folder, made by the factory on the folder's database
    // when the folder is opened. Another folder gets an engine of its own, so a
    // reference is good until another data folder is opened. Before any folder is
    // open: a plain engine (its stale flag only).
    IDolmOperator &Operator();
    IPrintPreview &prw1();

    // The data folder, ending with "/"; empty before the first opening.
    const QString &DataFolder() const { return m_dataFolder; }
    // The database of the data folder.
    FolderDb Db() const;
    const QString &FirmName() const { return m_firmName; }
    const QString &FirmTown() const { return m_firmTown; }
    // Reads the firm's name and town of the open folder again (after they were
    // stored) and reports it with firmNamesChanged.
    void ReadFirmData();

    // Makes a folder the data folder, asking and offering the chooser as needed.
    // False when no folder was opened; then the program is asked to end (see
    // terminateRequested).
    bool OpenDataFolder(const QString &Path);
    // Closes the shared tables and queries, then opens tblExt, tblDeca, tblCat,
    // tblOtdeli, tblBanki and qryNullFieldHack on the data folder (tblVedom stays
    // closed; qryTemp1 and qryTemp2 only get the database).
    void OpenTables();
    void CloseTables();
    // The next free payroll number of a month, owners (IsSobst = 1) and all other
    // rows (IsSobst 0 or null) counted apart; 1 for a month without rows of the group.
    int NextNomer(int Year, int Month, bool IsSobst);
    // The float field Boln of qryNullFieldHack, which has no row: always null.
    DataField &NullFloatField();
    // Checks every table of the catalogue in creation order, mends or rebuilds the
    // damaged ones and warns per table. The progress shows on the start-up window
    // while it is shown, otherwise in a progress window that disables the other
    // windows when ShowResult is true. With ShowResult the summary follows. Errors
    // of the database as a whole are raised after the clean-up.
    void CheckTables(bool ShowResult);

    // True once the program was asked to end.
    bool TerminateRequested() const { return m_terminate; }

    // The name of the ini file of the current directory that keeps the data folder.
    static QString IniFileName();
    static QString ReadIniPath();
    static void WriteIniPath(const QString &path);

    DataSet tblVedom;
    DataSet tblExt;
    DataSet tblDeca;
    DataSet tblCat;
    DataSet tblBanki;
    DataSet tblOtdeli;
    DataSet qryTemp1;
    DataSet qryTemp2;
    DataSet qryNullFieldHack;

signals:
    // The program should end (no data folder could be opened, or the database
    // engine failed to start).
    void terminateRequested();
    // The firm's name or town was read again (ReadFirmData).
    void firmNamesChanged();

private:
    void requestTerminate();
    void prepareFolder(const QString &folder);
    std::unique_ptr<IDolmOperator> makeOperator();
    void showSystemError();

    QString m_dataFolder;
    QString m_firmName;
    QString m_firmTown;
    TOperatorFactory m_operatorFactory;
    TPreviewFactory m_previewFactory;
    IFirmChooser *m_chooser = nullptr;
    IStartupProgress *m_startupProgress = nullptr;
    IParadoxRepair *m_repair = nullptr;
    std::unique_ptr<IDolmOperator> m_operator;
    std::unique_ptr<IPrintPreview> m_preview;
    bool m_terminate = false;
};

// The one data module of the program, set by the shell and by test fixtures.
TDataMod &DataMod();
// Installs the data module (not owned); nullptr removes it.
void SetDataMod(TDataMod *dataMod);
bool HasDataMod();
