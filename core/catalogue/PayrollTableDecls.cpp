// Declarations of the payroll, month, children, category, obligation, benefit,
// sick-leave, equalisation, settings and lock tables.

#include "CatalogueTables.h"

#include "CatalogueBuilder.h"
#include "DataVersion.h"
#include "MigrationSteps.h"
#include "TableSeeds.h"

using namespace CatalogueBuilder;

// Describes tables as plain values: NewTable names a table and its creator, firstFields lists the
// columns that have no version, AddFields and AddStep tie later columns and data migrations to a
// data version, and SetPrimary and followUp complete the declaration. The creators record the
// versioned entries as steps, and runSteps executes those whose version is at least the folder's
// stored one, in list order. A column put under an older version is therefore skipped by an
// ordinary upgrade, so a new column needs a new version. Order within a declaration matters too,
// since a migration may rely on columns declared before it.
TTableDecl VedomTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmVedom"), QStringLiteral("CreateVedomTable"));
    t.firstFields = Fields(
        Day("godina_mesec", Req), Int("nomer", Req), Int("IsSobst"), Alpha("ime", 50, Req),
        Int("Vid", Req), Alpha("EGN", 10, Req), Alpha("dlujnost", 20), Int("OtrDni"),
        Num("Vuznagr"), Num("CustOsnZap"), Num("OsnZap"), Num("Klas_Proc"), Num("Klas"),
        Num("PlatOtp_Cust"), Int("PlatOtp_DniV"), Num("PlatOtp_Suma"), Num("DoplPoKt"),
        Num("Vsitschko"), Int("BolnDni"), Num("BolnRL"), Num("Boln"), Day("Mai4_BegDate"),
        Num("Mai4_Baza"), Int("Mai4_DniV"), Int("Mai4_OstDni"), Num("Mai4_Suma"),
        Num("Mai4_Boln"), Num("MalkoDete"), Bool("ImaDetski"), Num("Detski"), Num("DrugiZaSo"),
        Num("Obschto"), Num("Vsitschko2"), Num("SocOs"), Num("Zov1"), Num("BroiNeosig"),
        Num("Zov2"), Num("PKB"), Num("DrugiUdrujki"), Num("OblZaDOD"), Num("DOD"), Num("Avans"),
        Num("VsiUdrujki"), Num("ChistaSuma"), Num("Rez1"), Num("Rez2"), Alpha("Rez3", 20),
        Int("Rez4"));
    AddFields(t, 0, {Bool("Chlen114")});
    AddFields(t, 1, {Num("sobst_PKB")});
    AddFields(t, 2, {Num("DopPens")});
    AddFields(t, 4, {Alpha("Familia", 25), Alpha("Iniciali", 2), Int("PostCode"),
                     Alpha("Oblast", 15), Alpha("Naseleno", 25), Alpha("Adres", 50)});
    AddFields(t, 5, {Int("BrDniNepl"), Int("BrDniDete")});
    AddFields(t, 6, {Num("BolnBaza")});
    AddFields(t, 9, {Int("Chasa")});
    AddFields(t, 10, {Num("Mai4_Help")});
    AddFields(t, 20, {Num("OblDohod"), Num("OblZaSocOs"), Num("OblZaZOV")});
    AddFields(t, 21, {Num("OblZaDZPO")});
    AddFields(t, 22, {Num("Obezs"), Num("ObezsRL")});
    AddFields(t, 23, {Bool("Nov")});
    AddFields(t, 24, {Day("BegDate"), Day("EndDate")});
    AddFields(t, 25, {Num("MinOblDohod")});
    AddFields(t, 26, {Int("Osi_relIkonD"), Alpha("Osi_renIkonD", 4), Int("Osi_renKvaGr")});
    AddFields(t, 27, {Num("Udr_S_DOD"), Num("Udr_Bez_DOD")});
    AddFields(t, 28, {Num("Dobr_Pens")});
    AddFields(t, 30, {Int("Pod_Vid")});
    AddFields(t, 31, {Num("Mai4_BolnRL")});
    AddFields(t, 32, {Day("Klas_BegDate"), Int("Klas_BegGodini"), Int("Klas_BegMeseci"),
                      Num("Klas_BegDni"), Int("Klas_CurGodini"), Int("Klas_CurMeseci"),
                      Num("Klas_CurDni"), Num("Klas_Koef")});
    AddFields(t, 40, {Int("Klas_CalcWay")});
    // The run compares with >=, so a folder stored at 41 skips Klas_CalcWay (40) but tries
    // BrDniStaz (41) again. The column is then found present, and runStep counts EDuplicateColumn
    // as done.
    AddFields(t, 41, {Num("BrDniStaz")});
    // A routine that raises is rolled back and logged, and the stored version stays as it was. The
    // next start then repeats it together with the steps that had succeeded, so a migration has to
    // bear being run twice on the same data.
    AddStep(t, 41, QStringLiteral("dolmVedom"), QStringLiteral("Rest_FillDniTrStaz"),
            Rest_FillDniTrStaz);
    // These version-32 fields were registered after the version-41 step.
    std::vector<TFieldDecl> shifts;
    // Builds the same seven columns for each of three shifts, 21 in all. Shift 1 gives the prefix
    // "A1_" and so A1_BegDay to A1_Dlujnost; the names must stay as they are, because existing
    // folders hold them.
    for (int shift = 1; shift <= 3; ++shift) {
        const QString p = QStringLiteral("A%1_").arg(shift);
        AppendFields(shifts, Fields(Int(p + "BegDay"), Int(p + "EndDay"), Int(p + "BrDni"),
                                    Int(p + "Chasa"), Num(p + "Vuznagr"), Num(p + "Prag"),
                                    Alpha(p + "Dlujnost", 20)));
    }
    // Declared after the version-41 migration, these columns can still be absent when
    // Rest_FillDniTrStaz runs in a folder older than 32, so that routine must not depend on them.
    AddFields(t, 32, shifts);
    std::vector<TFieldDecl> voluntary;
    // Four funds with five amounts each make 20 columns, such as DobrPens_Percent. They are
    // separate from the single Dobr_Pens column of version 28, whose name differs only by the
    // underscore and the missing suffix.
    for (const char *fund : {"DobrPens", "DobrZdrav", "DobrBezrab", "DobrZhivot"}) {
        const QString p = QString::fromLatin1(fund) + QLatin1Char('_');
        AppendFields(voluntary, Fields(Num(p + "Percent"), Num(p + "Percent2"),
                                       Num(p + "PrediDOD"), Num(p + "SledDOD"),
                                       Num(p + "OtRabot")));
    }
    AddFields(t, 35, voluntary);
    AddFields(t, 36, {Bool("LN4_IsLN4"), Day("LN4_DataRazdane"), Bool("LN4_Pol")});
    AddFields(t, 45, {Bool("Falit_VnasqLi"), Num("Boln_CialaBaza"), Num("Mai4_CialaBaza")});
    AddFields(t, 46, {Int("BrDniNeplSluz"), Num("ZOV_NeplSluz")});
    AddFields(t, 49, {Int("OtrChasa")});
    AddFields(t, 52, {Num("NormPrizRazh"), Num("OblZaDOD_Full")});
    AddFields(t, 54, {Num("Obez_ch54")});
    AddFields(t, 55, {Num("Dni_BolnRL"), Bool("SobBoln_UseLast"), Bool("SobRBoln_UseLast")});
    AddFields(t, 59, {Int("DniObez_ch222"), Num("Obez_ch222")});
    AddFields(t, 60, {Bool("ImaIzravn"), Num("Izravn")});
    AddFields(t, 61, {Num("DODprediIzr")});
    AddFields(t, 63, {Num("DrugiOsigDohod"), Num("DrugiOblDohod")});
    AddFields(t, 65, {Int("BrDniNeplBezZov")});
    AddFields(t, 66, {Int("BolnDniRL"), Int("Mai4_DnivRL")});
    AddFields(t, 70, {Bool("Boln2006")});
    AddFields(t, 73, {Num("CustOblDohod"), Bool("IsCustOblDohod")});
    AddFields(t, 75, {Int("Otdel")});
    AddFields(t, 76, {Num("SocRazhodi")});
    AddFields(t, 77, {Num("DrugiDOD")});
    AddFields(t, 78, {Bool("WorkingMaika")});
    AddFields(t, 80, {Int("Uv62")});
    AddFields(t, 81, {Bool("IsCustomBegDate")});
    AddFields(t, 86, {Bool("Modified")});
    AddFields(t, 88, {Bool("VtoriDog")});
    AddFields(t, 89, {Int("Nepl_Ch167a")});
    // ID arrives late and stays outside the primary key, which continues to be the month, nomer
    // and IsSobst. Code may use it to point at a row, but it does not decide which rows count as
    // duplicates.
    AddFields(t, 93, {AutoInc("ID")});
    AddFields(t, 96, {Num("Neto")});
    AddFields(t, 97, {Int("Dni_Ba6t")});
    AddFields(t, 99, {Int("No6ten_Chasa"), Num("No6ten_Suma")});
    AddFields(t, 109, {Int("BrDniNeplBezStaj")});
    AddFields(t, 112, {Bool("BankPay"), Num("BankPayRemaining")});
    AddFields(t, 113, {Num("BankPaySuma")});
    AddFields(t, 114, {Int("BolnRL_1"), Int("BolnRL_2"), Int("BolnRL_3")});
    // One nomer can occur twice in the same month as long as IsSobst differs; a second row with
    // all three values equal is refused.
    SetPrimary(t, {"godina_mesec", "nomer", "IsSobst"});
    // Stamps the folder with the current data version. From then on RestructureTables returns at
    // once unless a full run is requested, so stamping a folder whose steps are still pending
    // would leave them undone.
    t.followUp = {[](const QString &folder) { WriteDataVersion(folder, CurrentDataVersion); }};
    return t;
}

