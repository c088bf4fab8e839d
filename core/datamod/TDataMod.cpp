/*
 * Starts, switches and shuts down the open data folder and holds the shared tables bound to it.
 * DataModuleCreate passes the path from the ini file to OpenDataFolder, which tries one candidate
 * after another until prepareFolder succeeds or the attempt is given up. prepareFolder does the
 * ordered work: drop the old folder's connection and engine, initialise and check the tables, open
 * them, then read the firm's captions. m_dataFolder is the state these steps share, since Db(),
 * the engine and the table check all work on the folder it names.
 */
#include "TDataMod.h"

#include <exception>

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include "DataField.h"
#include "EEngineUnavailable.h"
#include "EQdException.h"
#include "CatalogueResolvers.h"
#include "Currency.h"
#include "NextNomer.h"
#include "FirmNames.h"
#include "IFirmChooser.h"
#include "IParadoxRepair.h"
#include "IStartupProgress.h"
#include "IWaitingForm.h"
#include "InitializeTables.h"
#include "ProgramFolder.h"
#include "QdFiles.h"
#include "QdMessages.h"
#include "SecondaryIndexes.h"
#include "TParadoxRepair.h"
#include "TableCatalogue.h"
#include "TFirmList.h"
#include "TIniFile.h"
#include "UnlessBusy.h"

namespace {

TDataMod *s_dataMod = nullptr;

// The fourth unusable candidate in one OpenDataFolder call ends it, so misses lead to the chooser
// three times at most. An empty candidate counts as a miss; an existing folder that fails to open
// does not.
constexpr int MaxMisses = 4;

// The engine used when the program installs none: it keeps the stale flag only;
// the payroll computations are not available.
class TPlainOperator final : public IDolmOperator
{
public:
    void MarkFirmaStale() override { m_stale = true; }
    bool FirmaStale() const override { return m_stale; }
    Currency StatutoryMRZ(int, int) override { notAvailable(); }
    int WorkDaysOfRow(int, int, const DataSet &) override { notAvailable(); }
    // There is no cache here, so the call does nothing instead of throwing like the computations.
    void DropMesecCache() override {}
    void GetMesecInfo(int, int, TMesecInfo &) override { notAvailable(); }
    void SaveMesecInfo(int, int, const TMesecInfo &) override { notAvailable(); }
    Currency AvgDailyWage(const DataSet &) override { notAvailable(); }
    Currency ObezBaseOfRow(const DataSet &) override { notAvailable(); }
    Currency NetForPayment(const DataSet &) override { notAvailable(); }
    bool IsReducedSickPayPeriod(const QDate &) override { notAvailable(); }
    Currency MaxInsurableIncome(int) override { notAvailable(); }
    int EmployerSickDays(int) override { notAvailable(); }
    int MaxEmployerSickDaysPerYear(int) override { notAvailable(); }
    Currency SmallChildBenefit(int) override { notAvailable(); }
    QString FormatSuma(Currency) override { notAvailable(); }
    QString FormatSuma2(Currency) override { notAvailable(); }
    QString NewTempFileName() override { notAvailable(); }
    QString ReportFooter() override { notAvailable(); }

private:
    // The noreturn mark lets the methods with a result call this without a return statement of
    // their own.
    [[noreturn]] static void notAvailable()
    {
        throw EQdException(QStringLiteral("Изчисленията на ведомостта не са налични."));
    }

    bool m_stale = true;
};

// The preview used when the program installs none: it shows nothing.
class TSilentPreview final : public IPrintPreview
{
public:
    bool Execute() override { return false; }
};

QString textOf(const std::exception &e)
{
    // The program's own exceptions carry their text as a QString, so it is taken directly; what()
    // of the others is read in the system's local 8-bit encoding.
    if (const auto *own = dynamic_cast<const EQdException *>(&e))
        return own->message();
    return QString::fromLocal8Bit(e.what());
}

// The first candidate of an opening: a given path with a leading "./" resolved
// against the program folder and a final separator unless it names a file; for a
// blank path the program folder itself, or nothing (the chooser opens at once)
// when it holds firm folders.
QString firstCandidate(const QString &path)
{
    const QString trimmed = path.trimmed();
    const QString programFolder = ProgramDataFolder();
    // An empty result is not a failure: OpenDataFolder counts it as the first miss and goes
    // straight to the chooser, without asking to create a folder.
    if (trimmed.isEmpty())
        return TFirmList::HasFirmSubfolders(programFolder) ? QString() : programFolder;
    QString resolved = trimmed;
    // Only the two-character prefix is replaced: "./firm1" becomes the program folder followed by
    // "firm1". Any other relative path reaches ResolveExePath as it was given.
    if (resolved.startsWith(QLatin1String("./")) || resolved.startsWith(QLatin1String(".\\")))
        resolved = programFolder + resolved.mid(2);
    return ResolveExePath(resolved);
}

} // namespace

