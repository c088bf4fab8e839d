#pragma once

struct TRestContext;

// The data migrations of the upgrade, recorded by the table creators with their
// table name and version. Each works on the context's database and reports a
// failure by raising an exception.

void Rest_FillDniTrStaz(const TRestContext &context);
void Rest_CorrectBolnObezVids(const TRestContext &context);
void Rest_AddRabDniBits_2002_2003(const TRestContext &context);
void Rest_RecreateDolmDisk(const TRestContext &context);
void Rest_FindBolnMesecList(const TRestContext &context);
void Rest_UpdateParagraphs(const TRestContext &context);
void Rest_RecreateDolmDisk6(const TRestContext &context);
void Rest_RecreateDolmUv62(const TRestContext &context);
void Rest_MoveNomInvalid2(const TRestContext &context);
void Rest_WidenBankName(const TRestContext &context);
void Rest_PorNomer2011(const TRestContext &context);
// The month rows of civil contracts keyed by month, contract year and number: the
// primary index is made anew as the catalogue declares it. Safe to run again.
void Rest_GDMesecKeyByYear(const TRestContext &context);
