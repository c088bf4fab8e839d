// Declarations of the declaration, bank, payment and accounting tables.

#include "CatalogueTables.h"

#include "CatalogueBuilder.h"
#include "MigrationSteps.h"
#include "TableSeeds.h"

using namespace CatalogueBuilder;

// The first layout holds Vid, F1 to F72 and P1 to P70, 143 fields in all; later versions add 37
// more. The fields must stay in their version's group, because the version is what each
// registration records.
TTableDecl DiskTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmDisk"), QStringLiteral("CreateDiskTable"));
    // Only F1 to F4 and F12 are required: the declaration code writes rows whose
    // name parts, address or town may be empty.
    t.firstFields = Fields(
        Int("Vid"), Int("F1", Req), Int("F2", Req), Alpha("F3", 13, Req), Alpha("F4", 10, Req),
        Int("F5"), Alpha("F6", 25), Alpha("F7", 2), Int("F8"), Alpha("F9", 15),
        Alpha("F10", 25), Alpha("F11", 50), Int("F12", Req), Range("F", 13, 23, Int("")),
        Alpha("F24", 5), Range("F", 25, 29, Int("")), Range("F", 30, 41, Num("")), Int("F42"),
        Num("F43"), Int("F44"), Num("F45"), Num("F46"), Range("F", 47, 50, Int("")),
        Range("F", 51, 57, Num("")), Int("F58"), Alpha("F59", 10), Int("F60"), Alpha("F61", 10),
        Int("F62"), Alpha("F63", 10), Int("F64"), Alpha("F65", 10), Int("F66"),
        Alpha("F67", 10), Int("F68"), Alpha("F69", 10), Int("F70"), Int("F71"),
        Alpha("F72", 13), Range("P", 1, 70, Bool("")));
    // Carries both numbered series on: F73 to F80 and P71 to P80, with MalkoDete between them, 19
    // fields in all.
    AddFields(t, 26, Fields(Range("F", 73, 76, Int("")), Alpha("F77", 1), Num("F78"), Int("F79"),
                            Int("F80"), Num("MalkoDete"), Range("P", 71, 80, Bool(""))));
    AddFields(t, 45, Fields(Range("F", 81, 84, Int("")), Range("F", 85, 93, Num("")), Int("F94"),
                            Alpha("F95", 13)));
    AddFields(t, 58, {Alpha("Ime", 30)});
    AddFields(t, 69, {Int("F94_2"), Num("F95_2")});
    // The step runs a test query on dolmDisk and leaves a readable table alone; otherwise it
    // copies the table aside and creates it anew. It is registered after the fields of version 69,
    // so this list is not in version order.
    AddStep(t, 39, QStringLiteral("dolmDisk"), QStringLiteral("Rest_RecreateDolmDisk"),
            Rest_RecreateDolmDisk);
    SetPrimary(t, {"Vid", "F1", "F2", "F3", "F4"});
    return t;
}

// F7 to F58 are four blocks of 13 fields with the same kinds, starting at F7, F20, F33 and F46:
// two integers, a text of 10, two integers and eight numbers. A change to one block breaks that
// pattern unless the other three follow.
TTableDecl Disk6TableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmDisk6"), QStringLiteral("CreateDisk6Table"));
    t.firstFields = Fields(
        AutoInc("ID", Req), Day("Godina_mesec", Req), Alpha("F1", 13), Alpha("F2", 60), Int("F3"),
        Alpha("F4", 50), Alpha("F5", 20), Alpha("F6", 20), Int("F7"), Int("F8"), Alpha("F9", 10),
        Int("F10"), Int("F11"), Range("F", 12, 19, Num("")), Int("F20"), Int("F21"),
        Alpha("F22", 10), Int("F23"), Int("F24"), Range("F", 25, 32, Num("")), Int("F33"),
        Int("F34"), Alpha("F35", 10), Int("F36"), Int("F37"), Range("F", 38, 45, Num("")),
        Int("F46"), Int("F47"), Alpha("F48", 10), Int("F49"), Int("F50"),
        Range("F", 51, 58, Num("")), Alpha("F59", 13));
    // The step's test query filters on F59, the last field above, so a table without that column
    // fails the test and is created anew.
    AddStep(t, 72, QStringLiteral("dolmDisk6"), QStringLiteral("Rest_RecreateDolmDisk6"),
            Rest_RecreateDolmDisk6);
    SetPrimary(t, {"ID", "Godina_mesec"});
    return t;
}

