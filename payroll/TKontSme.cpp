/*
 * Supplies the accounts of the accounting link: a built-in table, and a copy of it in which the
 * firm's dolmKontSme replaces account numbers. KontSmeTable hands out the shared constant table;
 * LoadKontSme starts from that and changes Smetka alone, so callers can keep finding an account by
 * its ID.
 */
#include "TKontSme.h"

#include <iterator>
#include <tuple>

#include <QHash>
#include <QSqlQuery>

#include "EQdException.h"
#include "FolderDb.h"

namespace {

struct AccountRow {
    int id;
    const char *title;
};

constexpr AccountRow s_accounts[] = {
    {4211, "Персонал-работници и служители"},
    {4213, "Персонал-по дог.за упр. чл.36"},
    {4217, "Персонал-граждански договор"},
    {423, "Задължения по неизползвани отпуски"},
    {454, "Разчети за данъци в/у доходи на физ.лица"},
    {461, "Разчети с ФРЦ"},
    {4610, "Разчети с ФРЦ за неизползвани отпуски"},
    {462, "Разчети за добр.соц.осиг."},
    {463, "Разчети за здравно осиг."},
    {464, "Разч. за еднокр.помощ и дет.надб."},
    {493, "Разчети със собственици"},
    {604, "Разходи за заплати"},
    {605, "Разходи за осигуровки"},
    {611, "Разходи за основната дейност"},
    {614, "Административни разходи"},
    {612, "Разходи за транспорт"},
};
// The array type fixes the number of accounts, so adding or removing a row here without changing
// TKontSmeArray stops the build.
static_assert(std::size(s_accounts) == std::tuple_size_v<TKontSmeArray>);

TKontSmeArray buildTable()
{
    TKontSmeArray table;
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {s_accounts[i].id, s_accounts[i].id, QString::fromUtf8(s_accounts[i].title)};
    return table;
}

} // namespace

const TKontSmeArray &KontSmeTable()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const TKontSmeArray table = buildTable();
    return table;
}

TKontSmeArray LoadKontSme(const FolderDb &Db)
{
    // The table's key is (ID, Smetka); when an ID has several rows, the first in key
    // order is taken, as a look-up by ID over the table's rows finds it.
    QHash<int, QString> overrides;
    QSqlQuery query = Db.exec(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1, %2")
                                  .arg(FolderDb::quoted(QStringLiteral("ID")),
                                       FolderDb::quoted(QStringLiteral("Smetka")),
                                       FolderDb::quoted(QStringLiteral("dolmKontSme"))));
    while (query.next()) {
        const int id = query.value(0).toInt();
        // Rows come in key order, so keeping the first one met for an ID ignores the later ones.
        if (!overrides.contains(id))
            overrides.insert(id, query.value(1).toString());
    }

    TKontSmeArray accounts = KontSmeTable();
    for (TKontSme &account : accounts) {
        const auto found = overrides.constFind(account.ID);
        if (found == overrides.constEnd())
            continue;
        bool ok = false;
        // Blanks around the number are accepted, but an empty text or "42a" ends the whole load
        // with an exception. With "4219" stored for 4211, ID stays 4211 and Smetka becomes 4219.
        const int number = found.value().trimmed().toInt(&ok);
        if (!ok)
            throw EQdException(QStringLiteral("Невалиден номер на сметка \"%1\" за сметка %2 в dolmKontSme.")
                                   .arg(found.value())
                                   .arg(account.ID));
        account.Smetka = number;
    }
    return accounts;
}