TDataMod &DataMod()
{
    // Throws rather than returning a reference to nothing; code that can run without a data module
    // asks HasDataMod() first.
    if (!s_dataMod)
        throw EAssertionFailed(QStringLiteral("DataMod: няма създаден модул с данни"));
    return *s_dataMod;
}

void SetDataMod(TDataMod *dataMod)
{
    s_dataMod = dataMod;
}

bool HasDataMod()
{
    return s_dataMod != nullptr;
}

TDataMod::TDataMod(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataMod"));

    tblVedom.setTableName(QStringLiteral("dolmVedom"));
    tblVedom.onAfterOpen([](DataSet &ds) {
        // The number of uninsured members is shown as a whole number; null shows 0.
        if (DataField *f = ds.findField(QStringLiteral("BroiNeosig")))
            f->setOnGetText([](const DataField &field) { return QString::number(field.asInteger()); });
    });
    tblExt.setTableName(QStringLiteral("dolmExt"));
    tblDeca.setTableName(QStringLiteral("dolmDeca"));
    tblCat.setTableName(QStringLiteral("dolmCat"));
    tblBanki.setTableName(QStringLiteral("dolmBanki"));
    tblBanki.addCalcField(TFieldDecl{QStringLiteral("PulnoIme"), TFieldKind::Alpha, 40, false});
    tblBanki.onCalcFields([](DataSet &ds) {
        const QString ime = ds.fieldByName(QStringLiteral("Ime")).asString();
        const QString klon = ds.fieldByName(QStringLiteral("Klon")).asString();
        // The dash appears only when there is a Klon. The result is cut to the declared width of
        // 40: an Ime of 30 characters and a Klon of 12 make 30 + 3 + 12 = 45, so the last 5 are
        // dropped.
        const QString full = klon.isEmpty() ? ime : ime + QStringLiteral(" - ") + klon;
        ds.fieldByName(QStringLiteral("PulnoIme")).setAsString(full.left(40));
    });
    tblOtdeli.setTableName(QStringLiteral("dolmOtdeli"));
    // No row ever matches, so the float field Boln is always null.
    qryNullFieldHack.setSql(QStringLiteral("select \"Boln\" from \"dolmVedom\" where 0"));
}

TDataMod::~TDataMod()
{
    DataModuleDestroy();
    // Cleared only when it still points here, so destroying one module does not remove another
    // that was installed in the meantime.
    if (s_dataMod == this)
        s_dataMod = nullptr;
}

bool TDataMod::DataModuleCreate()
{
    // Reset so that a start after an earlier failed one can succeed and can emit
    // terminateRequested again.
    m_terminate = false;
    // Table datasets read their rows in the order of the table's primary index.
    InstallCatalogueResolvers();
    // Called for its side effect: the preview is made now, so the factory must already be
    // installed.
    prw1();
    ClearFolderAttributes(ProgramDataFolder(), false);
    // The engine is made for the data folder when the folder is opened.
    // The program formats and parses numbers and dates itself ("." and
    // "dd.mm.yyyy"), so the system's regional settings need no check.
    QString failure;
    bool engineUnavailable = false;
    try {
        // OpenDataFolder deals with failures of prepareFolder itself. The handlers below catch
        // what is thrown around it, such as while the ini file is read or written or the first
        // candidate is worked out.
        return OpenDataFolder(ReadIniPath()) && !m_terminate;
    } catch (const EEngineUnavailable &) {
        engineUnavailable = true;
    } catch (const std::exception &e) {
        failure = textOf(e);
    }
    if (engineUnavailable)
        showSystemError();
    else
        MessageDlg(QStringLiteral("Приложението не може да се свърже с базата данни поради\r\n"
                                  "вътрешна грешка с текст:\r\n")
                       + failure,
                   TMsgDlgType::mtError, {mbOK});
    requestTerminate();
    return false;
}

