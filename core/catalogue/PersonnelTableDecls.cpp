// Declarations of the contract, department and personnel-document tables.

#include "CatalogueTables.h"

#include "CatalogueBuilder.h"
#include "MigrationSteps.h"

using namespace CatalogueBuilder;

namespace {

// The address and identity card fields shared by the file card and the contract details.
std::vector<TFieldDecl> personCardFields()
{
    // These nine columns go into the unversioned lists of dolmDog2 and dolmDosie. A column added
    // here would reach newly created tables but give the upgrade no step for existing ones; later
    // columns belong in an AddFields call of each table that needs them.
    return Fields(Alpha("sluj_grad", 50), Alpha("sluj_adres", 100), Alpha("sluj_oblast", 50),
                  Alpha("sluj_PCode", 5), Alpha("sluj_LK_nomer", 15), Day("sluj_LK_data"),
                  Alpha("sluj_LK_izdatel", 30), Alpha("sluj_obrazovanie", 30),
                  Alpha("sluj_specialnost", 30));
}

} // namespace

TTableDecl GDTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmGD"), QStringLiteral("CreateGDTable"));
    t.firstFields = Fields(
        Int("Godina", Req), Int("Nomer", Req), Day("Godina_mesec", Req), Day("Data", Req),
        Alpha("Miasto", 30, Req), Int("IzpID", Req), Int("TypeOsig"), Alpha("Predmet", 200),
        Alpha("Zadulj_Vuzl", 200), Alpha("Zadulj_Izp", 200), Alpha("DrugiUslovia", 200),
        Num("SumaDogovor"), Num("Obl_4ast"), Num("Proc_Priznati"), Num("OsigDohod"), Num("SocOs"),
        Num("DZPO"), Num("ZOV"), Num("DobrOsig"), Num("SumaZaAvans"), Num("AvansovDanuk"),
        Num("SumaPoluch"));
    // IzpIme is required although it comes later than the table itself, so the upgrade must add a
    // required column to a table that may already hold contracts.
    AddFields(t, 38, {Alpha("IzpIme", 30, Req), Int("Meseci_Broi"), Stamp("DataKrai")});
    AddFields(t, 47, {Bool("IzpImaDrDohodi")});
    AddFields(t, 110, {Int("Otdel")});
    // Contract numbers may start again each year: number 5 of 2010 and number 5 of 2011 are two
    // contracts. Nomer alone does not identify one.
    SetPrimary(t, {"Godina", "Nomer"});
    return t;
}

TTableDecl GDMesecTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmGDMesec"), QStringLiteral("CreateGDMesecTable"));
    t.firstFields = Fields(Day("Godina_mesec", Req), Int("DogID", Req), Int("Godina"),
                           Int("Mesec"), Num("SumaMesec"), Num("Obl_4ast"), Num("OsigDohod"),
                           Num("SocOs"), Num("DZPO"), Num("ZOV"), Num("DobrOsig"),
                           Num("SumaZaAvans"), Num("AvansovDanuk"), Num("SumaPoluch"));
    AddFields(t, 47, {Bool("PodMRZ"), Bool("VnasqDOO"), Bool("VnasqZOV")});
    AddFields(t, 50, {Bool("ImaDrDohodi"), Num("DrugOsigDohod")});
    // The key declared below shapes new tables, while existing folders get it from this step,
    // which rebuilds the index from the same declaration. Changing the key again would need
    // another step under a higher version, as a changed SetPrimary call does not reach them by
    // itself.
    AddStep(t, 123, QStringLiteral("dolmGDMesec"), QStringLiteral("Rest_GDMesecKeyByYear"),
            Rest_GDMesecKeyByYear);
    // A month row belongs to its contract by the contract's year and number.
    SetPrimary(t, {"Godina_mesec", "Godina", "DogID"});
    return t;
}