TTableDecl ExtTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmExt"), QStringLiteral("CreateExtTable"));
    t.firstFields = Fields(Day("Godina_Mesec", Req), Int("ObBrDni", Req), Int("BrDni", Req),
                           Num("MRZ", Req), Num("Rez1"), Num("Rez2"), Alpha("Rez3", 20),
                           Int("Rez4"));
    AddFields(t, 6, {Int("VidKlas"), Day("BirthDate")});
    // Declared ahead of the migration of the same version, so that RabDniBits exists before the
    // routine works. The routine receives the recorded table name in its context, here "Ext" and
    // not "dolmExt", and cannot use it as the name of the real table.
    AddFields(t, 32, {Int("RabDniBits")});
    // The step is recorded under the short name its creator has always given it.
    AddStep(t, 32, QStringLiteral("Ext"), QStringLiteral("Rest_AddRabDniBits_2002_2003"),
            Rest_AddRabDniBits_2002_2003);
    AddFields(t, 85, {Day("IzplatNa")});
    // The key is spelled godina_mesec while the column is declared as Godina_Mesec. SQLite
    // compares column names without regard to case, so both mean the same column; code that
    // compares the names as strings must do likewise.
    SetPrimary(t, {"godina_mesec"});
    return t;
}

TTableDecl DecaTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmDeca"), QStringLiteral("CreateDecaTable"));
    t.firstFields = Fields(AutoInc("ID", Req), Alpha("Sluj_EGN", 10, Req), Day("BirthDate", Req),
                           Day("V_Otpuska_Ot"), Bool("Malko_Dete"), Num("Rez1"), Num("Rez2"),
                           Alpha("Rez3", 20), Int("Rez4"));
    AddFields(t, 4, {Day("Godina_mesec")});
    AddFields(t, 10, {Int("DeteNomer")});
    AddFields(t, 34, {Day("NeplOtData"), Day("NeplDoData")});
    AddFields(t, 68, {Day("V_Otpuska_Do"), Day("V_Otp2_Ot"), Day("V_Otp2_Do")});
    AddFields(t, 92, {Day("Mai4_End")});
    SetPrimary(t, {"ID"});
    // Rows are keyed by ID, which is no help in finding the children of one employee. This index
    // serves lookups by Sluj_EGN, and a query has to compare without case as well for SQLite to
    // use it.
    TIndexDecl egn;
    egn.name = QStringLiteral("ix_EGN");
    egn.fields = QStringList{QStringLiteral("Sluj_EGN")};
    egn.caseInsensitive = true;
    t.secondary.push_back(egn);
    return t;
}

