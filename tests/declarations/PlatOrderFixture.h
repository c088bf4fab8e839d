#pragma once

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

#include "TFormDrawing.h"
#include "TPlatFirmaInfo.h"
#include "TPlatOrder.h"

// A generated order of May 2006 to a recipient at another bank, and a payer.
inline TPlatOrder sampleOrder()
{
    TPlatOrder order;
    order.ID = 1;
    order.Paragraph = QStringLiteral("111212");
    order.Podat_Banka = QStringLiteral("Банка ДСК");
    order.Podat_Klon = QStringLiteral("Клон Център");
    order.Podat_Adres = QStringLiteral("ул. Московска 19");
    order.Podat_BKod = QStringLiteral("STSABGSF");
    order.Podat_Smetka = QStringLiteral("1234567890");
    order.Podat_IBAN = QStringLiteral("BG80BNBG96611020345678");
    order.MiastoPodava = QStringLiteral("София");
    order.DataPodava = QDate(2006, 6, 10);
    order.Poluch_Ime = QStringLiteral("ТД на НАП - София");
    order.Poluch_Banka = QStringLiteral("БНБ - Централно управление");
    order.Poluch_BKod = QStringLiteral("BNBGBGSD");
    order.Poluch_Smetka = QStringLiteral("7000000001");
    order.Poluch_BIN = QStringLiteral("BIN001");
    order.Poluch_IBAN = QStringLiteral("BG44UNCR70001512345678");
    order.SUMA = Currency::fromStorage(1234.5);
    order.Osnovanie = QStringLiteral("Данък върху доходите");
    order.MoreInfo = QStringLiteral("отдел Цех 1");
    order.Per_BegDate = QDate(2006, 5, 1);
    order.Per_EndDate = QDate(2006, 5, 31);
    order.Vid = 1;
    order.NDoc = QStringLiteral("Д-17");
    return order;
}

inline TPlatFirmaInfo samplePayer()
{
    return TPlatFirmaInfo{QStringLiteral("Ромашка ООД - София"), QStringLiteral("121212121"), QString()};
}

// The one text of the drawing equal to the one given; a failure when there is none
// or more than one.
inline TDrawText onlyText(const TFormDrawing &drawing, const QString &text)
{
    const std::vector<TDrawText> found = drawing.TextsEqualTo(text);
    EXPECT_EQ(found.size(), 1u) << text.toStdString();
    return found.empty() ? TDrawText{} : found.front();
}

// Whether the drawing holds a text at that place.
inline bool hasTextAt(const TFormDrawing &drawing, int x, int y)
{
    for (const TDrawText &t : drawing.Texts())
        if (t.X == x && t.Y == y)
            return true;
    return false;
}