TTableDecl NomTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmNom"), QStringLiteral("CreateNomTable"));
    t.firstFields = Fields(
        AutoInc("ID", Req), Int("Type", Req), Alpha("Ime", 15, Req), Alpha("Prezime", 15),
        Alpha("Familia", 15), Int("PostCode"), Alpha("Oblast", 15), Alpha("Naseleno", 25),
        Alpha("Adres", 50), Alpha("Li4naK", 10), Day("Li4naKData"), Alpha("Li4naKIzdOt", 20),
        Alpha("EGN", 10), Bool("IsLN4"), Day("DataRazdane"), Bool("Pol"), Int("TypeOsig"));
    // The flag comes one version before the migration that follows it. A folder stored at 102
    // receives both; one stored at 104 already has the column and only repeats the migration.
    AddFields(t, 103, {Bool("aInv")});
    AddStep(t, 104, QStringLiteral("dolmNom"), QStringLiteral("Rest_MoveNomInvalid2"),
            Rest_MoveNomInvalid2);
    SetPrimary(t, {"ID"});
    return t;
}

TTableDecl OtdeliTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmOtdeli"), QStringLiteral("CreateOtdeliTable"));
    t.firstFields = Fields(AutoInc("ID", Req), Alpha("Ime", 100));
    // Each column has its own version, so a folder gets just what it lacks. Stored at 120, it
    // skips BulstatChOK, finds PorNomer already present and adds NKID.
    AddFields(t, 119, {Alpha("BulstatChOK", 15)});
    AddFields(t, 120, {Int("PorNomer")});
    AddFields(t, 121, {Alpha("NKID", 10)});
    SetPrimary(t, {"ID"});
    return t;
}

TTableDecl DogTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmDog"), QStringLiteral("CreateDogTable"));
    t.firstFields = Fields(AutoInc("ID", Req), Alpha("EGN", 10, Req), Int("DogVid"),
                           Int("DogNomer"), Day("DogDate"), Alpha("Ime", 100), Day("BegDate"),
                           Day("EndDate"));
    // EGN is part of the key beside ID, so one person can have any number of contracts here.
    SetPrimary(t, {"ID", "EGN"});
    return t;
}

TTableDecl Dog2TableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmDog2"), QStringLiteral("CreateDog2Table"));
    // The shared card columns are spliced in right after Uv62_ID, before sluj_staz_god. Uv62_ID is
    // a plain Int and the whole key, so its value is supplied by the writer and can have at most
    // one details row.
    t.firstFields = Fields(
        Int("Uv62_ID", Req), personCardFields(), Int("sluj_staz_god"), Int("sluj_staz_mes"),
        Int("sluj_staz_dni"), Num("sluj_staz_procent"), Int("sluj_vid_rabotno_vreme"),
        Int("sluj_rabotno_vreme_chasa"), Int("sluj_god_plat_otp"), Alpha("drugi_usloviq", 400),
        Day("sluj_na_rabota_ot"), Int("srok_pred_sluj"), Int("srok_pred_rdatel"), Int("doc_id"));
    // EGN is 15 wide here and in dolmUv62, but 10 in the other tables of this file that have it. A
    // longer value cannot be carried over to those in full.
    AddFields(t, 87, {Alpha("EGN", 15)});
    SetPrimary(t, {"Uv62_ID"});
    return t;
}

TTableDecl Uv62TableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmUv62"), QStringLiteral("CreateUv62Table"));
    t.firstFields = Fields(
        AutoInc("ID", Req), Int("KodKor", Req), Int("TipDoc", Req), Bool("IsLn4", Req),
        Alpha("EGN", 15, Req), Alpha("FirstName", 25, Req), Alpha("Family", 25, Req),
        Int("DogOsnov", Req), Day("DogDate", Req), Num("DogVuznagr"), Alpha("DogNomer", 15),
        Day("DogSrok"), Alpha("ImeDluj", 200), Alpha("ID_NKPD", 10), Alpha("ImeDeinost", 200),
        Alpha("ID_NKID", 6), Day("DateEnd"), Bool("Izprateno"), Alpha("SurName", 25));
    // RunsOutsideStepTransaction recognises this step by its exact name, because it attaches a
    // side file and SQLite refuses that inside a transaction. Renaming it here alone would put it
    // back into one. Steps that its creator call records during the run wait for the next run.
    AddStep(t, 83, QStringLiteral("dolmUv62"), QStringLiteral("Rest_RecreateDolmUv62"),
            Rest_RecreateDolmUv62);
    SetPrimary(t, {"ID"});
    return t;
}

