/*
 * Reads and writes the firm record, the month records and small lookups of the payroll database,
 * and recalculates payroll rows over a span of months. The firm record and the last month read
 * with working days are cached in the object; during a run m_run points to further maps used by
 * the month, working-day and category lookups. Saving through SaveFirmaInfo or SaveMesecInfo
 * invalidates the matching cache, so a write by another route has to do the same. RecalcMonths
 * ties these together: it opens a run, walks the rows, lets RecalcRow compute each one and posts
 * it inside its own savepoint.
 */
#include "TDolmOperator.h"

#include <QCoreApplication>
#include <QVariantList>

#include "ContributionRates.h"
#include "DataSet.h"
#include "IzpulnitelRow.h"
#include "EQdException.h"
#include "FirmSettings.h"
#include "FixedTexts.h"
#include "IWaitingForm.h"
#include "MonthKey.h"
#include "QdDates.h"
#include "QdNumbers.h"
#include "StatutoryConstants.h"
#include "StatutoryFigures.h"
#include "TParagraph.h"
#include "TQdVariantHash.h"
#include "TRecalcLookups.h"
#include "Transaction.h"

namespace {

// Two special rows of dolmVedom: Nomer -1 holds the firm record, Nomer 0 the data version in rez4.
constexpr int s_firmaNomer = -1;
constexpr int s_versionNomer = 0;
constexpr int s_unknownIzpulnitel = -2;
constexpr quint8 s_managerFlag = TCatInfo::Manager;
constexpr int s_nkidLength = 4;
constexpr int s_firmaNameLength = 33;
constexpr int s_firmaImeLength = 63;

QString textOf(const DataSet &row, const char *name)
{
    return row.fieldByName(QString::fromLatin1(name)).asString();
}

int integerOf(const DataSet &row, const char *name)
{
    return row.fieldByName(QString::fromLatin1(name)).asInteger();
}

// A key holding a whole number; 0 when it holds none.
qint32 configInteger(const FolderDb &db, const char *key)
{
    bool ok = false;
    // Surrounding blanks are dropped, but the rest must be wholly numeric: " 12 " reads 12, "12a"
    // reads 0. A caller cannot tell a stored 0 from an unreadable value.
    const int value = ReadConfigValue(db, QString::fromLatin1(key)).trimmed().toInt(&ok);
    return ok ? value : 0;
}

bool configFlag(const FolderDb &db, const char *key)
{
    return ReadConfigValue(db, QString::fromLatin1(key)) == QLatin1String("1");
}

void writeKey(const FolderDb &db, const char *key, const QString &value)
{
    WriteConfigValue(db, QString::fromLatin1(key), value);
}

QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

TDolmOperator::TDolmOperator(const FolderDb &Db, TFirmCaptionsSource Captions)
    : m_db(Db), m_captions(std::move(Captions))
{
}

TDolmOperator::~TDolmOperator() = default;

void TDolmOperator::openQuery(DataSet &Query, const QString &Table, const QString &Condition,
                              const QVariantList &Params, const QString &Order) const
{
    Query.setDatabase(m_db);
    Query.setLiveQuery(Table, Condition, Params, Order);
    Query.open();
}

// The department row of an ID; false when there is none.
bool TDolmOperator::openOtdel(DataSet &Query, int ID) const
{
    openQuery(Query, QStringLiteral("dolmOtdeli"), QStringLiteral("ID=?"), {ID});
    return !Query.isEmpty();
}

Currency TDolmOperator::StatutoryMRZ(int Year, int Month)
{
    // The leading :: matters here and in the forwards below: without it the name would find this
    // method itself and recurse without end.
    return ::StatutoryMRZ(Year, Month);
}

Currency TDolmOperator::MaxInsurableIncome(int Year)
{
    return ::MaxInsurableIncome(Year);
}

int TDolmOperator::EmployerSickDays(int Year)
{
    return ::EmployerSickDays(Year);
}

int TDolmOperator::MaxEmployerSickDaysPerYear(int Year)
{
    return ::MaxEmployerSickDaysPerYear(Year);
}

Currency TDolmOperator::SmallChildBenefit(int Year)
{
    return ::SmallChildBenefit(Year);
}

// Needed whenever dolmExt changes, since the single-month cache and, in a run, the Months and
// RabDniBits maps would go on answering with old values. The maps Kinds and Categories are left
// alone.
void TDolmOperator::DropMesecCache()
{
    m_mesecCache = TMesecCache();
    if (m_run) {
        m_run->Months.clear();
        m_run->RabDniBits.clear();
    }
}

TObezVidCache *TDolmOperator::RunVidCache() const
{
    return m_run ? &m_run->Kinds : nullptr;
}

// Only the outermost run is taken: while one is active a second call returns false and the first
// one's maps stay in use. The pointer is borrowed, so Lookups must stay alive until endLookupRun
// has been called with it.
bool TDolmOperator::beginLookupRun(TRecalcLookups *Lookups)
{
    if (m_run)
        return false;
    m_run = Lookups;
    return true;
}

void TDolmOperator::endLookupRun(TRecalcLookups *Lookups)
{
    // A nested run that was refused does not match here, so ending it leaves the outer run in
    // place.
    if (m_run == Lookups)
        m_run = nullptr;
}

// ---- The firm record ----

void TDolmOperator::GetFirmaInfo(TFirmaInfo &Info)
{
    if (!FFirmaStale) {
        Info = FFirmaInfo;
        return;
    }
    const FolderDb &db = m_db;
    // Reading into a fresh local means that a missing firm row gives default fields, and that a
    // read that throws leaves the cache stale and Info untouched.
    TFirmaInfo read;
    DataSet row;
    openQuery(row, QStringLiteral("dolmVedom"), QStringLiteral("Nomer=?"), {s_firmaNomer});
    if (!row.isEmpty()) {
        read.Adres = textOf(row, "Adres");
        // The firm row reuses columns under other meanings: Ime holds Bulstat, Familia DanGrad,
        // Naseleno FRCPodrazdel and Oblast Telefon. SaveFirmaInfo must keep the same pairs.
        read.Bulstat = textOf(row, "Ime");
        read.DanGrad = textOf(row, "Familia");
        read.FRCPodrazdel = textOf(row, "Naseleno");
        read.PostCode = integerOf(row, "PostCode");
        read.Telefon = textOf(row, "Oblast");
    }
    row.close();
    read.Budget = configFlag(db, "budget");
    read.OsigKasa = configFlag(db, "osig_kasa");
    read.porN_2010 = configInteger(db, "porN_2010");
    read.porN_2011 = configInteger(db, "porN_2011");
    read.NKID2008 = ReadConfigValue(db, QStringLiteral("firma_NKID2008")).left(s_nkidLength);
    read.MOL = ReadConfigValue(db, QStringLiteral("firma_MOL"));
    read.MOL_EGN = ReadConfigValue(db, QStringLiteral("firma_MOL_EGN"));
    read.MOL_Dluj = ReadConfigValue(db, QStringLiteral("firma_MOL_dluj"));
    FFirmaInfo = read;
    FFirmaStale = false;
    Info = read;
}

void TDolmOperator::SaveFirmaInfo(const TFirmaInfo &Info)
{
    // Set before the transaction so that a failed save also forces a fresh read, and again after
    // it in case a GetFirmaInfo call in between filled the cache.
    FFirmaStale = true;
    const FolderDb &db = m_db;
    RunInTransaction(db, [&] {
        DataSet row;
        openQuery(row, QStringLiteral("dolmVedom"), QStringLiteral("Nomer=?"), {s_firmaNomer});
        if (row.isEmpty()) {
            row.append();
            row.fieldByName(QStringLiteral("Nomer")).setAsInteger(s_firmaNomer);
        } else {
            row.edit();
        }
        row.fieldByName(QStringLiteral("Godina_mesec")).setAsDate(EmptyDate());
        row.fieldByName(QStringLiteral("ime")).setAsString(Info.Bulstat);
        row.fieldByName(QStringLiteral("Dlujnost")).clear();
        row.fieldByName(QStringLiteral("Familia")).setAsString(Info.DanGrad);
        row.fieldByName(QStringLiteral("Adres")).setAsString(Info.Adres);
        row.fieldByName(QStringLiteral("vid")).setAsInteger(0);
        row.fieldByName(QStringLiteral("EGN")).setAsString(QStringLiteral("0000000000"));
        row.fieldByName(QStringLiteral("Naseleno")).setAsString(Info.FRCPodrazdel);
        row.fieldByName(QStringLiteral("Oblast")).setAsString(Info.Telefon);
        row.fieldByName(QStringLiteral("PostCode")).setAsInteger(Info.PostCode);
        row.post();

        writeKey(db, "firma_MOL", Info.MOL);
        writeKey(db, "firma_MOL_EGN", Info.MOL_EGN);
        writeKey(db, "firma_MOL_dluj", Info.MOL_Dluj);
        // Stored in full, while GetFirmaInfo cuts it to s_nkidLength, so a longer text comes back
        // as its first 4 characters.
        writeKey(db, "firma_NKID2008", Info.NKID2008);
        writeKey(db, "porN_2010", QString::number(Info.porN_2010));
        writeKey(db, "porN_2011", QString::number(Info.porN_2011));
        writeKey(db, "budget", flagText(Info.Budget));
        writeKey(db, "osig_kasa", flagText(Info.OsigKasa));
    });
    FFirmaStale = true;
}

QString TDolmOperator::GetFirmaBulstat()
{
    TFirmaInfo info;
    GetFirmaInfo(info);
    return info.Bulstat;
}

bool TDolmOperator::IsOsigKasa()
{
    TFirmaInfo info;
    GetFirmaInfo(info);
    return info.OsigKasa;
}

QString TDolmOperator::GetFirmaNKID2008(qint16 Year)
{
    (void)Year;
    TFirmaInfo info;
    GetFirmaInfo(info);
    return info.NKID2008;
}

void TDolmOperator::PutFirmaVars(TQdVariantHash &Hash, const TFirmaInfo &Info)
{
    // The captions source may be empty; default captions are used then instead of calling it.
    const TFirmCaptions captions = m_captions ? m_captions() : TFirmCaptions();
    Hash.SetString(QStringLiteral("FirmaIme"), FirmaReportName(captions.Name, captions.Town));
    Hash.SetString(QStringLiteral("FirmaGrad"), captions.Town);
    Hash.SetString(QStringLiteral("FirmaAdres"), Info.Adres);
    Hash.SetString(QStringLiteral("FirmaBulstat"), Info.Bulstat);
    Hash.SetString(QStringLiteral("FirmaNDR"), Info.NDR);
    Hash.SetString(QStringLiteral("FirmaDanGrad"), Info.DanGrad);
    Hash.SetString(QStringLiteral("FirmaFRCPodrazdel"), Info.FRCPodrazdel);
    Hash.SetString(QStringLiteral("FirmaTelefon"), Info.Telefon);
    Hash.SetInteger(QStringLiteral("FirmaKID"), Info.porN_2011);
    Hash.SetString(QStringLiteral("FirmaPostCode"), QString::number(Info.PostCode));
}

// ---- The month record ----

void TDolmOperator::GetMesecInfo(int Year, int Month, TMesecInfo &Info)
{
    const QString &folder = m_db.folder();
    TMesecCache &cache = m_mesecCache;
    // The folder is part of the key because the same year and month in another folder are a
    // different record.
    if (cache.valid && cache.year == Year && cache.month == Month && cache.folder == folder) {
        Info = cache.info;
        return;
    }
    // A run keeps the months with working days, as the cache above does.
    const int runKey = Year * 100 + Month;
    std::optional<TMesecInfo> stored;
    if (m_run && m_run->Months.count(runKey) != 0) {
        stored = m_run->Months.at(runKey);
    } else {
        stored = readMesecInfo(Year, Month);
        // A month without a row or without working days is not remembered, so it is read again on
        // the next call and a later change to it is seen. The key for March 2024 is 202403.
        if (m_run && stored && stored->BrDni != 0)
            m_run->Months.emplace(runKey, *stored);
    }
    if (!stored) {
        // The defaults; the cache is left as it is.
        Info.ObBrDni = 0;
        // BrDni is 0 here even though RabDniBits gets the default pattern; the count is not
        // derived from the bits as it is in readMesecInfo.
        Info.BrDni = 0;
        Info.MRZ = StatutoryMRZ(Year, Month);
        Info.VidKlas = 2;
        Info.RabDniBits = DefaultWorkDayBits(QDate(Year, Month, 1));
        Info.IzplatNa = EmptyDate();
        return;
    }
    const TMesecInfo read = *stored;
    Info = read;
    if (read.BrDni != 0) {
        cache.valid = true;
        cache.folder = folder;
        cache.year = Year;
        cache.month = Month;
        cache.info = read;
    } else {
        // A month without working days also drops whatever month was cached before, so a valid
        // cache holds only a month whose BrDni is not 0.
        cache = TMesecCache();
    }
}

std::optional<TMesecInfo> TDolmOperator::readMesecInfo(int Year, int Month)
{
    DataSet row;
    openQuery(row, QStringLiteral("dolmExt"), QStringLiteral("Godina_Mesec=?"),
              {MonthKey(Year, Month)});
    if (row.isEmpty())
        return std::nullopt;
    // The columns of later data versions read as null in a folder whose upgrade has
    // not added them yet (the upgrade computes working days of rows).
    const auto later = [&row](const char *name) -> const DataField * {
        return row.findField(QString::fromLatin1(name));
    };
    TMesecInfo read;
    read.ObBrDni = integerOf(row, "ObBrDni");
    const DataField *bits = later("RabDniBits");
    read.RabDniBits = bits ? static_cast<TDayBits>(bits->asInteger()) : 0;
    // The count comes from RabDniBits; the BrDni column is not read here, so a row whose bits are
    // 0 or whose bits column is absent yields no working days and is not cached.
    read.BrDni = CountDayBits(read.RabDniBits);
    read.MRZ = row.fieldByName(QStringLiteral("MRZ")).asCurrency();
    const DataField *vidKlas = later("VidKlas");
    read.VidKlas = vidKlas ? vidKlas->asInteger() : 0;
    if (read.VidKlas == 0)
        read.VidKlas = 2;
    const DataField *izplatNa = later("IzplatNa");
    read.IzplatNa = izplatNa ? izplatNa->asDate() : EmptyDate();
    return read;
}

void TDolmOperator::GetMesecInfoOf(TMesecInfo &Info, const QDate &Date)
{
    GetMesecInfo(Date.year(), Date.month(), Info);
}

void TDolmOperator::SaveMesecInfo(int Year, int Month, const TMesecInfo &Info)
{
    const QVariant key = MonthKey(Year, Month);
    // Checked before the caches are dropped and the row is opened, so an invalid month changes
    // nothing.
    if (key.isNull())
        throw EAssertionFailed(QStringLiteral("SaveMesecInfo: невалиден месец %1.%2").arg(Month).arg(Year));
    DropMesecCache();
    DataSet row;
    openQuery(row, QStringLiteral("dolmExt"), QStringLiteral("Godina_Mesec=?"), {key});
    if (row.isEmpty()) {
        row.append();
        row.fieldByName(QStringLiteral("Godina_Mesec")).setAsDate(QDate(Year, Month, 1));
        // The required columns of a new row that the record does not give.
        row.fieldByName(QStringLiteral("ObBrDni")).setAsInteger(0);
        row.fieldByName(QStringLiteral("BrDni")).setAsInteger(0);
        row.fieldByName(QStringLiteral("MRZ")).setAsCurrency(StatutoryMRZ(Year, Month));
    } else {
        row.edit();
    }
    // A 0 in ObBrDni, BrDni or MRZ means not given and keeps the stored value, so these columns
    // cannot be reset to 0 through this method. VidKlas and IzplatNa are written each time.
    if (Info.ObBrDni != 0)
        row.fieldByName(QStringLiteral("ObBrDni")).setAsInteger(Info.ObBrDni);
    if (Info.BrDni != 0)
        row.fieldByName(QStringLiteral("BrDni")).setAsInteger(Info.BrDni);
    if (!Info.MRZ.isZero())
        row.fieldByName(QStringLiteral("MRZ")).setAsCurrency(Info.MRZ);
    row.fieldByName(QStringLiteral("VidKlas")).setAsInteger(Info.VidKlas == 0 ? 2 : Info.VidKlas);
    row.fieldByName(QStringLiteral("IzplatNa"))
        .setAsDate(IsEmptyDate(Info.IzplatNa) ? EmptyDate() : Info.IzplatNa);
    row.post();
}

void TDolmOperator::SaveMesecInfoOf(const TMesecInfo &Info, const QDate &Date)
{
    SaveMesecInfo(Date.year(), Date.month(), Info);
}

TDayBits TDolmOperator::GetRabDniBits(const QDate &Date)
{
    const auto read = [&]() -> TDayBits {
        const QVariant bits =
            m_db.scalar(QStringLiteral("select RabDniBits from dolmExt where Godina_Mesec=?"),
                        {MonthKey(Date.year(), Date.month())});
        return bits.isNull() ? 0 : static_cast<TDayBits>(bits.toLongLong());
    };
    // Outside a run each call queries the database. In a run the bits are remembered under year *
    // 100 + month, and DropMesecCache forgets them.
    return m_run ? RememberedIn(m_run->RabDniBits, Date.year() * 100 + Date.month(), read) : read();
}

// ---- The payroll row being computed ----

double TDolmOperator::RowValue(const QString &Name) const
{
    if (!FCurRow)
        throw EAssertionFailed(QStringLiteral("RowValue: няма текущ ред"));
    // Passing through Currency rounds the stored double to 1/10,000, so 12.34567 reads as 12.3457.
    return Currency::fromStorage(FCurRow->fieldByName(Name).asFloat()).toStorage();
}

void TDolmOperator::SetRowField(const QString &Name, double Value)
{
    if (!FCurRow)
        throw EAssertionFailed(QStringLiteral("SetRowField: няма текущ ред"));
    const TDataSetState state = FCurRow->state();
    // In another state the value is dropped without an exception, so a caller that needs the write
    // must put the row into edit or insert state first.
    if (state == TDataSetState::Edit || state == TDataSetState::Insert)
        FCurRow->fieldByName(Name).setAsFloat(Value);
}

void TDolmOperator::RoundRowField(const QString &Name)
{
    SetRowField(Name, Currency::fromStorage(RowValue(Name)).roundToCents().toStorage());
}

void TDolmOperator::RoundScaled2(Currency &Amount)
{
    Amount = Amount.roundToCents();
}

// ---- Small getters ----

int TDolmOperator::GetDataVersion()
{
    DataSet row;
    openQuery(row, QStringLiteral("dolmVedom"), QStringLiteral("Nomer=?"), {s_versionNomer});
    return row.isEmpty() ? -1 : integerOf(row, "rez4");
}

void TDolmOperator::GetCatInfo(int ID, TCatInfo &Info)
{
    // Only these two are cleared for an unknown ID; ID and ImeCat keep what the caller passed in,
    // so start with a fresh TCatInfo if they matter.
    Info.CatTrud = 0;
    Info.Flags = 0;
    const std::optional<TCatInfo> stored =
        m_run ? RememberedIn(m_run->Categories, ID, [&] { return readCatInfo(ID); }) : readCatInfo(ID);
    if (stored)
        Info = *stored;
}

std::optional<TCatInfo> TDolmOperator::readCatInfo(int ID)
{
    DataSet row;
    openQuery(row, QStringLiteral("dolmCat"), QStringLiteral("ID=?"), {ID});
    if (row.isEmpty())
        return std::nullopt;
    TCatInfo info;
    info.ID = integerOf(row, "ID");
    info.ImeCat = textOf(row, "ImeCat");
    info.CatTrud = static_cast<quint8>(integerOf(row, "CatTrud"));
    // Stored flags 7 come out as 5: the bit of value 2 is masked off before the record is returned
    // or remembered.
    info.Flags = static_cast<quint8>(integerOf(row, "Flags") & ~s_managerFlag);
    return info;
}

void TDolmOperator::GetIzpulnitel(int ID, TIzpulnitel &Info)
{
    DataSet row;
    openQuery(row, QStringLiteral("dolmNom"), QStringLiteral("Type=? and ID=?"), {1, ID});
    if (row.isEmpty()) {
        // For an unknown ID just the ID field is set, to -2; the other fields keep the caller's
        // values.
        Info.ID = s_unknownIzpulnitel;
        return;
    }
    ReadIzpulnitelRow(row, Info);
}

QString TDolmOperator::GetOtdelName(int ID)
{
    DataSet row;
    if (!openOtdel(row, ID))
        return QStringLiteral("*** Неизвестен отдел");
    return textOf(row, "Ime");
}

QString TDolmOperator::GetOtdelBulstat(int ID)
{
    DataSet row;
    return openOtdel(row, ID) ? textOf(row, "BulstatChOK") : QString();
}

QString TDolmOperator::GetOtdelNKID(int ID)
{
    DataSet row;
    return openOtdel(row, ID) ? textOf(row, "NKID") : QString();
}

int TDolmOperator::GetOtdelPorNomer(int ID)
{
    DataSet row;
    return openOtdel(row, ID) ? integerOf(row, "PorNomer") : 0;
}

TRate TDolmOperator::ParagraphRate(const TParagraph &Line, int Year, bool EmployeeSide, int Month)
{
    ParagraphRateFields fields;
    fields.Code = Line.RateCode;
    fields.Old = Line.Old;
    fields.Sluz = Line.Sluz;
    fields.Cat1 = Line.Cat1;
    fields.Cat2 = Line.Cat2;
    fields.Cat3 = Line.Cat3;
    TFirmaInfo firm;
    // Answered from the firm cache after the first read, until a save or a failed recalculation
    // marks the cache stale.
    GetFirmaInfo(firm);
    return ParagraphRateOf(fields, Year, EmployeeSide, Month, firm.NKID2008);
}

// ---- Recalculation ----

void TDolmOperator::RecalcMonths(qint16 Count, const QDate &Month)
{
    // Count is the number of further months: from March with Count 2 the span is March, April and
    // May, because the upper bound is included. Count 0 takes the single month.
    const QDate first = FirstDayOfMonth(Month);
    DataSet rows;
    // Ordering by month first keeps the rows of one month together, so the single-month cache in
    // GetMesecInfo can serve them one after another.
    const QString order = QStringLiteral("Godina_Mesec, Nomer, IsSobst");
    if (Count == 0) {
        openQuery(rows, QStringLiteral("dolmVedom"), QStringLiteral("Godina_Mesec=?"),
                  {MonthKey(first)}, order);
    } else {
        const QDate last = first.addMonths(Count);
        openQuery(rows, QStringLiteral("dolmVedom"),
                  QStringLiteral("Godina_Mesec>=? and Godina_Mesec<=?"),
                  {MonthKey(first), MonthKey(last)}, order);
    }
    // The lookups of every row are read once for the run.
    const TRecalcLookups lookups(*this);
    const std::unique_ptr<IWaitingForm> form =
        CreateWaitingForm(QStringLiteral("Преизчисляване..."), true, true, rows.recordCount());
    form->Show();
    // One transaction for the run; each row a savepoint inside it (the dataset's
    // post, run inside, writes within that savepoint).
    Transaction run(m_db);
    try {
        int index = 0;
        for (rows.first(); !rows.eof(); rows.next()) {
            // Pending events are handled on each tenth row, so the waiting form can repaint. Their
            // handlers run while the transaction of the run is open.
            if (++index % 10 == 0)
                QCoreApplication::processEvents();
            // Left without a commit it rolls this row back, which happens when RecalcRow or post
            // throws; the rows before it are not affected.
            Transaction row(m_db);
            const QDate month = rows.fieldByName(QStringLiteral("Godina_Mesec")).asDate();
            TMesecInfo info;
            GetMesecInfo(month.year(), month.month(), info);
            RecalcRow(rows, month.year(), month.month(), false);
            // The row is posted only when RecalcRow has left it in edit state, and before
            // row.commit() so that the write belongs to the savepoint.
            if (rows.state() == TDataSetState::Edit)
                rows.post();
            row.commit();
            form->StepBy(1);
        }
    } catch (...) {
        // The failed row's changes are rolled back by now; the cached records may
        // have been read from them.
        DropMesecCache();
        FFirmaStale = true;
        // The rows done before it stay.
        run.commit();
        // Rethrown after the commit, so the caller learns of the failure although the earlier rows
        // are saved.
        throw;
    }
    run.commit();
}

// ---- Free functions ----

void RoundExt2(long double &Value)
{
    Value = RoundToDecimals(Value, 2);
}

QString FirmaReportName(const QString &Name, const QString &Town)
{
    // A name of up to 30 characters keeps the whole " - " (30 + 3 = 33); a longer one loses part
    // or all of it. The town then has at least 30 of the 63 characters.
    const QString named = (Name + QStringLiteral(" - ")).left(s_firmaNameLength);
    return (named + Town).left(s_firmaImeLength);
}

TThresholdFirm ThresholdFirmOf(const TFirmaInfo &Info)
{
    TThresholdFirm firm;
    firm.porN_2010 = Info.porN_2010;
    firm.porN_2011 = Info.porN_2011;
    firm.Budget = Info.Budget;
    return firm;
}

QString TDolmOperator::FormatSuma(Currency Amount)
{
    return ::FormatSuma(Amount);
}

QString TDolmOperator::FormatSuma2(Currency Amount)
{
    return ::FormatSuma2(Amount);
}

QString TDolmOperator::NewTempFileName()
{
    return ::NewTempFileName();
}

QString TDolmOperator::ReportFooter()
{
    return ::ReportFooter();
}
