/*
 * Walks the month's payroll rows and fills one structure per row, first with stored columns and
 * then with values derived from them. The constructor loads the firm's data and opens the query;
 * ForEach then reads, derives and hands over one row at a time. Department data is cached in the
 * implementation object as rows ask for it, and the benefit records are held there for lookups by
 * person and group. The derived values depend on columns read earlier, so the order inside the
 * read step matters.
 */
#include "Dekl1PayrollReader.h"

#include <unordered_map>

#include "DataSet.h"
#include "InsurableThresholds.h"
#include "InsuredKindCode.h"
#include "MonthKey.h"
#include "PayrollRowFields.h"
#include "SickGroupRecords.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "TableCatalogue.h"
#include "WorkPeriods.h"

namespace {

// Compared with "<", so a person born on this very day does not count as old.
const QDate kBorn1960(1960, 1, 1);

// The benefit groups of sick-leave-like benefits, labour accident and occupational
// disease.
constexpr int kSickGroup = 10;
constexpr int kAccidentGroup = 12;
constexpr int kDiseaseGroup = 13;

} // namespace

struct TDekl1PayrollReader::Impl {
    // Members are initialised in the order of their declaration at the end of the struct, not in
    // the order of this list. The field first must stay declared before benefits, whose
    // constructor uses it.
    Impl(TDolmOperator &op, int year, int month, bool osigKasa)
        : op(op), year(year), month(month), first(year, month, 1), osigKasa(osigKasa), rows(op.Db()),
          benefits(op.Db(), first)
    {
    }

    struct Department {
        QString bulstat;
        QString nkid;
        int activityRow = 0;
    };
    // The reference stays valid while further departments are added, since an unordered_map does
    // not move its elements. The firm data must be set before the first call, because the activity
    // row is derived from it and then kept.
    const Department &department(int otdel)
    {
        auto found = departments.find(otdel);
        if (found == departments.end()) {
            Department d;
            // Without an own fund the BULSTAT and the activity code stay empty and only the
            // activity row is looked up.
            if (osigKasa) {
                d.bulstat = op.GetOtdelBulstat(otdel);
                d.nkid = op.GetOtdelNKID(otdel);
            }
            d.activityRow = ActivityRowOf(qint16(year), otdel, firm,
                                          [this](int o) { return op.GetOtdelPorNomer(o); });
            found = departments.emplace(otdel, d).first;
        }
        return found->second;
    }

    TDekl1Benefits benefitsOf(int id, const QString &egn, int group) const
    {
        const TObezTotalsGroup totals = benefits.Totals(id, egn, group);
        // Filled by position: days, days of the RL kind, then the two sums in the same order. A
        // change in the field order of TDekl1Benefits has to be followed here.
        return {totals.BrDni, totals.BrDniRL, totals.Suma, totals.SumaRL};
    }

