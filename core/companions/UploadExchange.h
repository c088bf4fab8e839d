#pragma once

#include <optional>

#include <QString>

// What the program hands to the uploader: the exchange file "upload.ini", section
// UPLOAD, which the uploader reads, and the sender's details remembered between
// runs in section UPLOAD of "dolm.ini".
namespace UploadExchange {

// The sender's details as the upload dialog takes them.
struct TUploadSender {
    QString Podatel;
    QString Telefon;
    QString Email;
    // Line breaks as "\n".
    QString Description;
};

// The exchange file's name, "upload.ini".
QString UploadIniFileName();

// The firm line of the upload: the trimmed name, " - " and the trimmed town (also
// when the town is empty).
QString FirmLabel(const QString &firmName, const QString &firmTown);

// The description in one line: each line break as carriage return and line feed,
// then every character as "#" and its decimal code.
QString EncodeDescription(const QString &text);
// The reverse: a carriage return with line feed, or a lone line feed, is a line break.
QString DecodeDescription(const QString &codes);

// The remembered details in "dolm.ini" (keys podatel, telefon, email, desc); empty
// texts for missing keys.
TUploadSender ReadSender(const QString &iniFileName);
void WriteSender(const QString &iniFileName, const TUploadSender &sender);

// The field the upload dialog asks for first, in the order of its checks: the
// sender (blanks only count as empty), the telephone, the description (each empty
// as typed). The e-mail is optional.
enum class TMissingField { Podatel, Telefon, Description };
std::optional<TMissingField> FirstMissingField(const TUploadSender &sender);
// The warning for the field.
QString MissingFieldWarning(TMissingField field);

// Writes the keys of the upload into section UPLOAD of "upload.ini" in the exchange
// folder, in the order filename, description, firma, podatel, telefon, email; other
// keys and sections stay. Returns the file's absolute path. A failed write raises
// EQdException.
QString WriteUploadIni(const QString &exchangeFolder, const QString &archiveFile, const QString &firmLabel,
                       const TUploadSender &sender);

} // namespace UploadExchange
