/*
 * Turns rows of dolmObezVid into kind objects, supplies the neutral behaviour that derived kinds
 * override, and moves argument values between records, period defaults and the working
 * TAutoGenInfo. A lookup by internal kind first finds an ID, then goes through GetVidObj to
 * MakeVidObj, where the class is chosen. Arguments travel in ten slots: slot i belongs to column
 * arg(i+1), and the virtual GetArgDefs says which slots are used, under what name and with which
 * type. A derived kind that overrides GetArgDefs therefore also changes how defaults, stored
 * values and lookups by name work here.
 */
#include "TObezVid.h"

#include <QSqlQuery>

#include "DataSet.h"
#include "EObezVidNotFound.h"
#include "EQdException.h"
#include "ERecordNotFound.h"
#include "IObez.h"
#include "InternalObezTable.h"
#include "MonthKey.h"
#include "ObezArgText.h"
#include "ObezSql.h"
#include "QdValues.h"
#include "TBolnLikeObezVid.h"
#include "TBolnObezVid.h"
#include "TCh54_ObezVid.h"
#include "TMai4ObezVid.h"
#include "TPastEvaluatedObezVid.h"
#include "TProfBolObezVid.h"
#include "TSumaObezVid.h"
#include "TTrZloObezVid.h"
#include "TUdrujkaVid.h"

namespace {

QString argColumn(int index)
{
    return QStringLiteral("arg%1").arg(index + 1);
}

} // namespace

TObezVid::TObezVid(const FolderDb &Db, const DataSet &Row)
    : m_db(Db),
      m_ime(Row.fieldByName(QStringLiteral("Ime")).asString()),
      m_id(Row.fieldByName(QStringLiteral("ID")).asInteger()),
      m_textBrDni(Row.fieldByName(QStringLiteral("TextBrDni")).asString()),
      m_textSuma(Row.fieldByName(QStringLiteral("TextSuma")).asString()),
      m_tegPar(Row.fieldByName(QStringLiteral("TegPar")).asString()),
      m_tegParIme(Row.fieldByName(QStringLiteral("TegParIme")).asString())
{
    // Each true column adds its own bit to m_flags, which starts at 0: OblSocOs and Obl_S_DOD
    // alone give 1 + 8 = 9.
    const struct { const char *column; unsigned char flag; } flags[] = {
        {"OblSocOs", FlagSocOs}, {"OblZOV", FlagZOV}, {"OblDZPO", FlagDZPO}, {"Obl_S_DOD", FlagDOD}};
    for (const auto &f : flags) {
        if (Row.fieldByName(QString::fromLatin1(f.column)).asBoolean())
            m_flags |= f.flag;
    }
}

TObezVid::~TObezVid() = default;

std::unique_ptr<TObezVid> TObezVid::GetVidObj(const FolderDb &Db, int ID)
{
    DataSet row(Db);
    row.setLiveQuery(QStringLiteral("dolmObezVid"), QStringLiteral("ID=?"), {ID});
    row.open();
    if (row.isEmpty())
        throw EObezVidNotFound(ID);
    return MakeVidObj(Db, row);
}

std::unique_ptr<TObezVid> TObezVid::MakeVidObj(const FolderDb &Db, const DataSet &Row)
{
    const int ID = Row.fieldByName(QStringLiteral("ID")).asInteger();
    // Bits above the low seven are dropped before the choice: a stored 129 is handled as 1, and a
    // stored 128 becomes 0 and raises the error of an undefined internal kind.
    const int internalVid = Row.fieldByName(QStringLiteral("InternalVid")).asInteger() & ObezInternal::Mask;
    switch (internalVid) {
    case 0:
        throw EAssertionFailed(
            QStringLiteral("Избраният вид %1 няма дефиниран вътрешен тип").arg(ID));
    case ObezInternal::Boln:
        return std::make_unique<TBolnObezVid>(Db, Row);
    case ObezInternal::Mai4:
        return std::make_unique<TMai4ObezVid>(Db, Row);
    case ObezInternal::Suma:
        return std::make_unique<TSumaObezVid>(Db, Row);
    case ObezInternal::PastEvaluated:
        return std::make_unique<TPastEvaluatedObezVid>(Db, Row);
    case ObezInternal::Udrujka:
        return std::make_unique<TUdrujkaVid>(Db, Row);
    case ObezInternal::BolnLike:
        return std::make_unique<TBolnLikeObezVid>(Db, Row);
    case ObezInternal::Ch54:
        return std::make_unique<TCh54_ObezVid>(Db, Row);
    case ObezInternal::TrZlo:
        return std::make_unique<TTrZloObezVid>(Db, Row);
    case ObezInternal::ProfBol:
        return std::make_unique<TProfBolObezVid>(Db, Row);
    default:
        break;
    }
    throw EAssertionFailed(QStringLiteral("Не поддържан тип обект за обезщетения"));
}