TTableDecl CatTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmCat"), QStringLiteral("CreateCatTable"));
    // Range continues the numbering after Rez4 with five Bool columns, 5 to 9, so the Rez columns
    // are of mixed types: Num, Alpha, Int and Bool.
    t.firstFields = Fields(AutoInc("ID", Req), Alpha("ImeCat", 20, Req), Int("CatTrud", Req),
                           Bool("Durzaven"), Int("Flags"), Num("Rez1"), Num("Rez2"),
                           Alpha("Rez3", 20), Int("Rez4"), Range("Rez", 5, 9, Bool("")));
    AddFields(t, 53, {Int("Constraints")});
    SetPrimary(t, {"ID"});
    // SeedCat is also the follow-up of dolmSobst and dolmObez, so a change to it affects all three
    // declarations.
    t.followUp = {SeedCat};
    return t;
}

TTableDecl SobstTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmSobst"), QStringLiteral("CreateSobstTable"));
    t.firstFields = Fields(AutoInc("ID", Req), Day("Godina_Mesec", Req), Int("Nomer", Req),
                           Alpha("Text", 40), Alpha("Paragraph", 10), Num("Suma_sobst"),
                           Num("Suma_sluz"), Num("Suma"), Bool("Priklu4vane"));
    AddFields(t, 29, {Bool("IsObez")});
    AddFields(t, 44, {Num("Per_Sluz"), Num("Per_Sobst")});
    AddFields(t, 45, {Num("fond_group")});
    SetPrimary(t, {"ID"});
    t.followUp = {SeedCat};
    return t;
}

