/*
 * Turns a setting's name into a row number by its place in a fixed list, then reads or writes the
 * dolmConfig row with that ID. Both readers and the writer resolve the key first, so an unknown
 * key throws before any query runs. The readers share one statement and differ only in the
 * connection they use, while the writer goes through a DataSet.
 */
#include "ConfigTable.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "DataSet.h"
#include "EDatabaseError.h"
#include "EQdException.h"

namespace {

const QString s_selectContent = QStringLiteral("select Content from dolmConfig where ID=?");

} // namespace

const QStringList &ConfigKeys()
{
    // The position decides the ID stored in the folders: "budget" at index 29 is row 30. A new key
    // may only go at the end, since inserting, removing or moving one would make existing rows
    // answer to other keys. Entries must be in small letters, or the lookup never finds them.
    static const QStringList keys = {
        QStringLiteral("prot_ime"),          // 1
        QStringLiteral("prot_durjava"),      // 2
        QStringLiteral("prot_grad"),         // 3
        QStringLiteral("prot_ulica"),        // 4
        QStringLiteral("prot_blok"),         // 5
        QStringLiteral("prot_obshtina"),     // 6
        QStringLiteral("prot_oblast"),       // 7
        QStringLiteral("prot_lk_nomer"),     // 8
        QStringLiteral("prot_lk_data"),      // 9
        QStringLiteral("prot_lk_izdatel"),   // 10
        QStringLiteral("prot_egn"),          // 11
        QStringLiteral("firma_mol"),         // 12
        QStringLiteral("firma_mol_egn"),     // 13
        QStringLiteral("firma_mol_dluj"),    // 14
        QStringLiteral("firma_free_name"),   // 15
        QStringLiteral("firma_free_town"),   // 16
        QStringLiteral("prot_ime2"),         // 17
        QStringLiteral("prot_durjava2"),     // 18
        QStringLiteral("prot_grad2"),        // 19
        QStringLiteral("prot_ulica2"),       // 20
        QStringLiteral("prot_blok2"),        // 21
        QStringLiteral("prot_obshtina2"),    // 22
        QStringLiteral("prot_oblast2"),      // 23
        QStringLiteral("prot_lk_nomer2"),    // 24
        QStringLiteral("prot_lk_data2"),     // 25
        QStringLiteral("prot_lk_izdatel2"),  // 26
        QStringLiteral("prot_egn2"),         // 27
        QStringLiteral("firma_nkid2008"),    // 28
        QStringLiteral("firma_pornomer_sega"), // 29
        QStringLiteral("budget"),            // 30
        QStringLiteral("porn_2010"),         // 31
        QStringLiteral("porn_2011"),         // 32
        QStringLiteral("osig_kasa"),         // 33
    };
    return keys;
}

int ConfigKeyIndex(const QString &Key)
{
    // "porN_2011" becomes "porn_2011", is found at index 31 and gives 32.
    const QString key = Key.toLower();
    const int index = int(ConfigKeys().indexOf(key));
    if (index < 0)
        throw EQdException(QStringLiteral("Неоткрит конфигурационен ключ '") + key +
                           QLatin1Char('\''));
    return index + 1;
}

QString ReadConfigValue(const FolderDb &db, const QString &Key)
{
    const int id = ConfigKeyIndex(Key);
    const QVariant value = db.scalar(s_selectContent, {id});
    return value.isNull() ? QString() : value.toString();
}

QString ReadConfigValue(const QSqlDatabase &db, const QString &Key)
{
    const int id = ConfigKeyIndex(Key);
    const QString &sql = s_selectContent;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    // Binding and running are skipped after a failed prepare, so lastError() below still tells of
    // the call that failed.
    if (ok) {
        q.addBindValue(id);
        ok = q.exec();
    }
    if (!ok) {
        const QSqlError error = q.lastError();
        // The database's own text is preferred; the general text stands in when the driver gives
        // none.
        throw EDatabaseError(error.databaseText().isEmpty() ? error.text() : error.databaseText(),
                             error.nativeErrorCode(), sql);
    }
    // next() must run first, as it moves the query onto the row that value(0) reads.
    if (!q.next() || q.value(0).isNull())
        return QString();
    return q.value(0).toString();
}

void WriteConfigValue(const FolderDb &db, const QString &Key, const QString &Value)
{
    const int id = ConfigKeyIndex(Key);
    // Written through a live query, so the value gets the column's length like any
    // posted text.
    DataSet q(db);
    q.setLiveQuery(QStringLiteral("dolmConfig"), QStringLiteral("ID=?"), {id});
    q.open();
    if (q.isEmpty()) {
        q.append();
        // A new row needs its ID set here, or later reads by ID would not find it; an existing row
        // already has it.
        q.fieldByName(QStringLiteral("ID")).setValue(id);
    } else {
        q.edit();
    }
    q.fieldByName(QStringLiteral("Content")).setValue(Value);
    q.post();
}
