/*
 * Builds the payslips of a month as lists of text lines and lays them out on pages. Prepare must
 * run first: it opens a transaction in which buildAll reads the payroll rows and BuildFish turns
 * each into a payslip kept in m_fishove. RenderToFile then works from that list alone, so the same
 * payslips can be laid out for several page sizes without reading the database again. With the
 * employer's part switched on, each payslip also needs its own run of the obligations calculation,
 * whose results are read back from a table.
 */
#include "TFishActiveText.h"

#include <QDate>
#include <QSqlQuery>

#include "DataField.h"
#include "DataSet.h"
#include "FishLayout.h"
#include "FishLines.h"
#include "MonthKey.h"
#include "ObezGroup.h"
#include "TDolmOperator.h"
#include "TMesecInfo.h"
#include "TObez.h"
#include "TObezEnumerator.h"
#include "TObezVid.h"
#include "TRecalcLookups.h"
#include "TSobstTotals.h"
#include "TVedomostWriter.h"
#include "TWaitCursor.h"
#include "Transaction.h"

namespace {

// The loaded records of the person, as the payslip shows them.
QList<TFishObez> loadRecords(TObezEnumerator &Obezs, int VedomID, const QString &EGN, ObezGroup Group,
                             const QDate &Month)
{
    // The enumerator is shared by all calls, so the values are copied into plain records before
    // the next Load.
    Obezs.Load(VedomID, EGN, Group, Month);
    QList<TFishObez> records;
    for (int i = 0; i < Obezs.Count(); ++i) {
        const TObez &record = Obezs.Records(i);
        const TObezVid *kind = record.Vid();
        TFishObez obez;
        // A record may have no kind; it then keeps the initial texts and flag of TFishObez, while
        // its days and amounts are still shown.
        if (kind) {
            obez.TextBrDni = kind->TextBrDni();
            obez.TextSuma = kind->TextSuma();
            obez.OblSDOD = (kind->Flags() & TObezVid::FlagDOD) != 0;
        }
        obez.BrDni = record.GetBrDni();
        obez.BrDniRL = record.GetBrDniRL();
        obez.Suma = Currency::fromReal(record.GetSuma());
        obez.SumaRL = Currency::fromReal(record.GetSumaRL());
        records << obez;
    }
    return records;
}

} // namespace

TFishActiveText::TFishActiveText(const TFishServices &Services, int Godina, int Mesec, int Nomer, bool WithSobst,
                                 bool WithEGN)
    : m_services(Services), m_godina(Godina), m_mesec(Mesec), m_nomer(Nomer), m_withSobst(WithSobst),
      m_withEGN(WithEGN)
{
}

TFishActiveText::~TFishActiveText() = default;

QString TFishActiveText::GetTitle()
{
    return QStringLiteral("Фишове");
}

void TFishActiveText::RenderToFile(int charsPerRow, int rowsPerPage, const QString &fileName)
{
    TVedomostWriter writer;
    // The block width depends on the same m_withSobst that decided in BuildFish whether the
    // employer's part was added, so the columns fit the prepared lines.
    writer.WriteLines(FishPageLines(m_fishove, FishBlockWidth(m_withSobst), charsPerRow, rowsPerPage));
    writer.Save(fileName);
}

void TFishActiveText::Prepare()
{
    TActiveText::Prepare();
    TWaitCursor hourglass;
    // Emptied first, because buildAll appends and a second Prepare would otherwise double the
    // payslips.
    m_fishove.clear();
    // The lookups of the rows and of the employer's parts are read once for the run.
    TRecalcLookups run(m_services.Engine);
    // The employer's parts rebuild the month's obligations once per employee: all of
    // them or none.
    RunInTransaction(m_services.Db, [this] { buildAll(); });
    // Ordering waits until all payslips are built, because it needs the complete list.
    OrderFishove(m_fishove);
}