// The destructor calls this as well, so it runs twice when the program has already called it. The
// tables are closed before the connection they read from.
void TDataMod::DataModuleDestroy()
{
    m_operator.reset();
    CloseTables();
    if (!m_dataFolder.isEmpty())
        FolderDb::close(m_dataFolder);
    m_preview.reset();
}

void TDataMod::SetOperator(std::unique_ptr<IDolmOperator> op)
{
    // A null pointer is allowed: the next call of Operator() then makes an engine again.
    m_operator = std::move(op);
}

IDolmOperator &TDataMod::Operator()
{
    // The engine is made on first use and kept. A plain one made before any folder was open lasts
    // until prepareFolder drops it on the change of folder.
    if (!m_operator)
        m_operator = makeOperator();
    return *m_operator;
}

std::unique_ptr<IDolmOperator> TDataMod::makeOperator()
{
    if (!m_operatorFactory || m_dataFolder.isEmpty())
        return std::make_unique<TPlainOperator>();
    // The captions are passed as a function because the engine is made before ReadFirmData has run
    // for the folder; each call returns the current values. The function holds this, so it must
    // not be called after the module is gone.
    return m_operatorFactory(Db(), [this] { return TFirmCaptions{m_firmName, m_firmTown}; });
}

IPrintPreview &TDataMod::prw1()
{
    // Made once and kept until DataModuleDestroy; a factory installed after the first call has no
    // effect before then.
    if (!m_preview)
        m_preview = m_previewFactory ? m_previewFactory() : std::make_unique<TSilentPreview>();
    return *m_preview;
}

FolderDb TDataMod::Db() const
{
    if (m_dataFolder.isEmpty())
        throw EQdException(QStringLiteral("Няма отворена папка с данни."));
    return FolderDb(m_dataFolder);
}

QString TDataMod::IniFileName()
{
    // Worked out from the current directory on each call, so changing that directory makes later
    // reads and writes use another ini file.
    return QDir::current().absoluteFilePath(QStringLiteral("dolm.ini"));
}

QString TDataMod::ReadIniPath()
{
    return TIniFile(IniFileName()).ReadString(QStringLiteral("Database"), QStringLiteral("Path"),
                                              QString());
}

void TDataMod::WriteIniPath(const QString &path)
{
    TIniFile(IniFileName()).WriteString(QStringLiteral("Database"), QStringLiteral("Path"), path);
}

// Each pass of the loop either opens the candidate, or reports why not and takes the next one from
// the chooser. A cancelled chooser, a missing chooser or the last allowed miss leaves the loop and
// ends in the request to terminate.
bool TDataMod::OpenDataFolder(const QString &Path)
{
    const bool pathBlank = Path.trimmed().isEmpty();
    QString candidate = firstCandidate(Path);
    bool wasMissing = false;
    int misses = 0;
    for (;;) {
        bool usable = false;
        if (!candidate.isEmpty()) {
            if (QFileInfo(candidate).isDir()) {
                usable = true;
            } else {
                // Stays set for the rest of the call, so whichever folder is opened in the end is
                // written to the ini file.
                wasMissing = true;
                const int answer = MessageDlg(QStringLiteral("Директория ") + candidate
                                                  + QStringLiteral(" не съществува\n\r")
                                                  + QStringLiteral("Желаете ли да я създадете?"),
                                              TMsgDlgType::mtConfirmation, {mbYes, mbNo});
                if (answer == mrYes) {
                    if (QDir().mkpath(candidate) && QFileInfo(candidate).isDir())
                        usable = true;
                    else
                        ShowError(QStringLiteral("Директорията не може да бъде създадена"));
                }
            }
        }
        if (usable) {
            QString failure;
            bool engineUnavailable = false;
            try {
                prepareFolder(candidate);
            } catch (const EEngineUnavailable &) {
                engineUnavailable = true;
            } catch (const std::exception &e) {
                failure = textOf(e);
                // An empty text means success in the test below, so an exception without a message
                // needs a placeholder.
                if (failure.isEmpty())
                    failure = QStringLiteral("?");
            }
            if (!engineUnavailable && failure.isEmpty()) {
                // An existing folder that was passed in and opened at once is not written here.
                // What is stored is m_dataFolder, the form with the final separator, not the
                // candidate as typed.
                if (wasMissing || pathBlank)
                    WriteIniPath(m_dataFolder);
                return true;
            }
            // Another folder is not offered in this case; the call ends at once.
            if (engineUnavailable) {
                showSystemError();
                requestTerminate();
                return false;
            }
            ShowError(QStringLiteral("Грешка при свързване с база данни: \n\r\n\r") + failure);
        } else if (++misses >= MaxMisses) {
            break;
        }
        QString chosen;
        if (!m_chooser || !m_chooser->choose(chosen))
            break;
        // Stored before the folder is tried, so the ini file names this choice even when preparing
        // it fails.
        WriteIniPath(chosen);
        candidate = chosen;
    }
    MessageDlg(QStringLiteral("Програмата не може да стартира, защото няма зададени данни!"),
               TMsgDlgType::mtError, {mbOK});
    requestTerminate();
    return false;
}

