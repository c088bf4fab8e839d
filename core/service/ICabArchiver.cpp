/*
 * Holds the program's one choice of archiver, an installed pointer or else the built-in gcab one,
 * and the default answers for archivers that cannot read archives.
 */
#include "ICabArchiver.h"

#include "TGcabArchiver.h"

namespace {

TGcabArchiver s_gcab;
ICabArchiver *s_archiver = nullptr;

} // namespace

QString ICabArchiver::LastError() const
{
    return QString();
}

bool ICabArchiver::ListMembers(const QString &, QStringList &names)
{
    names.clear();
    return false;
}

bool ICabArchiver::ExtractMember(const QString &, const QString &, const QString &)
{
    return false;
}

bool ICabArchiver::IsPlainMemberName(const QString &member)
{
    // Both slashes are refused on every platform: "b.txt" passes, "a\b.txt" and "a/b.txt" do not.
    return !member.isEmpty() && member != QStringLiteral(".") && member != QStringLiteral("..")
        && !member.contains(u'/') && !member.contains(u'\\') && !member.contains(QChar(0));
}

ICabArchiver &CabArchiver()
{
    return s_archiver ? *s_archiver : s_gcab;
}

ICabArchiver *SetCabArchiver(ICabArchiver *archiver)
{
    ICabArchiver *previous = s_archiver;
    s_archiver = archiver;
    return previous;
}