// Sets m_brDni and m_firm before the loop, as BuildFish reads both for every payslip.
void TFishActiveText::buildAll()
{
    TMesecInfo month;
    m_services.Engine.GetMesecInfo(m_godina, m_mesec, month);
    m_brDni = month.BrDni;
    m_firm = m_services.Firm.Name.trimmed() + QStringLiteral(" - ") + m_services.Firm.Town.trimmed();

    // A row whose Vid is null is left out too, since the comparison with 1 is then not true.
    QString sql = QStringLiteral("select * from dolmVedom where Vid<>1 and Godina_Mesec=?");
    QVariantList binds{MonthKey(m_godina, m_mesec)};
    // The values are bound by position: the month comes first and the number second, in the order
    // of their question marks.
    if (m_nomer != 0) {
        sql += QStringLiteral(" and nomer=?");
        binds << m_nomer;
    }
    sql += QStringLiteral(" order by godina_mesec, nomer, IsSobst");
    DataSet rows(m_services.Db);
    rows.setSql(sql, binds);
    rows.open();

    TObezEnumerator obezs(m_services.Db, m_services.Engine);
    // Must come after Prepare has set up the run's lookups, so that the enumerator takes its kinds
    // from the engine's run cache.
    obezs.SetVidCache(m_services.Engine.RunVidCache());
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList fish;
        BuildFish(rows, obezs, fish);
        m_fishove << fish;
    }
}

// Fills Fish with the employee's own lines first; the employer's part is then added to those
// lines, so the order of the two steps matters. Obezs is only a working object lent by buildAll.
void TFishActiveText::BuildFish(const DataSet &Row, TObezEnumerator &Obezs, QStringList &Fish)
{
    const QDate month(m_godina, m_mesec, 1);
    const int id = Row.fieldByName(QStringLiteral("ID")).asInteger();
    const int nomer = Row.fieldByName(QStringLiteral("nomer")).asInteger();
    const QString egn = Row.fieldByName(QStringLiteral("EGN")).asString();

    TFishSources sources;
    sources.Firm = m_firm;
    sources.Godina = m_godina;
    sources.Mesec = m_mesec;
    sources.BrDni = m_brDni;
    sources.WithEGN = m_withEGN;
    // The same enumerator serves both groups in turn: first the records outside the payroll
    // fields, then the deductions.
    sources.Obezs = loadRecords(Obezs, id, egn, ObezGroups::WithoutVedomFields, month);
    sources.Udrujki = loadRecords(Obezs, id, egn, ObezGroups::Deductions, month);
    ReadDoplKtList(Row, sources.DoplKt);
    Fish = FishLines(Row, m_services.NullField, sources);
    if (!m_withSobst)
        return;

    // The obligations of this employee alone, payroll rows only.
    TSobstScope scope;
    // The scope is narrowed by both EGN and number, so another payroll row of the same person is
    // not mixed into this payslip. Owners and others are both admitted because the row may be of
    // either sort.
    scope.parts = SobstParts::PayrollRows;
    scope.rows = SobstRows::Owners | SobstRows::Others;
    scope.egn = egn;
    scope.nomer = nomer;
    TSobstTotals totals;
    m_services.Engine.CalcSobst(m_godina, m_mesec, scope, totals);
    QList<TFishSobstLine> lines;
    // The query filters by month only. It yields this employee's lines because CalcSobst has just
    // rebuilt the month for the scope above, so it must directly follow that call and precede the
    // next employee's.
    QSqlQuery query = m_services.Db.exec(
        QStringLiteral("select Text, Paragraph, Suma_sobst from dolmSobst where Godina_Mesec=? order by ID"),
        {MonthKey(m_godina, m_mesec)});
    while (query.next())
        lines << TFishSobstLine{query.value(0).toString(), query.value(1).toString(),
                                Currency::fromStorage(query.value(2).toDouble())};
    AddEmployerPart(Fish, lines);
}