void TDataMod::prepareFolder(const QString &candidate)
{
    const QString folder = AddTrailingBackslash(candidate);
    // Opening the same folder again keeps its connection, engine and captions; the steps after
    // this block still run in full.
    if (folder != m_dataFolder) {
        CloseTables();
        if (!m_dataFolder.isEmpty())
            FolderDb::close(m_dataFolder);
        // The engine of the old folder goes with it.
        m_operator.reset();
        // Set before the steps that can throw, because Db() and the engine factory need it. After
        // a failure the module therefore already names this folder.
        m_dataFolder = folder;
        m_firmName.clear();
        m_firmTown.clear();
    }
    ClearFolderAttributes(m_dataFolder, false);
    // The engine of the folder (made now, after the files became writable, for a
    // folder other than the last one) reads its firm data again.
    Operator().MarkFirmaStale();
    InitializeTables(m_dataFolder, &Operator());
    // The lookup indexes outside the catalogue; a table they cannot be made on is
    // left to the check that follows (its repair makes them again).
    SucceedsUnlessBusy([this] { CreateSecondaryIndexes(Db()); });
    // False leaves out the summary only; warnings about single tables still appear. A table that
    // cannot be repaired does not stop the opening here, as CheckTables just warns and returns.
    CheckTables(false);
    OpenTables();
    ReadFirmData();
}

// The signal is sent on each call, even when both texts are unchanged. Without an open folder Db()
// throws and nothing is changed.
void TDataMod::ReadFirmData()
{
    const FolderDb db = Db();
    m_firmName = FirmNameOrFolder(db.database(), m_dataFolder);
    m_firmTown = ReadFirmConfigText(db.database(), FirmTownConfigId);
    emit firmNamesChanged();
}

void TDataMod::CloseTables()
{
    // A new shared dataset must be added here and to the list in OpenTables, or it would stay open
    // when its folder is closed.
    for (DataSet *ds : {&tblVedom, &tblExt, &tblDeca, &tblCat, &tblBanki, &qryTemp1, &qryTemp2,
                        &tblOtdeli, &qryNullFieldHack})
        ds->close();
}

void TDataMod::OpenTables()
{
    CloseTables();
    const FolderDb db = Db();
    for (DataSet *ds : {&tblVedom, &tblExt, &tblDeca, &tblCat, &tblBanki, &qryTemp1, &qryTemp2,
                        &tblOtdeli, &qryNullFieldHack})
        ds->setDatabase(db);
    for (DataSet *ds : {&tblExt, &tblDeca, &tblCat, &tblOtdeli, &tblBanki, &qryNullFieldHack})
        ds->open();
}

int TDataMod::NextNomer(int Year, int Month, bool IsSobst)
{
    // The leading :: picks the free function; without it the name would find this method, which
    // does not take these arguments.
    return ::NextNomer(Db(), Year, Month, IsSobst);
}

DataField &TDataMod::NullFloatField()
{
    // Needs OpenTables to have run, since the query is opened there.
    return qryNullFieldHack.fieldByName(QStringLiteral("Boln"));
}