TTableDecl ObezVidTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmObezVid"), QStringLiteral("CreateObezVidTable"));
    t.firstFields = Fields(AutoInc("ID", Req), Alpha("Ime", 30, Req), Alpha("TextSuma", 30, Req),
                           Alpha("TextBrDni", 30, Req), Int("InternalVid", Req));
    AddFields(t, 27, {Bool("OblSocOs"), Bool("OblZOV"), Bool("OblDZPO"), Bool("Udrujka"),
                      Bool("Obl_S_DOD")});
    // A folder stored at 30 skips the five flags of version 27, which it already has, and runs
    // this correction; one stored at 27 or earlier is given the flags as well.
    AddStep(t, 31, QStringLiteral("dolmObezVid"), QStringLiteral("Rest_CorrectBolnObezVids"),
            Rest_CorrectBolnObezVids);
    AddFields(t, 43, {Alpha("TegPar", 6), Alpha("TegParIme", 50)});
    AddFields(t, 95, {Bool("Li4Udrujka")});
    // The key is the pair, so the same Ime may appear again under another ID. Uniqueness of the
    // name alone is not enforced by it.
    SetPrimary(t, {"ID", "Ime"});
    t.followUp = {SeedObezVid};
    return t;
}

TTableDecl ObezDefsTableDecl()
{
    // Since nothing is recorded for an existing table, an AddFields call added here would reach
    // new folders only. registersWhenExists would have to be turned on with it.
    TTableDecl t = NewTable(QStringLiteral("dolmObezDefs"), QStringLiteral("CreateObezDefsTable"));
    t.firstFields = Fields(Day("Godina_Mesec", Req), Int("Vid", Req), Range("arg", 1, 10, Alpha("", 40)));
    SetPrimary(t, {"Godina_Mesec", "Vid"});
    // An existing table is left alone: this creator records nothing.
    t.registersWhenExists = false;
    t.followUp = {SeedObezDefs};
    return t;
}

TTableDecl ObezTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmObez"), QStringLiteral("CreateObezTable"));
    // The Arg columns match the arg columns of dolmObezDefs in number, 10, and in width, 40.
    // Widening one table alone would let it hold texts that the other cannot.
    t.firstFields = Fields(AutoInc("ID", Req), Day("Godina_Mesec", Req), Alpha("EGN", 10, Req),
                           Int("Vid", Req), Bool("NotAutoGen"), Bool("UseLastMonth"), Int("BrDni"),
                           Num("Suma"), Num("SumaRL"), Range("Arg", 1, 10, Alpha("", 40)));
    AddFields(t, 27, {Bool("Udrujka")});
    AddFields(t, 67, {Int("BrDniRL")});
    AddFields(t, 94, {Int("VedomID")});
    SetPrimary(t, {"ID", "Godina_Mesec", "EGN", "Vid"});
    t.followUp = {SeedCat};
    return t;
}

