/*
 * Turns the CSV text of an occupation or activity classifier into a tree of nodes. Each public
 * function first has parse check the two heading lines and split the rest into rows, then checks
 * the codes against its own patterns and appends the nodes, a parent before its children. Levels
 * that the rows lack are made up from the codes. Any fault throws EClassifierError, so a caller
 * gets a whole tree or none, and checkCapacity has the last word on its size.
 */
#include "ClassifierCsv.h"

#include <map>
#include <set>
#include <vector>

#include <QRegularExpression>
#include <QStringList>

#include "Cp1251.h"
#include "EClassifierError.h"

namespace {

// The line number, counted from 1, stays with the row so that faults found after parsing can still
// name their place.
struct Row
{
    int line;
    QString code;
    QString title;
};

// Never returns, so the code after a failed check can rely on the check.
[[noreturn]] void fail(int Line, const QString &Text)
{
    throw EClassifierError(QStringLiteral("Ред %1: %2").arg(Line).arg(Text));
}

// One CSV record of two fields, with "..." quoting and "" inside quotes.
QStringList splitRecord(const QString &Line, int Number)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < Line.size(); ++i) {
        const QChar ch = Line.at(i);
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                // A doubled quote stands for one quote character; the extra step of i skips its
                // second half, which would otherwise end the quoting.
                if (i + 1 < Line.size() && Line.at(i + 1) == QLatin1Char('"')) {
                    field += ch;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    // The text was split into lines beforehand, so a quoted field cannot run on to the next line
    // and ends here as a fault.
    if (quoted)
        fail(Number, QStringLiteral("незатворени кавички"));
    // The last field has no comma after it and is added here. A line ending in a comma thus gets
    // an empty last field.
    fields << field;
    return fields;
}

std::vector<Row> parse(const QString &Csv, QString &Source)
{
    const QStringList lines = Csv.split(QLatin1Char('\n'));
    if (lines.size() < 2 || !lines.at(0).startsWith(QLatin1String("# source:")))
        fail(1, QStringLiteral("липсва редът с източника"));
    // Drops the leading "# " and keeps the text from "source:" on.
    Source = lines.at(0).trimmed().mid(2);
    if (lines.at(1).trimmed() != QLatin1String("code,title"))
        fail(2, QStringLiteral("очаква се заглавието \"code,title\""));
    std::vector<Row> rows;
    std::set<QString> seen;
    for (int i = 2; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Removing the carriage return first lets an empty line of a CRLF text be skipped. A line
        // of blanks is not empty and fails the field count below.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList fields = splitRecord(line, i + 1);
        if (fields.size() != 2)
            fail(i + 1, QStringLiteral("очакват се две полета"));
        const QString code = fields.at(0).trimmed();
        const QString title = fields.at(1).trimmed();
        // Codes are compared after trimming, so blanks around a code do not hide a repeat.
        if (!seen.insert(code).second)
            fail(i + 1, QStringLiteral("повторен код %1").arg(code));
        for (QChar ch : title) {
            unsigned char byte = 0;
            if (!Cp1251::byteOf(ch, byte))
                fail(i + 1, QStringLiteral("знак извън кодовата таблица 1251"));
        }
        // The code page uses one byte for a character, and the loop above has refused characters
        // it lacks, so this limit equals 255 characters.
        if (Cp1251::fromUnicode(title).size() > 255)
            fail(i + 1, QStringLiteral("наименованието е по-дълго от 255 байта"));
        rows.push_back({i + 1, code, title});
    }
    return rows;
}

void checkCapacity(const TClassifierTree &Tree)
{
    if (Tree.count() > Tree.capacity())
        throw EClassifierError(QStringLiteral("Класификаторът има %1 възела, повече от %2.")
                                   .arg(Tree.count())
                                   .arg(Tree.capacity()));
}

// Activities keep their code as text, which saves the leading zero of "0111"; occupations use the
// numeric Code and SubNumber instead.
TClassifierNode activity(const QString &Code, const QString &Name)
{
    TClassifierNode node;
    node.Text = Code;
    node.Name = Name;
    return node;
}

// Activity codes without dots, by level: 1 section, 2 division, 3 group, 4 class.
int activityLevel(const QString &Code)
{
    static const QRegularExpression section(QStringLiteral("^[A-Z]$"));
    static const QRegularExpression division(QStringLiteral("^\\d\\d$"));
    static const QRegularExpression group(QStringLiteral("^\\d\\d\\.\\d$"));
    static const QRegularExpression cls(QStringLiteral("^\\d\\d\\.\\d\\d$"));
    if (section.match(Code).hasMatch())
        return 1;
    if (division.match(Code).hasMatch())
        return 2;
    if (group.match(Code).hasMatch())
        return 3;
    if (cls.match(Code).hasMatch())
        return 4;
    return 0;
}

QString undotted(const QString &Code)
{
    return QString(Code).remove(QLatin1Char('.'));
}

// Sections of 2003 by their first and last division.
struct TSectionRange { char letter; int from; int to; };
// Both ends belong to the range. The ranges ascend without overlapping, and divisions between
// them, such as 3 or 46, have no section.
constexpr TSectionRange Sections2003[] = {
    {'A', 1, 2},   {'B', 5, 5},   {'C', 10, 14}, {'D', 15, 37}, {'E', 40, 41}, {'F', 45, 45},
    {'G', 50, 52}, {'H', 55, 55}, {'I', 60, 64}, {'J', 65, 67}, {'K', 70, 74}, {'L', 75, 75},
    {'M', 80, 80}, {'N', 85, 85}, {'O', 90, 93}, {'P', 95, 97}, {'Q', 99, 99},
};

} // namespace

