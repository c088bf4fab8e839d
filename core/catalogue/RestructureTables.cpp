// The upgrade run: brings a folder from its stored data version to the current one
// by running the recorded steps, writing "rest.log" in the folder as it goes.

#include "RestructureTables.h"

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include "DataVersion.h"
#include "EDatabaseError.h"
#include "EDuplicateColumn.h"
#include "EQdException.h"
#include "FolderDb.h"
#include "IWaitingForm.h"
#include "MessageSink.h"
#include "QdDates.h"
#include "TRestInfo.h"
#include "Transaction.h"

namespace {

const QString s_logFileName = QStringLiteral("rest.log");

const QString s_lockMessage = QStringLiteral(
    "Данните не могат да бъдат реструктурирани.\n\rПричината може да е, че са пуснати две копия "
    "на програмата.\n\r\n\rАко това съобщение се появи пак при следващото пускане на "
    "програмата\n\rрестартирайте компютъра и тогава пуснете програмата.");

const QString s_errorsQuestion = QStringLiteral(
    "При реструктурирането на данните възникнаха грешки.\n\rИскате ли да видите отчет за "
    "начина, по който е протекло конвертирането?");

// The migrations that move a table into a side file. SQLite attaches a file only
// outside a transaction, so these run without the step's transaction and keep
// their work whole themselves: the copy aside is committed first, then the table
// is dropped and created anew in one transaction.
bool RunsOutsideStepTransaction(const QString &stepName)
{
    static const QStringList s_steps = {QStringLiteral("Rest_RecreateDolmDisk"),
                                        QStringLiteral("Rest_RecreateDolmDisk6"),
                                        QStringLiteral("Rest_RecreateDolmUv62")};
    return s_steps.contains(stepName);
}

QString nowText()
{
    const QDateTime now = QDateTime::currentDateTime();
    return DateToTextSep(QLatin1Char('.'), now.date()) + QLatin1Char(' ') + TimeToTextHhNn(now);
}

// The run's log: created empty, one line per write, each line on disk at once.
class RestLog
{
public:
    explicit RestLog(const QString &path) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            throw EQdException(QStringLiteral("Файлът %1 не може да бъде създаден: %2")
                                   .arg(QDir::toNativeSeparators(path), m_file.errorString()));
    }

    void line(const QString &text)
    {
        m_file.write(text.toUtf8());
        m_file.write("\n");
        m_file.flush();
    }

private:
    QFile m_file;
};

// How one step ended.
enum class StepResult { Done, Failed, Locked };

struct StepOutcome {
    StepResult result = StepResult::Done;
    QString text;
};

StepOutcome runStep(const QString &folder, const FolderDb &db, const TRestInfo &step,
                    IUpgradeEngine *engine, int storedVersion)
{
    const auto body = [&] {
        if (step.isProc) {
            if (!step.routine)
                throw EAssertionFailed(QStringLiteral("Стъпката %1 няма процедура").arg(step.fieldName));
            step.routine(TRestContext{db, engine, step.tableName, step.version, storedVersion});
        } else {
            AddMissingField(folder, step.tableName, step.fieldName, step.required, step.size,
                            step.fieldType);
        }
    };
    // Whatever the step did to the tables, the connection reads them afresh.
    struct ForgetSchemaAtEnd {
        const FolderDb &db;
        ~ForgetSchemaAtEnd() { db.forgetSchema(); }
    } forgetSchema{db};
    try {
        if (step.isProc && RunsOutsideStepTransaction(step.fieldName))
            body();
        else
            RunInTransaction(db, body); // a failure rolls the whole step back
    } catch (const EAbort &) {
        throw;
    } catch (const EDuplicateColumn &) {
        // The column is there already: what the step was to do is done.
        return {};
    } catch (const EDatabaseError &error) {
        return {error.isBusyOrLocked() ? StepResult::Locked : StepResult::Failed, error.message()};
    } catch (const EQdException &error) {
        return {StepResult::Failed, error.message()};
    } catch (const std::exception &error) {
        return {StepResult::Failed, QString::fromLocal8Bit(error.what())};
    }
    return {};
}

// The run itself, from opening "rest.log" to writing the new data version: the log
// and the progress window live only here, so both are closed whenever the run ends,
// by a lock or any other error too. Returns the number of errors counted.
int runSteps(const QString &folder, bool full, int storedVersion, IUpgradeEngine *engine)
{
    // The steps present now; the recreate steps call creators that record more,
    // which stay for the next run.
    const std::vector<TRestInfo> steps = RestInfoSteps();
    const FolderDb db(folder);

    RestLog log(QDir(folder).filePath(s_logFileName));
    std::unique_ptr<IWaitingForm> progress;
    if (steps.size() > 3) {
        progress = CreateWaitingForm(QStringLiteral("Реструктуриране..."), false, true,
                                     int(steps.size()));
        progress->Show();
    }

    const auto stopForLock = [&] {
        log.line(QStringLiteral("!!! Restructuring terminated because of a lock"));
        throw EQdException(s_lockMessage);
    };

    log.line(QStringLiteral("Started at ") + nowText());
    if (full)
        log.line(QStringLiteral("Doing full restructure"));
    else
        log.line(QStringLiteral("Restructuring from %1 to %2").arg(storedVersion).arg(CurrentDataVersion));

    int errors = 0;
    for (const TRestInfo &step : steps) {
        if (full || step.version >= storedVersion) {
            if (step.isProc)
                log.line(QStringLiteral("Executing ") + step.fieldName + QStringLiteral("..."));
            const StepOutcome outcome = runStep(folder, db, step, engine, storedVersion);
            if (outcome.result != StepResult::Done) {
                ++errors;
                log.line(outcome.text);
            }
            if (outcome.result == StepResult::Locked)
                stopForLock();
        }
        if (progress)
            progress->StepBy(1);
    }

    if (errors == 0)
        log.line(QStringLiteral("Restructured with no errors"));
    else
        log.line(QStringLiteral("Restructured with %1 error(s)").arg(errors));

    if (errors == 0) {
        try {
            WriteDataVersion(folder, CurrentDataVersion);
        } catch (const EDatabaseError &error) {
            log.line(error.message());
            if (error.isBusyOrLocked())
                stopForLock();
            throw;
        }
        log.line(QStringLiteral("Data version set to the last version"));
    }
    log.line(QStringLiteral("Finished at ") + nowText());
    return errors;
}

} // namespace

bool IsFullRestructure(const QStringList &arguments)
{
    for (const QString &argument : arguments)
        if (argument.toUpper() == QLatin1String("-FULLREST"))
            return true;
    return false;
}

bool IsFullRestructure()
{
    return IsFullRestructure(QCoreApplication::arguments());
}

void RestructureTables(const QString &folder, const QStringList &arguments, IUpgradeEngine *engine)
{
    const bool full = IsFullRestructure(arguments);
    const int storedVersion = ReadDataVersion(folder);
    if (!full && storedVersion == CurrentDataVersion)
        return;

    if (runSteps(folder, full, storedVersion, engine) == 0)
        return;
    if (MessageDlg(s_errorsQuestion, TMsgDlgType::mtConfirmation, {mbYes, mbNo}) == mrYes)
        MessageSink().showLog(QStringLiteral("Отчет за реконструирането на данните"),
                              QDir(folder).filePath(s_logFileName));
}

void RestructureTables(const QString &folder, IUpgradeEngine *engine)
{
    RestructureTables(folder, QCoreApplication::arguments(), engine);
}