TTableDecl BolnTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmBoln"), QStringLiteral("CreateBolnTable"));
    // Both months are Stamp here, whereas dolmVedom and dolmObez declare theirs as Day. Comparing
    // months across these tables has to allow for the different types.
    t.firstFields = Fields(Stamp("BolnGodina_Mesec", Req), Stamp("Godina_Mesec", Req),
                           Bool("IsSobst", Req), Alpha("EGN", 10, Req), Int("Godina", Req),
                           Int("Mesec", Req), Int("OtrDni"), Int("BrDniNepl"), Num("Brutno"),
                           Num("Netno"));
    AddFields(t, 48, {Int("BrDniBoln")});
    AddStep(t, 56, QStringLiteral("dolmBoln"), QStringLiteral("Rest_FindBolnMesecList"),
            Rest_FindBolnMesecList);
    // Two months are part of the key, so one person can have several rows for the same
    // BolnGodina_Mesec: March paired with January and March paired with February are distinct
    // rows.
    SetPrimary(t, {"BolnGodina_Mesec", "Godina_mesec", "IsSobst", "EGN"});
    return t;
}

TTableDecl BolnList2TableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmBolnList2"), QStringLiteral("CreateBolnList2Table"));
    t.firstFields = Fields(AutoInc("ID", Req), Alpha("EGN", 10, Req), Stamp("FromDate", Req),
                           Stamp("ToDate", Req), Alpha("ListNomer", 20), Alpha("ListSeria", 1),
                           Alpha("ListGodina", 4));
    AddFields(t, 116, {Bool("Continuation")});
    SetPrimary(t, {"ID", "EGN"});
    return t;
}

TTableDecl IzrTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmIzr"), QStringLiteral("CreateIzrTable"));
    t.firstFields = Fields(Int("Godina", Req), Int("Mesec", Req), Alpha("EGN", 10, Req),
                           Day("OtMesec"), Day("DoMesec"), Num("CustomIzrav"), Num("OblDohod"),
                           Num("DOD"));
    // Rows are still identified by the separate Godina and Mesec numbers. No step declared here
    // fills Godina_mesec, so rows older than this column may have it empty.
    AddFields(t, 62, {Day("Godina_mesec")});
    SetPrimary(t, {"Godina", "Mesec", "EGN"});
    return t;
}

TTableDecl IzrPrispTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmIzrPrisp"), QStringLiteral("CreateIzrPrispTable"));
    // Twelve numbered PM amounts lie side by side in one row, and the key allows one such row per
    // Godina.
    t.firstFields = Fields(Int("Godina", Req), Num("ZaPrispadane"), Range("PM", 1, 12, Num("")));
    SetPrimary(t, {"Godina"});
    return t;
}

TTableDecl ConfigTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmConfig"), QStringLiteral("CreateConfigTable"));
    // ID is a plain Int, not AutoInc as in most tables here, because the number identifies the
    // setting and is chosen by whoever writes the row.
    t.firstFields = Fields(Int("ID", Req), Alpha("Content", 100));
    // Changes data only and brings no column with it. It runs inside the step's transaction, so a
    // failure leaves the settings as they were.
    AddStep(t, 118, QStringLiteral("dolmConfig"), QStringLiteral("Rest_PorNomer2011"),
            Rest_PorNomer2011);
    SetPrimary(t, {"ID"});
    t.followUp = {SeedKontSme};
    return t;
}

TTableDecl LockTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmLock"), QStringLiteral("CreateLockTable"));
    // Only the key month is required. Godina and Mesec repeat it in parts but may be empty, so a
    // lock is best looked up by Godina_mesec.
    t.firstFields = Fields(Day("Godina_mesec", Req), Int("Godina"), Int("Mesec"), Bool("Locked"));
    SetPrimary(t, {"Godina_mesec"});
    return t;
}