    // Overwrites a structure that still holds the previous row, so a field added to it must be set
    // or reset here for every row.
    void read(TDekl1PayrollRow &r)
    {
        const DataSet &row = rows;
        const auto text = [&row](const char *name) { return RowText(row, QString::fromLatin1(name)); };
        const auto integer = [&row](const char *name) { return RowInteger(row, QString::fromLatin1(name)); };
        const auto amount = [&row](const char *name) { return RowAmount(row, QString::fromLatin1(name)); };
        const auto flag = [&row](const char *name) { return RowFlag(row, QString::fromLatin1(name)); };
        const auto date = [&row](const char *name) { return RowDate(row, QString::fromLatin1(name)); };
        r.ID = integer("ID");
        r.Ime = text("Ime");
        r.EGN = text("EGN");
        r.Vid = integer("Vid");
        r.Otdel = integer("Otdel");
        r.Familia = text("Familia");
        r.Iniciali = text("Iniciali");
        r.PostCode = integer("PostCode");
        r.Oblast = text("Oblast");
        r.Naseleno = text("Naseleno");
        r.Adres = text("Adres");
        r.LN4_IsLN4 = flag("LN4_IsLN4");
        r.LN4_DataRazdane = date("LN4_DataRazdane");
        r.LN4_Pol = flag("LN4_Pol");
        r.BegDate = date("BegDate");
        r.EndDate = date("EndDate");
        r.Chlen114 = flag("Chlen114");
        r.OsnZap = amount("OsnZap");
        r.CustOsnZap = integer("CustOsnZap");
        r.Pod_Vid = integer("Pod_Vid");
        r.Nov = flag("nov");
        r.OblDohod = amount("OblDohod");
        r.OtrDni = integer("OtrDni");
        r.PlatOtp_DniV = integer("PlatOtp_DniV");
        r.DniObez_ch222 = integer("DniObez_ch222");
        r.Obez_ch222 = amount("Obez_ch222");
        r.BrDniNeplBezZov = integer("BrDniNeplBezZov");
        r.BrDniNeplBezStaj = integer("BrDniNeplBezStaj");
        r.BolnDni = integer("BolnDni");
        r.BolnDniRL = integer("BolnDniRL");
        r.Mai4_DniV = integer("Mai4_DniV");
        r.Mai4_DniVRL = integer("Mai4_DniVRL");
        r.Dni_Ba6t = integer("Dni_Ba6t");
        r.BrDniDete = integer("BrDniDete");
        r.Nepl_Ch167a = integer("Nepl_Ch167a");
        r.BrDniNepl = integer("BrDniNepl");
        r.BrDniNeplSluz = integer("BrDniNeplSluz");
        r.SocRazhodi = amount("SocRazhodi");
        r.Boln = amount("Boln");
        r.BolnRL = amount("BolnRL");
        r.Mai4_Boln = amount("Mai4_Boln");
        r.Mai4_BolnRL = amount("Mai4_BolnRL");
        r.MalkoDete = amount("MalkoDete");
        r.WorkingMaika = flag("WorkingMaika");
        r.DrugiOsigDohod = amount("DrugiOsigDohod");
        r.Osi_renIkonD = text("Osi_renIkonD");
        r.Osi_renKvaGr = integer("Osi_renKvaGr");
        r.Falit_VnasqLi = flag("Falit_VnasqLi");
        r.Chasa = integer("Chasa");
        r.Vsitschko = amount("Vsitschko");
        r.Neto = amount("Neto");
        r.Avans = amount("Avans");
        r.Izravn = amount("Izravn");
        r.DOD = amount("DOD");
        r.OblZaDOD = amount("OblZaDOD");
        // Reset before reading, so that nothing of the previous row's contributions is carried
        // over.
        InitDobrVnoski(r.Dobr);
        ReadDobrVnoski(row, r.Dobr);

        // Needs Vid from above, and must come before VidOsigurenCode, which takes the category
        // filled in here.
        op.GetCatInfo(r.Vid, r.Cat);
        r.Old = op.GetBirthDate(row) < kBorn1960;
        r.PersonDays = op.WorkDaysOfRow(year, month, row);
        r.DailyHours = op.DailyHours(row);
        r.InsuredKind = VidOsigurenCode(r.Cat, row);
        // Both lists are emptied because the structure is reused; periods of the previous person
        // must not mix with this one's.
        r.Starts.clear();
        r.Ends.clear();
        GetWorkPeriods(op, r.EGN, row, r.Starts, r.Ends, first);
        // The three groups are looked up by the ID and EGN read above and kept apart, one
        // structure for each.
        r.B10 = benefitsOf(r.ID, r.EGN, kSickGroup);
        r.B12 = benefitsOf(r.ID, r.EGN, kAccidentGroup);
        r.B13 = benefitsOf(r.ID, r.EGN, kDiseaseGroup);
        // Without an own fund every row asks for department 0, so the cache holds a single entry
        // shared by the whole month.
        const Department &d = department(osigKasa ? r.Otdel : 0);
        r.ActivityRow = d.activityRow;
        r.OtdelBulstat = d.bulstat;
        r.OtdelNKID = d.nkid;
    }

    TDolmOperator &op;
    const int year;
    const int month;
    const QDate first;
    const bool osigKasa;
    TThresholdFirm firm;
    DataSet rows;
    TSickGroupRecords benefits;
    std::unordered_map<int, Department> departments;
};

TDekl1PayrollReader::TDekl1PayrollReader(TDolmOperator &Op, int Year, int Month, bool OsigKasa)
    : d(std::make_unique<Impl>(Op, Year, Month, OsigKasa))
{
    // The firm data is stored before any row can be read; the department lookups in ForEach rely
    // on it.
    TFirmaInfo info;
    Op.GetFirmaInfo(info);
    d->firm = ThresholdFirmOf(info);
    d->rows.setSql(QStringLiteral("select * from dolmVedom where godina_mesec = ? order by ")
                       + PrimaryIndexFields(QStringLiteral("dolmVedom")).join(QStringLiteral(", ")),
                   {MonthKey(QDate(Year, Month, 1))});
    d->rows.open();
}

// Defined here, where Impl is a complete type, as unique_ptr needs to delete it.
TDekl1PayrollReader::~TDekl1PayrollReader() = default;

int TDekl1PayrollReader::Count() const
{
    // Usable before ForEach, since the constructor has already opened the rows.
    return d->rows.recordCount();
}

void TDekl1PayrollReader::ForEach(const std::function<void(const TDekl1PayrollRow &)> &Each)
{
    // One structure serves all the rows: the reference given to Each holds its values only during
    // that call, and a receiver that wants to keep them must copy.
    TDekl1PayrollRow row;
    // Going back to the first row lets ForEach be called again; a second pass finds its
    // departments already cached.
    for (d->rows.first(); !d->rows.eof(); d->rows.next()) {
        d->read(row);
        Each(row);
    }
}