// Compares the stored number as it is, so a row holding 129 is not found when 1 is asked for,
// although MakeVidObj would handle it as 1.
QVariant TObezVid::FirstIDOfInternalVid(const FolderDb &Db, int InternalVid)
{
    return Db.scalar(QStringLiteral("select ID from dolmObezVid where InternalVid=? order by ")
                         + PrimaryIndexOrder(QStringLiteral("dolmObezVid")),
                     {InternalVid});
}

std::unique_ptr<TObezVid> TObezVid::GetVidObjByInternalVid(const FolderDb &Db, int InternalVid,
                                                           bool AllowMissing)
{
    const QVariant id = FirstIDOfInternalVid(Db, InternalVid);
    if (!id.isValid())
        return MissingInternalVid(AllowMissing);
    // The row is read again by its ID, so the errors of GetVidObj can still be raised here even
    // when AllowMissing is true.
    return GetVidObj(Db, id.toInt());
}

// Kept apart from the lookup so that TObezVidCache, which looks up the ID in its own map, answers
// a missing kind in the same way.
std::unique_ptr<TObezVid> TObezVid::MissingInternalVid(bool AllowMissing)
{
    if (AllowMissing)
        return nullptr;
    throw EQdException(QStringLiteral("Не съществува такъв вид обезщетение"));
}

void TObezVid::GetVidTexts(const FolderDb &Db, const TArrayOfFoundObezs &Found,
                           TObezVidTextsArray &Texts)
{
    for (const TFoundObez &found : Found) {
        QSqlQuery query = Db.exec(
            QStringLiteral("select Ime,TextBrDni,TextSuma from dolmObezVid where ID=?"), {found.VidID});
        TObezVidTexts texts;
        if (query.next()) {
            texts.Ime = query.value(0).toString();
            texts.TextBrDni = query.value(1).toString();
            texts.TextSuma = query.value(2).toString();
        }
        // Appended even when the query found no row, so that the new texts stay in step with
        // Found: its third entry always yields the third text added.
        Texts << texts;
    }
}

const TObezVidArgs &TObezVid::GetArgDefs() const
{
    // The result is a reference, so the array must outlive the call; one static array serves every
    // kind that does not override this method. Its slots have empty names, so isUsed is false for
    // all ten.
    static const TObezVidArgs empty{};
    return empty;
}

TObezOptionsWindow TObezVid::GetOptionsFormClass() const
{
    return TObezOptionsWindow::Plain;
}

QString TObezVid::GetOptionsCaption() const
{
    return QStringLiteral("Настройки");
}

void TObezVid::Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &) const
{
    CopyValuesFromObez(Obez, Info);
}

bool TObezVid::IsManualOnly() const
{
    return false;
}

bool TObezVid::CanUseLastMonth() const
{
    return true;
}

// An empty name here, as in the three methods below, makes TObez skip the column both when it
// mirrors a saved record into the payroll row and when it clears the row after a deletion.
QString TObezVid::GetFieldBrDni() const
{
    return QString();
}

QString TObezVid::GetFieldBrDniRL() const
{
    return QString();
}

QString TObezVid::GetFieldSuma() const
{
    return QString();
}

QString TObezVid::GetFieldSumaRL() const
{
    return QString();
}

bool TObezVid::DefaultNotAutoGen(const QDate &) const
{
    return false;
}

bool TObezVid::DefaultUseLastMonth(const QDate &) const
{
    return true;
}

bool TObezVid::ContinuesNextMonth(const IObez &) const
{
    return false;
}

void TObezVid::CheckNewRecord(const IObez &) const {}

// Finds the latest period first and then reads that period's row alone. With periods January and
// June, a request for April reads January; an argument empty there stays Null.
void TObezVid::GetDefaults(TObezVidArgValues &Values, const QDate &Month) const
{
    // Reset before any query, so that the early returns below leave ten Null values rather than
    // what the caller passed in.
    Values = NullObezArgs();
    const QVariant period = m_db.scalar(
        QStringLiteral("select max(Godina_Mesec) from dolmObezDefs where Godina_Mesec<=? and Vid=?"),
        {MonthKey(Month), m_id});
    // max() over no rows still returns one row, holding null, so a valid but null result also
    // means that there is no period.
    if (!period.isValid() || period.isNull())
        return;
    DataSet row(m_db);
    row.setLiveQuery(QStringLiteral("dolmObezDefs"), QStringLiteral("Godina_Mesec=? and Vid=?"),
                     {period, m_id});
    row.open();
    if (row.isEmpty())
        return;
    const TObezVidArgs &defs = GetArgDefs();
    for (int i = 0; i < 10; ++i) {
        const QString text = row.fieldByName(argColumn(i)).asString();
        if (!text.isEmpty())
            Values[i] = ArgTextToVarOrNull(text, defs[i].FieldType);
    }
}

