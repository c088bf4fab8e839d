/*
 * Finds the firm folders inside a folder and keeps them as a sorted, searchable list. Fill turns
 * the found subfolders into entries and passes them to SetEntries, the one place that replaces and
 * orders m_entries. ApplyFilter answers with positions in that order, so its result is out of date
 * once the entries are replaced.
 */
#include "TFirmList.h"

#include <algorithm>

#include <QByteArray>
#include <QDir>

#include "Cp1251.h"
#include "FirmNames.h"
#include "FolderDb.h"

QStringList TFirmList::FirmSubfolders(const QString &folder)
{
    QStringList result;
    // QDir takes an empty path as the current directory, whose subfolders would otherwise be
    // listed.
    if (folder.isEmpty())
        return result;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (name.startsWith(QLatin1Char('.')))
            continue;
        if (FolderDb::isFirmFolder(dir.filePath(name)))
            result << name;
    }
    return result;
}

bool TFirmList::HasFirmSubfolders(const QString &folder)
{
    return !FirmSubfolders(folder).isEmpty();
}

QString TFirmList::EntryText(const QString &firmName, const QString &subfolder)
{
    return firmName.trimmed() + QStringLiteral("   (") + subfolder + QLatin1Char(')');
}

void TFirmList::Fill(const QString &folder)
{
    std::vector<Entry> entries;
    const QDir dir(folder);
    for (const QString &name : FirmSubfolders(folder)) {
        const QString path = QDir::cleanPath(dir.absoluteFilePath(name));
        entries.push_back({EntryText(ReadFirmNameOfFolder(path), name), path});
    }
    SetEntries(std::move(entries));
}

void TFirmList::SetEntries(std::vector<Entry> entries)
{
    // Entries differ at least in their folder names, so the order is fully fixed by
    // the byte codes.
    std::vector<std::pair<QByteArray, Entry>> keyed;
    keyed.reserve(entries.size());
    // The move is only a cast at this point, so e.text is still whole when the key is made from
    // it.
    for (Entry &e : entries)
        keyed.emplace_back(Cp1251::fromUnicode(e.text), std::move(e));
    // Bytes are compared as unsigned: Cyrillic letters lie above 127 in this code page and would
    // sort before Latin ones as negative chars.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        return std::lexicographical_compare(
            a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
            [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
    });
    m_entries.clear();
    m_entries.reserve(keyed.size());
    for (auto &k : keyed)
        m_entries.push_back(std::move(k.second));
}

QStringList TFirmList::texts() const
{
    QStringList result;
    for (const Entry &e : m_entries)
        result << e.text;
    return result;
}

TFirmList::FilterResult TFirmList::ApplyFilter(const QString &searchText) const
{
    FilterResult result;
    const QString search = searchText.trimmed().toUpper();
    if (search.isEmpty())
        return result;
    for (int i = 0; i < count(); ++i) {
        if (m_entries[std::size_t(i)].text.toUpper().contains(search))
            result.matches.push_back(i);
    }
    // A single match sets neither flag; the caller finds it in matches.
    result.showMatchList = result.matches.size() >= 2;
    result.flash = result.matches.empty();
    return result;
}
