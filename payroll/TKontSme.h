#pragma once

#include <array>

#include <QString>

class FolderDb;

// An account of the accounting link: the built-in number (ID), the number used in
// its place (Smetka, equal to ID unless the firm's dolmKontSme overrides it) and
// its title.
struct TKontSme
{
    int ID = 0;
    int Smetka = 0;
    QString Title;
};

using TKontSmeArray = std::array<TKontSme, 16>;

// The 16 built-in accounts, each with Smetka equal to its ID.
const TKontSmeArray &KontSmeTable();

// The 16 built-in accounts with Smetka taken from the firm's dolmKontSme where that
// table has a row with the account's ID. A Smetka there that is not a whole number
// raises EQdException; database errors raise EDatabaseError.
TKontSmeArray LoadKontSme(const FolderDb &Db);
