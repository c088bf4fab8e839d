/*
 * Moves declaration 6 records between the dolmDisk6 table, maps keyed by field name and the
 * TDekl6Record structure. toFields and fromFields mirror each other, and both name the block
 * fields through Dekl6FieldName, so a change of layout has to reach both. Reading returns every
 * row in a fixed order, while storing keeps to a single row: the first one is updated, or one is
 * inserted when the table is empty.
 */
#include "Dekl6Record.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "Dekl6Graphic.h"
#include "FolderDb.h"

namespace {

QString Name(int number) { return QStringLiteral("F%1").arg(number); }

int Integer(const QVariantMap &fields, const QString &name) { return fields.value(name).toInt(); }
QString Text(const QVariantMap &fields, const QString &name) { return fields.value(name).toString(); }

} // namespace

// Blocks count from 0 here, unlike the printed form, where they count from 1. Block 0 starts at
// F7, and block 3 with position 12 gives F58; F59 lies outside the blocks.
QString Dekl6FieldName(int Block, int Position) { return Name(7 + 13 * Block + Position); }

QVariantMap TDekl6Record::toFields() const
{
    QVariantMap fields;
    // An ID of 0 stands for a record that has none yet and is left out of the map.
    if (ID != 0)
        fields.insert(QStringLiteral("ID"), ID);
    // Kept as text such as "2024-05-01", a form that fromFields reads back.
    fields.insert(QStringLiteral("Godina_mesec"), GodinaMesec.toString(Qt::ISODate));
    fields.insert(QStringLiteral("F1"), F1);
    fields.insert(QStringLiteral("F2"), F2);
    fields.insert(QStringLiteral("F3"), F3);
    fields.insert(QStringLiteral("F4"), F4);
    fields.insert(QStringLiteral("F5"), F5);
    fields.insert(QStringLiteral("F6"), F6);
    for (int b = 0; b < 4; ++b) {
        const TDekl6Block &block = Blocks[b];
        fields.insert(Dekl6FieldName(b, 0), block.Month);
        fields.insert(Dekl6FieldName(b, 1), block.Year);
        fields.insert(Dekl6FieldName(b, 2), block.Date);
        fields.insert(Dekl6FieldName(b, 3), block.Correction);
        fields.insert(Dekl6FieldName(b, 4), block.Kind);
        // The amounts follow the five other values of the block, at positions 5 to 12.
        for (int i = 0; i < 8; ++i)
            fields.insert(Dekl6FieldName(b, 5 + i), block.Amounts[i]);
    }
    fields.insert(QStringLiteral("F59"), F59);
    return fields;
}

// A name missing from the map gives 0 or an empty text, so a partly filled map is accepted.
TDekl6Record TDekl6Record::fromFields(const QVariantMap &fields)
{
    TDekl6Record record;
    record.ID = Integer(fields, QStringLiteral("ID"));
    const QVariant month = fields.value(QStringLiteral("Godina_mesec"));
    // The month may arrive as a date or as text. Only the first ten characters are read, so
    // "2024-05-01T00:00:00" gives 1 May 2024; text in another form gives a null date.
    record.GodinaMesec = month.typeId() == QMetaType::QDate ? month.toDate()
                                                              : QDate::fromString(month.toString().left(10), Qt::ISODate);
    record.F1 = Text(fields, QStringLiteral("F1"));
    record.F2 = Text(fields, QStringLiteral("F2"));
    record.F3 = Integer(fields, QStringLiteral("F3"));
    record.F4 = Text(fields, QStringLiteral("F4"));
    record.F5 = Text(fields, QStringLiteral("F5"));
    record.F6 = Text(fields, QStringLiteral("F6"));
    for (int b = 0; b < 4; ++b) {
        TDekl6Block &block = record.Blocks[b];
        block.Month = Integer(fields, Dekl6FieldName(b, 0));
        block.Year = Integer(fields, Dekl6FieldName(b, 1));
        block.Date = Text(fields, Dekl6FieldName(b, 2));
        block.Correction = Integer(fields, Dekl6FieldName(b, 3));
        block.Kind = Integer(fields, Dekl6FieldName(b, 4));
        for (int i = 0; i < 8; ++i)
            block.Amounts[i] = fields.value(Dekl6FieldName(b, 5 + i)).toDouble();
    }
    record.F59 = Text(fields, QStringLiteral("F59"));
    return record;
}

std::vector<TDekl6Record> ReadDekl6Records(const FolderDb &db)
{
    // This order is also the order of the lines in the text file.
    QSqlQuery rows = db.exec(QStringLiteral("select * from dolmDisk6 order by ID, Godina_mesec"));
    std::vector<TDekl6Record> records;
    while (rows.next()) {
        QVariantMap fields;
        const QSqlRecord row = rows.record();
        // Values are stored by column name, so the order of the table's columns does not matter.
        for (int i = 0; i < row.count(); ++i)
            fields.insert(row.fieldName(i), row.value(i));
        records.push_back(TDekl6Record::fromFields(fields));
    }
    return records;
}

// The record's own ID plays no part: the row to update is the first in the order that
// ReadDekl6Records uses. Returns the ID of the row written.
int StoreDekl6Record(const FolderDb &db, const TDekl6Record &record)
{
    QVariantMap fields = record.toFields();
    fields.remove(QStringLiteral("ID"));
    QStringList names;
    QVariantList values;
    // Names and values are gathered in one pass, so each placeholder meets the value of its own
    // column.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        names << it.key();
        values << it.value();
    }
    const QVariant first = db.scalar(QStringLiteral("select ID from dolmDisk6 order by ID, Godina_mesec limit 1"));
    if (first.isNull()) {
        // One placeholder is made for each name, 60 in all: Godina_mesec and F1 to F59.
        db.exec(QStringLiteral("insert into dolmDisk6 (%1) values (%2)")
                    .arg(names.join(QStringLiteral(", ")),
                         QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                values);
        // SQLite reports the latest insert of the connection, so no other insert may come between.
        return db.scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }
    QStringList assignments;
    for (const QString &name : names)
        assignments << name + QStringLiteral("=?");
    // The ID goes last because its placeholder, in the where clause, follows all the assignments.
    values << first;
    db.exec(QStringLiteral("update dolmDisk6 set %1 where ID=?").arg(assignments.join(QStringLiteral(", "))),
            values);
    return first.toInt();
}

// Gives both accepted forms one shape: "5.3.2024" becomes "05/03/2024". An empty result tells the
// caller that the text did not have three parts.
QString Dekl6SlashDate(const QString &Text)
{
    const TDekl6Date date = SplitDekl6Date(Text);
    if (!date.Valid)
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(date.Day, 2, 10, QLatin1Char('0'))
        .arg(date.Month, 2, 10, QLatin1Char('0'))
        .arg(date.Year, 4, 10, QLatin1Char('0'));
}
