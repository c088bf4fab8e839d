/*
 * Creates the catalogue's tables and then upgrades the folder, reporting failures on the way out.
 * The paragraphs mark is shared by the whole process; the step Rest_UpdateParagraphs reads and
 * sets it.
 */
#include "InitializeTables.h"

#include "EQdException.h"
#include "QdMessages.h"
#include "RestructureTables.h"
#include "TableCatalogue.h"
#include "TableCreators.h"

namespace {

bool s_paragraphsDone = false;

void showFailure(const QString &text)
{
    ShowError(QStringLiteral("Приложението не може инициализира базата данни \r\n\n\r") + text);
}

} // namespace

bool ParagraphsDone()
{
    return s_paragraphsDone;
}

void SetParagraphsDone(bool done)
{
    s_paragraphsDone = done;
}

void InitializeTables(const QString &folder, IUpgradeEngine *engine)
{
    try {
        s_paragraphsDone = false;
        for (const QString &name : TableNamesInCreationOrder())
            CreateTableByName(folder, name);
        // Runs after the loop, so the upgrade finds the tables already created.
        RestructureTables(folder, engine);
    } catch (const EAbort &) {
        // Must stand before the wider handlers, which show a message.
        throw;
    } catch (const EQdException &error) {
        showFailure(error.message());
        throw;
    } catch (const std::exception &error) {
        showFailure(QString::fromLocal8Bit(error.what()));
        throw;
    }
}
