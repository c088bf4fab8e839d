#pragma once

#include <array>
#include <vector>

#include <QString>

#include "DelimitedTextReader.h"

class ClaimsSettings;

// The counts of an exported batch for its accompanying letter: for each document
// kind "0", "1", "2", "3", "6", "7", the documents (lines without the later-attachment
// marker) and the attachments (the attachment counts of every line of the kind).
class LetterCounts
{
public:
    static const std::array<const char *, 6> &Kinds();

    // Counts the lines of an export file. An attachment count that is not digits
    // only raises EQdException naming the line and the value; lines of other kinds
    // are ignored.
    static LetterCounts fromLines(const std::vector<DelimitedTextReader::Line> &lines);

    int documents(const QString &kind) const;
    int attachments(const QString &kind) const;

private:
    std::array<int, 6> m_documents{};
    std::array<int, 6> m_attachments{};
};

// The data line of the letter ("ZUVP2007.txt"): 45 fields from the settings file
// and the counts, texts quoted, codes and numbers bare, ended by CR LF.
QString LetterDataLine(const ClaimsSettings &settings, const LetterCounts &counts);