// Looks for exactly the given period, not the latest one before it as GetDefaults does. Saving for
// a month without a row therefore starts a new row, and an argument passed as Null is not carried
// over from the earlier period; from that month on GetDefaults reads the new row.
void TObezVid::SaveDefaults(const TObezVidArgValues &Values, const QDate &Period, const QList<int> &Cleared) const
{
    DataSet row(m_db);
    row.setLiveQuery(QStringLiteral("dolmObezDefs"), QStringLiteral("Godina_Mesec=? and Vid=?"),
                     {MonthKey(Period), m_id});
    row.open();
    if (row.isEmpty()) {
        row.append();
        row.fieldByName(QStringLiteral("Godina_Mesec")).setValue(Period);
        row.fieldByName(QStringLiteral("Vid")).setValue(m_id);
    } else {
        row.edit();
    }
    for (int i = 0; i < 10; ++i) {
        // Cleared counts arguments from 1 while i counts from 0: a 3 in it empties arg3 when i is
        // 2. It is tested before the value, so a number listed there wins over a value given for
        // the same argument.
        if (Cleared.contains(i + 1)) {
            row.fieldByName(argColumn(i)).clear();
            continue;
        }
        if (IsNullObezArg(Values[i]))
            continue;
        DataField &field = row.fieldByName(argColumn(i));
        // A refused value costs only its own column; the loop goes on and the other arguments are
        // still posted.
        try {
            field.setValue(QdVarToStr(Values[i], 4));
        } catch (const EQdException &) {
            field.clear();
        }
    }
    row.post();
}

bool TObezVid::HasDefaults() const
{
    for (const TObezVidArg &arg : GetArgDefs()) {
        if (arg.isUsed() && arg.has(TObezVidArg::HasDefault))
            return true;
    }
    return false;
}

bool TObezVid::HasOptions() const
{
    return GetOptionsFormClass() != TObezOptionsWindow::Plain;
}

// The payroll number is not part of the condition, so a person with records on several payrolls in
// the month gets the first by the primary index.
void TObezVid::GetValuesByDate(const QString &EGN, const QDate &Month, TAutoGenInfo &Info) const
{
    DataSet row(m_db);
    row.setLiveQuery(QStringLiteral("dolmObez"), QStringLiteral("Godina_Mesec=? and Vid=? and EGN=?"),
                     {MonthKey(Month), m_id, EGN}, PrimaryIndexOrder(QStringLiteral("dolmObez")));
    row.open();
    if (row.isEmpty())
        throw ERecordNotFound(QStringLiteral("TObez.GetValuesByDate"));
    // Filled as a copy and assigned at the end: if a field or a conversion raises an error, Info
    // keeps its former values, and members not read here pass through unchanged.
    TAutoGenInfo values = Info;
    values.Suma = row.fieldByName(QStringLiteral("Suma")).asFloat();
    values.SumaRL = row.fieldByName(QStringLiteral("SumaRL")).asFloat();
    values.BrDni = row.fieldByName(QStringLiteral("BrDni")).asInteger();
    values.BrDniRL = row.fieldByName(QStringLiteral("BrDniRL")).asInteger();
    const TObezVidArgs &defs = GetArgDefs();
    for (int i = 0; i < 10; ++i)
        values.Args[i] = StrToVar(row.fieldByName(argColumn(i)).asString(), defs[i].FieldType);
    Info = values;
}

int TObezVid::argIndexOf(const QString &Name) const
{
    const QString wanted = Name.toUpper();
    const TObezVidArgs &defs = GetArgDefs();
    for (int i = 0; i < 10; ++i) {
        // Unused slots must be skipped, since their empty names would otherwise match an empty
        // Name.
        if (defs[i].isUsed() && defs[i].Name.toUpper() == wanted)
            return i;
    }
    return -1;
}

QVariant TObezVid::GetValueByName(const TAutoGenInfo &Info, const QString &Name) const
{
    const int i = argIndexOf(Name);
    if (i < 0)
        throw EQdException(
            QStringLiteral("TObezVid.GetValueByName: Невалидно име на поле '%1'").arg(Name));
    // A caller cannot tell a Null argument from a stored 0 through this method; Info.Args itself
    // keeps the difference.
    if (IsNullObezArg(Info.Args[i]))
        return 0;
    return Info.Args[i];
}

void TObezVid::SetValueByName(TAutoGenInfo &Info, const QString &Name, const QVariant &Value) const
{
    const int i = argIndexOf(Name);
    if (i < 0)
        throw EQdException(
            QStringLiteral("TObezVid.SetValueByName: Невалидно име на поле '%1'").arg(Name));
    // Stored as given, without a check or conversion against the slot's FieldType.
    Info.Args[i] = Value;
}

void TObezVid::CopyValuesFromObez(const IObez &Obez, TAutoGenInfo &Info) const
{
    Info.BrDni = Obez.GetBrDni();
    Info.BrDniRL = Obez.GetBrDniRL();
    Info.Suma = Obez.GetSuma();
    // GetArg counts from 1 and Info.Args from 0, so slot 0 takes argument 1.
    for (int i = 0; i < 10; ++i)
        Info.Args[i] = Obez.GetArg(i + 1);
}
