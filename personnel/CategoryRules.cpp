/*
 * Holds the decisions of the category editor as functions without state of their own: flag bits,
 * labour category, name check, caption and list. The flag functions pass plain integers in and
 * out, so storing the result is up to the caller. CatListEntries is the one that touches a
 * dataset, and it moves the cursor while reading.
 */
#include "CategoryRules.h"

#include "DataField.h"
#include "ScopedDisableControls.h"
#include "TCatInfo.h"

const QList<TCatFlagBox> &CatFlagBoxes()
{
    static const QList<TCatFlagBox> boxes{
        {TCatInfo::Disabled, QStringLiteral("Инвалид (заг.раб. >= 50%)")},
        {TCatInfo::ManagementContract, QStringLiteral("Договор за управление")},
        {TCatInfo::EmploymentProgramme, QStringLiteral("От соц.помощи към заетост")},
        {TCatInfo::TeachersFund, QStringLiteral("Учителски пенсионен фонд")},
    };
    return boxes;
}

int CatFlagsWithBox(int Flags, int Bit, bool Checked)
{
    int flags = Checked ? (Flags | Bit) : (Flags & ~Bit);
    // The manager bit goes whether this box was checked or cleared; the other boxes leave it
    // alone.
    if (Bit == TCatInfo::ManagementContract)
        flags &= ~int(TCatInfo::Manager);
    return flags;
}

int CatTrudOf(const QString &Text)
{
    const QString text = Text.trimmed();
    if (text == QLatin1String("1"))
        return 1;
    if (text == QLatin1String("2"))
        return 2;
    return 3;
}

bool IsCatNameGiven(const QString &Name)
{
    return !Name.trimmed().isEmpty();
}

QString CatNameMissingText()
{
    return QStringLiteral("Въведете име на категорията");
}

QString CatEditCaption(TDataSetState State)
{
    QString caption = QStringLiteral("Категории служители ");
    if (State == TDataSetState::Insert)
        caption += QStringLiteral("[нова]");
    else if (State == TDataSetState::Edit)
        caption += QStringLiteral("[редактиране]");
    return caption;
}

QList<TCatEntry> CatListEntries(DataSet &Table)
{
    QList<TCatEntry> entries;
    if (!Table.active() || Table.isEmpty())
        return entries;
    // The loop moves the cursor through the whole table. The guard lives until the function
    // returns, so it still holds when moveTo puts the cursor back.
    const ScopedDisableControls controls(Table);
    const int current = Table.recNo();
    for (Table.first(); !Table.eof(); Table.next()) {
        const int id = Table.fieldByName(QStringLiteral("ID")).asInteger();
        if (id != 1)
            entries.append({id, Table.fieldByName(QStringLiteral("ImeCat")).asString()});
    }
    Table.moveTo(current);
    return entries;
}
