/*
 * Holds a month's row open in a live query and its working days in m_bits, a copy that toggling
 * changes and WriteExt puts back into the row. SetDatabaseName checks the folder and loads;
 * LoadMonth reads a stored row or prepares an appended one. SetDate moves only m_date, so
 * LoadMonth has to follow before the open row matches the date.
 */
#include "TMonthDaysEditor.h"

#include "EQdException.h"
#include "FolderDb.h"
#include "MonthKey.h"
#include "QdMessages.h"
#include "TDataMod.h"

namespace {

const QString s_table = QStringLiteral("dolmExt");

} // namespace

TMonthDaysEditor::TMonthDaysEditor() : m_date(QDate::currentDate())
{
    m_date.setDate(m_date.year(), m_date.month(), 1);
}

TMonthDaysEditor::~TMonthDaysEditor()
{
    if (!IsOpen())
        return;
    // An exception that leaves a destructor ends the program, so a failed write is shown here.
    try {
        WriteExt();
    } catch (const EQdException &e) {
        ShowError(e.message());
    }
}

void TMonthDaysEditor::SetDatabaseName(const QString &folder)
{
    m_folder = folder;
    if (!FolderDb::isFirmFolder(folder) || !FolderDb(folder).tableExists(s_table))
        throw EQdException(QStringLiteral("TRabDniCalendarController: Invalid DatabaseName"));
    LoadMonth();
}

void TMonthDaysEditor::SetDate(const QDate &date)
{
    // An invalid date leaves the edited month as it was.
    if (date.isValid())
        m_date.setDate(date.year(), date.month(), 1);
}

void TMonthDaysEditor::LoadMonth()
{
    if (m_folder.isEmpty())
        return;
    // Toggles not yet written are lost from here on: the query closes without WriteExt, and both
    // paths below replace m_bits.
    m_query.close();
    m_query.setDatabase(FolderDb(m_folder));
    m_query.setLiveQuery(s_table, QStringLiteral("Godina_Mesec=?"), {MonthKey(m_date)});
    m_query.open();
    if (!m_query.isEmpty()) {
        ReadExt();
        return;
    }
    m_query.append();
    m_query.fieldByName(QStringLiteral("Godina_Mesec")).setAsDate(m_date);
    m_query.fieldByName(QStringLiteral("MRZ"))
        .setAsCurrency(DataMod().Operator().StatutoryMRZ(m_date.year(), m_date.month()));
    m_query.fieldByName(QStringLiteral("ObBrDni")).setAsInteger(m_date.daysInMonth());
    // A starting value only: WriteExt replaces it with the count of the day bits.
    m_query.fieldByName(QStringLiteral("BrDni")).setAsInteger(0);
    m_query.fieldByName(QStringLiteral("RabDniBits"))
        .setAsInteger(static_cast<int>(DefaultWorkDayBits(m_date)));
    m_query.fieldByName(QStringLiteral("VidKlas")).setAsInteger(2);
    m_bits = DefaultWorkDayBits(m_date);
}

void TMonthDaysEditor::ReadExt()
{
    if (!IsOpen())
        throw EQdException(QStringLiteral("TRabDniCalendarController.ReadExt: Query not active"));
    m_bits = static_cast<TDayBits>(m_query.fieldByName(QStringLiteral("RabDniBits")).asInteger());
}

void TMonthDaysEditor::WriteExt()
{
    if (!IsOpen())
        throw EQdException(QStringLiteral("TRabDniCalendarController.WriteExt: Query not active"));
    m_query.edit();
    m_query.fieldByName(QStringLiteral("RabDniBits")).setAsInteger(static_cast<int>(m_bits));
    // Recounted at each write, so BrDni agrees with the bits stored beside it: 21 set bits give
    // 21.
    m_query.fieldByName(QStringLiteral("BrDni")).setAsInteger(WorkDayCount());
    m_query.post();
    DataMod().Operator().DropMesecCache();
}

void TMonthDaysEditor::SaveAndClose()
{
    if (!IsOpen())
        return;
    WriteExt();
    m_query.close();
}

void TMonthDaysEditor::CloseMonth()
{
    m_query.close();
}

bool TMonthDaysEditor::IsOpen() const
{
    return m_query.active();
}

void TMonthDaysEditor::ToggleDay(int day)
{
    SetDayBit(m_bits, day, !IsDayBitSet(m_bits, day));
}
