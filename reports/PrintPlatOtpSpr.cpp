#include "PrintPlatOtpSpr.h"

#include "FixedTexts.h"
#include "IPrintPreview.h"
#include "PlatOtpSprLayout.h"
#include "PlatOtpSprReader.h"
#include "PrintVedomost.h"
#include "TVedomostWriter.h"

namespace {

void show(IPrintPreview &Preview, const QStringList &Header, const QStringList &Body, const QString &Title)
{
    const QString fileName = NewTempFileName();
    TVedomostWriter writer;
    writer.WriteLines(Body);
    writer.Save(fileName);
    Preview.Header() = Header;
    Preview.Footer().clear();
    Preview.SetTextFile(fileName);
    Preview.SetTitle(Title);
    Preview.Execute();
}

} // namespace

void PrintPlatOtpSpr(const TVedomostServices &Services, int Godina, bool Neplateni)
{
    const QStringList body = PlatOtpSprBody(ReadPlatOtpSpr(Services.Db, Godina, Neplateni));
    show(Services.Preview, PlatOtpSprHeader(Services.Firm.Name, Services.Firm.Town, Godina, Neplateni), body,
         PlatOtpSprTitle(Neplateni));
}

bool PrintUdrujSpr(const TVedomostServices &Services, int Godina, int Mesec)
{
    const QStringList body = UdrujSprBody(ReadUdrujSpr(Services.Db, Godina, Mesec));
    show(Services.Preview, UdrujSprHeader(Services.Firm.Name, Services.Firm.Town, Godina, Mesec), body,
         QStringLiteral("Удръжки по видове"));
    return true;
}