namespace ClassifierCsv {

TClassifierTree occupations(const QString &Csv)
{
    QString source;
    const std::vector<Row> rows = parse(Csv, source);
    static const QRegularExpression pattern(QStringLiteral("^\\d{8}$"));
    // The sorted maps put groups and positions in ascending order, whatever the order of the rows.
    std::map<int, std::map<int, QString>> groups;
    for (const Row &row : rows) {
        if (!pattern.match(row.code).hasMatch())
            fail(row.line, QStringLiteral("невалиден код %1").arg(row.code));
        // "12345678" splits into group 1234 and position 5678. Eight digits can still give a zero
        // half, as in "12340000", which is refused below.
        const int group = row.code.left(4).toInt();
        const int sub = row.code.mid(4).toInt();
        if (group < 1 || sub < 1)
            fail(row.line, QStringLiteral("невалиден код %1").arg(row.code));
        groups[group][sub] = row.title;
    }
    TClassifierTree tree(TClassifierKind::Occupations);
    tree.setSource(source);
    tree.setDerived(QStringLiteral("derived: one untitled node per 4-digit unit group"));
    for (const auto &[group, positions] : groups) {
        TClassifierNode head;
        head.Code = group;
        // Positions start at 1, so -1 tells a group's head from them.
        head.SubNumber = -1;
        const int parent = tree.append(head, -1);
        for (const auto &[sub, title] : positions) {
            TClassifierNode node;
            node.Code = group;
            node.SubNumber = sub;
            node.Name = title;
            tree.append(node, parent);
        }
    }
    checkCapacity(tree);
    return tree;
}

TClassifierTree activities2008(const QString &Csv)
{
    QString source;
    const std::vector<Row> rows = parse(Csv, source);
    TClassifierTree tree(TClassifierKind::Activities);
    tree.setSource(source);
    tree.setDerived(QStringLiteral("derived: codes without dots; divisions under the section before them"));
    // A division's code does not name its section, so the latest section read is remembered; -1
    // means none yet.
    int section = -1;
    std::map<QString, int> byCode;
    for (const Row &row : rows) {
        const int level = activityLevel(row.code);
        const QString code = undotted(row.code);
        int parent = -1;
        switch (level) {
        case 1:
            break;
        case 2:
            if (section < 0)
                fail(row.line, QStringLiteral("разделът %1 няма сектор").arg(row.code));
            parent = section;
            break;
        case 3:
        case 4: {
            // The parent's code is one character shorter: class "0111" at level 4 looks for "011",
            // and group "011" at level 3 for "01".
            const auto it = byCode.find(code.left(level - 1));
            if (it == byCode.end())
                fail(row.line, QStringLiteral("кодът %1 няма родител").arg(row.code));
            parent = it->second;
            break;
        }
        default:
            fail(row.line, QStringLiteral("невалиден код %1").arg(row.code));
        }
        // Pre-order: a child comes right after its parent's subtree so far, which
        // holds while the list is in its published order.
        if (parent >= 0 && tree.node(tree.count() - 1).Parent != parent && tree.count() - 1 != parent) {
            // Climbs from the last node towards the root. After class "0111", group "012" climbs
            // over "011" to its parent "01" and passes. Reaching -1 means that another branch has
            // begun since the parent, and appending would break the order.
            int last = tree.count() - 1;
            while (last >= 0 && last != parent)
                last = tree.node(last).Parent;
            if (last != parent)
                fail(row.line, QStringLiteral("кодът %1 е извън реда на родителя си").arg(row.code));
        }
        const int index = tree.append(activity(code, row.title), parent);
        if (level == 1)
            section = index;
        byCode[code] = index;
    }
    checkCapacity(tree);
    return tree;
}

TClassifierTree activities2003(const QString &Csv)
{
    QString source;
    const std::vector<Row> rows = parse(Csv, source);
    std::map<QString, QString> groups;  // "011" -> title
    std::map<QString, QString> classes; // "0111" -> title
    for (const Row &row : rows) {
        const int level = activityLevel(row.code);
        if (level == 3)
            groups[undotted(row.code)] = row.title;
        else if (level == 4)
            classes[undotted(row.code)] = row.title;
        else
            fail(row.line, QStringLiteral("невалиден код %1").arg(row.code));
    }
    // A second pass, made once all groups are known, so a class may stand before its group in the
    // text.
    for (const Row &row : rows) {
        if (activityLevel(row.code) == 4 && !groups.count(undotted(row.code).left(3)))
            fail(row.line, QStringLiteral("кодът %1 няма родител").arg(row.code));
    }
    std::map<int, std::vector<QString>> divisions; // division -> its groups
    for (const auto &[code, title] : groups)
        divisions[code.left(2).toInt()].push_back(code);
    // The tree is built by walking the section ranges, so a division outside them would be dropped
    // without notice. The fault names no line because divisions have no row of their own.
    for (const auto &[division, list] : divisions) {
        bool placed = false;
        for (const TSectionRange &range : Sections2003)
            placed = placed || (division >= range.from && division <= range.to);
        if (!placed)
            throw EClassifierError(QStringLiteral("Разделът %1 няма сектор.").arg(division, 2, 10, QLatin1Char('0')));
    }

    TClassifierTree tree(TClassifierKind::Activities);
    tree.setSource(source);
    tree.setDerived(QStringLiteral("derived: codes without dots; untitled divisions (first two digits "
                                   "of the groups) and sections (NACE Rev. 1.1 ranges) added"));
    for (const TSectionRange &range : Sections2003) {
        // The section is appended with its first division that has groups, so a section without
        // any does not appear.
        int section = -1;
        for (int d = range.from; d <= range.to; ++d) {
            const auto it = divisions.find(d);
            if (it == divisions.end())
                continue;
            if (section < 0)
                section = tree.append(activity(QString(QLatin1Char(range.letter)), QString()), -1);
            const int division = tree.append(
                activity(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')), QString()), section);
            for (const QString &group : it->second) {
                const int g = tree.append(activity(group, groups.at(group)), division);
                // In the sorted map the classes of a group stand together: for "011" the search
                // lands on the first code from "011" on, and the loop ends at the first code
                // without that prefix.
                for (auto c = classes.lower_bound(group); c != classes.end() && c->first.startsWith(group); ++c)
                    tree.append(activity(c->first, c->second), g);
            }
        }
    }
    checkCapacity(tree);
    return tree;
}

} // namespace ClassifierCsv