void TDataMod::CheckTables(bool ShowResult)
{
    const QStringList names = TableNamesInCreationOrder();

    // The progress: on the start-up window while it is shown, otherwise in a window
    // of its own. Both are cleaned up also when the check fails.
    struct StartupWork {
        // Ends the work on the start-up window if an exception leaves the check. The normal path
        // calls EndWork itself and then clears the pointer, so it is not called twice.
        IStartupProgress *progress = nullptr;
        ~StartupWork()
        {
            if (progress)
                progress->EndWork();
        }
    } startup;
    std::unique_ptr<IWaitingForm> form;
    // Exactly one of startup.progress and form is set from here on, which is why the else branches
    // below can use form without a test.
    if (m_startupProgress && m_startupProgress->IsShowing()) {
        startup.progress = m_startupProgress;
        startup.progress->BeginWork(int(names.size()));
    } else {
        form = CreateWaitingForm(QStringLiteral("Проверка на данните"), ShowResult, true, int(names.size()));
        form->Show();
    }

    std::unique_ptr<TParadoxRepair> ownRepair;
    // One repairer serves the whole loop. TParadoxRepair remembers the copy it made of the
    // database, so several damaged tables share one copy instead of each making its own.
    IParadoxRepair *repair = m_repair;
    if (!repair) {
        // One check for the opening and the menu: SQLite's full integrity check (see
        // TableCheck.h for why there is no quicker one).
        ownRepair = std::make_unique<TParadoxRepair>();
        repair = ownRepair.get();
    }

    bool intact = true;
    bool lost = false;
    for (const QString &name : names) {
        // The tables keep the names of their former files in the messages.
        const QString fileName = QLatin1Char('"') + name + QStringLiteral(".db\"");
        if (startup.progress)
            startup.progress->SetStatus(QStringLiteral("Проверка на таблица... ") + name);
        else
            form->SetStatus(name);

        // 0 is intact, 1 means rebuilding the indexes was enough, 2 means some row can be reached
        // and a rebuild is worth trying, 3 means the table is missing or no row can be reached. A
        // busy or unreadable database throws and ends the loop.
        const int result = repair->Verify(m_dataFolder, name);
        if (result != 0)
            intact = false;
        if (result == 1) {
            ShowWarning(QStringLiteral("Таблица ") + fileName + QStringLiteral(" беше коригирана."));
        } else if (result == 2) {
            if (repair->Rebuild(m_dataFolder, name)) {
                ShowWarning(QStringLiteral("Бяха открити и отстранени грешки в таблица ") + fileName);
            } else {
                ShowWarning(QStringLiteral("Таблица ") + fileName
                            + QStringLiteral(" е повредена и не можа да се поправи.\n\r")
                            + QStringLiteral("Върнете старо копие."));
                lost = true;
            }
        } else if (result != 0) {
            ShowWarning(QStringLiteral("Таблица ") + fileName
                        + QStringLiteral(" е повредена и не може да се поправи.\n\r")
                        + QStringLiteral("Върнете старо копие."));
            lost = true;
        }

        if (startup.progress)
            startup.progress->SetPosition(startup.progress->Position() + 1);
        else
            form->StepBy(1);
    }

    // The progress display goes away before the summary dialog opens.
    ownRepair.reset();
    form.reset();
    if (startup.progress) {
        startup.progress->EndWork();
        startup.progress = nullptr;
    }

    if (ShowResult) {
        // One table with result 1 and the rest 0 gives intact false and lost false, so errors are
        // reported as removed. A single failed rebuild sets lost, which outweighs any number of
        // successful repairs.
        const QString summary = intact ? QStringLiteral("Данните са OK.")
                                : lost ? QStringLiteral("Данните са повредени. Върнете архивно копие.")
                                       : QStringLiteral("Данните имаха грешки, които бяха отстранени.");
        MessageDlg(summary, TMsgDlgType::mtCustom, {mbOK});
    }
}

void TDataMod::requestTerminate()
{
    // The signal goes out once per start, even when OpenDataFolder and DataModuleCreate both ask.
    // The flag is set before the signal, so slots already see TerminateRequested() as true.
    if (m_terminate)
        return;
    m_terminate = true;
    emit terminateRequested();
}

void TDataMod::showSystemError()
{
    MessageDlg(QStringLiteral("Системна грешка. Базата данни не може да се инициализира.\r\n\r\n"
                              "Ако това съобщение продължи да се появява рестартирайте компютъра."),
               TMsgDlgType::mtError, {mbOK});
}