// The account is first held as BankovKod and Smetka; version 64 adds IBAN and BIC beside them and
// the old fields stay.
TTableDecl BankiTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmBanki"), QStringLiteral("CreateBankiTable"));
    t.firstFields = Fields(AutoInc("ID", Req), Bool("Nareditel", Req), Alpha("Ime", 35, Req),
                           Alpha("BankovKod", 8, Req), Alpha("Klon", 20), Alpha("Smetka", 10),
                           Alpha("Adres", 40), Alpha("rez1", 20), Alpha("rez2", 20), Int("rez3"),
                           Int("rez4"));
    AddFields(t, 64, {Alpha("IBAN", 22), Alpha("BIC", 8)});
    // The step takes the column type from this declaration of Ime, so the size 35 above is also
    // what it gives to an existing table.
    AddStep(t, 111, QStringLiteral("dolmBanki"), QStringLiteral("Rest_WidenBankName"),
            Rest_WidenBankName);
    SetPrimary(t, {"ID"});
    // The seed function is only stored in the declaration, not called here.
    t.followUp = {SeedBanki};
    return t;
}

TTableDecl ParagraphsTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmParagraphs"), QStringLiteral("CreateParagraphsTable"));
    t.firstFields = Fields(Alpha("Paragraph", 6, Req), Alpha("Desc", 50, Req), Int("Percent"),
                           Int("Sluz"), Int("Old"), Range("Cat", 1, 3, Bool("")), Int("BankaID"),
                           Alpha("Smetka", 10), Alpha("BIN", 10));
    AddFields(t, 29, {Alpha("Poluch", 35)});
    // The step returns at once when the paragraphs were already added in the current pass and its
    // context's version is not 0; otherwise it adds the missing ones and sets that mark.
    AddStep(t, 64, QStringLiteral("dolmParagraphs"), QStringLiteral("Rest_UpdateParagraphs"),
            Rest_UpdateParagraphs);
    AddFields(t, 65, {Alpha("IBAN", 22)});
    SetPrimary(t, {"Paragraph"});
    t.followUp = {SeedParagraphs};
    return t;
}

// Only ID, Godina_Mesec and Generated are required, so a payment row can be stored before its two
// sides are filled in.
TTableDecl PlatejniTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmPlatejni"), QStringLiteral("CreatePlatejniTable"));
    t.firstFields = Fields(
        AutoInc("ID", Req), Day("Godina_Mesec", Req), Bool("Generated", Req), Alpha("Paragraph", 6),
        Alpha("Podat_Banka", 35), Alpha("Podat_BKod", 8), Alpha("Podat_Klon", 20),
        Alpha("Podat_Adres", 50), Alpha("Podat_Smetka", 10), Alpha("MiastoPodava", 20),
        Day("DataPodava"), Alpha("Poluch_Ime", 35), Alpha("Poluch_Banka", 35),
        Alpha("Poluch_BKod", 8), Alpha("Poluch_Smetka", 10), Alpha("Poluch_BIN", 10), Num("SUMA"),
        Alpha("Osnovanie", 35), Day("Per_BegDate"), Day("Per_EndDate"), Int("Vid"),
        Alpha("NDoc", 20), Alpha("ZaduljLice", 35));
    // Fields of later versions are not marked required, here as in the tables above, so rows
    // stored before them may lack a value.
    AddFields(t, 65, {Alpha("Podat_IBAN", 22), Alpha("Poluch_IBAN", 22)});
    AddFields(t, 74, {Alpha("Podat_EGN", 10)});
    AddFields(t, 79, {Bool("Podat_IsLn4")});
    AddFields(t, 105, {Alpha("MoreInfo", 50)});
    SetPrimary(t, {"ID"});
    return t;
}

// The key is EGN with Type, so a person has at most one account of each type. IBAN is required but
// outside the key, so several rows may share one.
TTableDecl SmetkiTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmSmetki"), QStringLiteral("CreateSmetkiTable"));
    t.firstFields = Fields(Alpha("EGN", 10, Req), Int("Type", Req), Alpha("IBAN", 22, Req),
                           Alpha("BIC", 8), Alpha("BankName", 20));
    SetPrimary(t, {"EGN", "Type"});
    return t;
}

TTableDecl KontTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmKont"), QStringLiteral("CreateKontTable"));
    // The ranges give DtsP1 to DtsP3 and KtsP1 to KtsP3, each a text of 10. Suma is text here too,
    // while SUMA in dolmPlatejni is a number.
    t.firstFields = Fields(AutoInc("AutoID", Req), Alpha("VidPl", 10, Req), Alpha("Dts", 10),
                           Range("DtsP", 1, 3, Alpha("", 10)), Alpha("Kts", 10),
                           Range("KtsP", 1, 3, Alpha("", 10)), Alpha("Suma", 10));
    SetPrimary(t, {"AutoID", "VidPl"});
    return t;
}

TTableDecl KontSmeTableDecl()
{
    TTableDecl t = NewTable(QStringLiteral("dolmKontSme"), QStringLiteral("CreateKontSmeTable"));
    // ID is a plain integer, not an automatic one, so whoever writes a row must supply it.
    t.firstFields = Fields(Int("ID", Req), Alpha("Smetka", 10, Req));
    // With both columns in the key, one ID may have several accounts, but each pair stands once.
    SetPrimary(t, {"ID", "Smetka"});
    t.followUp = {SeedKontSme};
    return t;
}
