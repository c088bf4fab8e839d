#pragma once

#include "TableDecl.h"

// The declaration of each table of the catalogue (used by TableCatalogue, which
// keeps them in creation order).

// Payroll, month, children, category, obligation, benefit, sick-leave,
// equalisation, settings and lock tables.
TTableDecl VedomTableDecl();
TTableDecl ExtTableDecl();
TTableDecl DecaTableDecl();
TTableDecl CatTableDecl();
TTableDecl SobstTableDecl();
TTableDecl ObezVidTableDecl();
TTableDecl ObezDefsTableDecl();
TTableDecl ObezTableDecl();
TTableDecl BolnTableDecl();
TTableDecl BolnList2TableDecl();
TTableDecl IzrTableDecl();
TTableDecl IzrPrispTableDecl();
TTableDecl ConfigTableDecl();
TTableDecl LockTableDecl();

// Declaration, bank, payment and accounting tables.
TTableDecl DiskTableDecl();
TTableDecl Disk6TableDecl();
TTableDecl BankiTableDecl();
TTableDecl ParagraphsTableDecl();
TTableDecl PlatejniTableDecl();
TTableDecl SmetkiTableDecl();
TTableDecl KontTableDecl();
TTableDecl KontSmeTableDecl();

// Contract and personnel tables.
TTableDecl GDTableDecl();
TTableDecl GDMesecTableDecl();
TTableDecl NomTableDecl();
TTableDecl OtdeliTableDecl();
TTableDecl DogTableDecl();
TTableDecl Dog2TableDecl();
TTableDecl Uv62TableDecl();
TTableDecl Docs3TableDecl();
TTableDecl DKTTableDecl();
TTableDecl DosieTableDecl();
TTableDecl PrisTableDecl();
TTableDecl UP2TableDecl();
TTableDecl UP2detTableDecl();
