/*
 * Moves the sender's details between TUploadSender and two ini files that share the section name
 * UPLOAD. ReadSender and WriteSender keep them between runs, and WriteUploadIni writes them with
 * the archive's path and the firm line for the uploader. In both files the description passes
 * through EncodeDescription, so its line breaks cannot split the ini value. FirstMissingField and
 * MissingFieldWarning only judge the details; the writing functions do not call them.
 */
#include "UploadExchange.h"

#include <QDir>
#include <QFileInfo>

#include "QdText.h"
#include "TIniFile.h"

namespace UploadExchange {

namespace {

const QString s_section = QStringLiteral("UPLOAD");

} // namespace

QString UploadIniFileName()
{
    return QStringLiteral("upload.ini");
}

// The separator is always added, so an empty town gives "Firm - ".
QString FirmLabel(const QString &firmName, const QString &firmTown)
{
    return firmName.trimmed() + QStringLiteral(" - ") + firmTown.trimmed();
}

QString EncodeDescription(const QString &text)
{
    QString lines = text;
    // All breaks are first reduced to "\n" and then widened: "a\r\nb\nc" becomes "a\nb\nc", then
    // "a\r\nb\r\nc". Widening directly would turn an existing "\r\n" into "\r\r\n".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return EncodeCharCodes(lines);
}

QString DecodeDescription(const QString &codes)
{
    QString text = DecodeCharCodes(codes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

TUploadSender ReadSender(const QString &iniFileName)
{
    const TIniFile ini(iniFileName);
    TUploadSender sender;
    sender.Podatel = ini.ReadString(s_section, QStringLiteral("podatel"), QString());
    sender.Telefon = ini.ReadString(s_section, QStringLiteral("telefon"), QString());
    sender.Email = ini.ReadString(s_section, QStringLiteral("email"), QString());
    sender.Description = DecodeDescription(ini.ReadString(s_section, QStringLiteral("desc"), QString()));
    return sender;
}

void WriteSender(const QString &iniFileName, const TUploadSender &sender)
{
    TIniFile ini(iniFileName);
    ini.WriteString(s_section, QStringLiteral("podatel"), sender.Podatel);
    ini.WriteString(s_section, QStringLiteral("telefon"), sender.Telefon);
    ini.WriteString(s_section, QStringLiteral("email"), sender.Email);
    ini.WriteString(s_section, QStringLiteral("desc"), EncodeDescription(sender.Description));
}

// Only the sender is trimmed: a single blank is reported as missing there, but is accepted as a
// telephone or a description.
std::optional<TMissingField> FirstMissingField(const TUploadSender &sender)
{
    if (sender.Podatel.trimmed().isEmpty())
        return TMissingField::Podatel;
    if (sender.Telefon.isEmpty())
        return TMissingField::Telefon;
    if (sender.Description.isEmpty())
        return TMissingField::Description;
    return std::nullopt;
}

QString MissingFieldWarning(TMissingField field)
{
    switch (field) {
    case TMissingField::Podatel:
        return QStringLiteral("Задайте подател или име на кантора");
    case TMissingField::Telefon:
        return QStringLiteral("Задайте телефон за контакти");
    case TMissingField::Description:
        return QStringLiteral("Задайте описание на проблема");
    }
    // Reached only by a value outside the enumeration. Without a default label the compiler can
    // warn when a new field has no case.
    return QString();
}

QString WriteUploadIni(const QString &exchangeFolder, const QString &archiveFile, const QString &firmLabel,
                       const TUploadSender &sender)
{
    // Made absolute, like the archive's path below, so that neither depends on the reader's
    // current folder.
    const QString path = QFileInfo(QDir(exchangeFolder).filePath(UploadIniFileName())).absoluteFilePath();
    TIniFile ini(path);
    ini.WriteString(s_section, QStringLiteral("filename"), QFileInfo(archiveFile).absoluteFilePath());
    // The key here is "description", while WriteSender stores the same encoded text under "desc";
    // the two names are not interchangeable.
    ini.WriteString(s_section, QStringLiteral("description"), EncodeDescription(sender.Description));
    ini.WriteString(s_section, QStringLiteral("firma"), firmLabel);
    ini.WriteString(s_section, QStringLiteral("podatel"), sender.Podatel);
    ini.WriteString(s_section, QStringLiteral("telefon"), sender.Telefon);
    ini.WriteString(s_section, QStringLiteral("email"), sender.Email);
    return path;
}

} // namespace UploadExchange
