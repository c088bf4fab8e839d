#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// The list of the chooser "Избор на фирма": the firm folders found in a folder (the
// program folder), each shown as its firm name, "   (", the subfolder's name and ")",
// with its full path. A firm folder is a subfolder whose name does not begin with
// "." and that holds "dolm.db". The list is sorted by the code page 1251 codes of
// the entries' characters.
class TFirmList
{
public:
    struct Entry {
        QString text;
        QString path; // the folder's full path, without a final separator
    };

    // The outcome of a search: the matching entries in list order, whether the match
    // list is shown (two or more matches) and whether the search box flashes (no
    // match for a search text that is not blank).
    struct FilterResult {
        std::vector<int> matches;
        bool showMatchList = false;
        bool flash = false;
    };

    // The names of the firm subfolders of a folder, in no particular order.
    static QStringList FirmSubfolders(const QString &folder);
    static bool HasFirmSubfolders(const QString &folder);
    // The entry text of a firm.
    static QString EntryText(const QString &firmName, const QString &subfolder);

    // Reads the firm folders of the folder afresh and sorts them.
    void Fill(const QString &folder);
    // Replaces the entries (in any order) and sorts them.
    void SetEntries(std::vector<Entry> entries);

    int count() const { return int(m_entries.size()); }
    const Entry &entry(int index) const { return m_entries.at(std::size_t(index)); }
    QStringList texts() const;

    // Every entry whose text contains the trimmed search text, both compared in
    // capitals; a blank search text matches nothing.
    FilterResult ApplyFilter(const QString &searchText) const;

private:
    std::vector<Entry> m_entries;
};