TTableDecl Docs3TableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmDocs3"), QStringLiteral("CreateDocs3Table"));
    t.firstFields = Fields(AutoInc("ID", Req), Alpha("SHAB_ID", 50), Alpha("Title", 100),
                           Alpha("Filename", 20), Alpha("EGN", 10), Alpha("SlujIme", 50),
                           Day("DocDate"), Int("DocNomer"));
    AddFields(t, 91, {Alpha("DocType", 6)});
    SetPrimary(t, {"ID"});
    return t;
}

TTableDecl DKTTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmDKT"), QStringLiteral("CreateDKTTable"));
    t.firstFields = Fields(Day("godina_mesec", Req), Alpha("EGN", 10, Req), Int("IsSobst", Req));
    // Five numbered slots of five columns each, 25 in all, are appended after the key columns. The
    // names begin with a digit, as in 1_IntCode, so SQL must quote them. A sixth slot would need
    // AddFields under a new version, not a higher loop limit, to reach existing tables.
    for (int i = 1; i <= 5; ++i) {
        const QString p = QString::number(i) + QLatin1Char('_');
        AppendFields(t.firstFields, Fields(Alpha(p + "IntCode", 3), Alpha(p + "Ime", 30),
                                           Int(p + "PercDopl"), Int(p + "Chasa"),
                                           Num(p + "Suma")));
    }
    SetPrimary(t, {"godina_mesec", "EGN", "IsSobst"});
    return t;
}

TTableDecl DosieTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmDosie"), QStringLiteral("CreateDosieTable"));
    t.firstFields = Fields(Alpha("EGN", 10, Req), personCardFields());
    // Kept out of personCardFields because only this table has these columns; in the shared list
    // they would also become part of dolmDog2.
    AddFields(t, 115, {Alpha("sluj_RodenGrad", 50), Alpha("sluj_RodnaOblast", 50)});
    SetPrimary(t, {"EGN"});
    return t;
}

TTableDecl PrisTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmPris"), QStringLiteral("CreatePrisTable"));
    // The D columns run from 1 to 31 whatever the length of the month, so one row covers a
    // person's whole month and code reading it must stop at the month's last day.
    t.firstFields = Fields(Day("Godina_mesec", Req), Alpha("EGN", 10, Req), Bool("Correct"),
                           Int("SpisN"), Alpha("Dlujnost", 20), Alpha("Ime", 50),
                           Range("D", 1, 31, Int("")), Num("ChovDni"), Num("ChovChasa"),
                           Num("ChovChasaIzvunr"));
    AddFields(t, 106, {Int("Otdel")});
    AddFields(t, 107, {Int("ChovChasaNo6t")});
    AddFields(t, 108, {Bool("SlujExists")});
    SetPrimary(t, {"Godina_mesec", "EGN"});
    return t;
}

TTableDecl UP2TableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmUP2"), QStringLiteral("CreateUP2Table"));
    t.firstFields = Fields(AutoInc("ID", Req), Alpha("EGN", 10, Req), Day("BegPeriod", Req),
                           Day("EndPeriod", Req), Int("Chasa", Req), Int("gg"), Int("mm"),
                           Int("dd"), Alpha("dlujnost", 50), Num("dohod"));
    AddFields(t, 117, {Bytes("notes")});
    SetPrimary(t, {"ID"});
    return t;
}

TTableDecl UP2detTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmUP2det"), QStringLiteral("CreateUP2detTable"));
    // ID_up2 is a plain Int and not part of the key, so many detail rows may carry the same value.
    // The declaration ties it to no other table, which leaves keeping the rows consistent to the
    // code that writes and deletes them.
    t.firstFields = Fields(AutoInc("ID", Req), Int("ID_up2", Req), Alpha("EGN", 10, Req),
                           Day("BegPeriod", Req), Day("EndPeriod", Req), Int("gg"), Int("mm"),
                           Int("dd"), Num("dohod"));
    SetPrimary(t, {"ID"});
    return t;
}
