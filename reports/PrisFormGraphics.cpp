#include "PrisFormGraphics.h"

#include <array>
#include <numeric>

#include <QDir>
#include <QFont>
#include <QPen>
#include <QPicture>

#include "DayCodes.h"
#include "FolderDb.h"
#include "MonthKey.h"
#include "QueryRows.h"
#include "TMvkPrintPrw.h"
#include "TPrwConstraints.h"
#include "QdNumbers.h"
#include "SmallLists.h"
#include "TMetafilePageList.h"
#include "TQdSprPaintHelper.h"

namespace {

constexpr int Left = 49;
constexpr int RowHeight = 23;
constexpr int HeadingHeight = 110;
constexpr int RowAreaOffset = 120;
constexpr int Inside = 4;
constexpr int DayWidth = 26;

// The columns' widths: the front's 25 and the back's 28.
std::vector<int> FrontWidths()
{
    std::vector<int> widths{35, 35, 250, 120, 25};
    widths.insert(widths.end(), 20, DayWidth);
    return widths;
}

std::vector<int> BackWidths()
{
    std::vector<int> widths(11, DayWidth);
    widths.insert(widths.end(), {60, 60});
    widths.insert(widths.end(), 8, 36);
    widths.push_back(47);
    widths.insert(widths.end(), 6, 41);
    return widths;
}

// The left edge of each column and, last, the right edge of the last one.
std::vector<int> Edges(const std::vector<int> &Widths)
{
    std::vector<int> edges{Left};
    for (int width : Widths)
        edges.push_back(edges.back() + width);
    return edges;
}

const std::array<QString, 8> &AbsenceLetters()
{
    static const std::array<QString, 8> letters{QStringLiteral("О"), QStringLiteral("Н"), QStringLiteral("М"),
                                                QStringLiteral("Б"), QStringLiteral("Д"), QStringLiteral("А"),
                                                QStringLiteral("С"), QStringLiteral("П")};
    return letters;
}

QString DayText(const std::optional<std::int32_t> &Day)
{
    if (!Day || *Day == 0)
        return {};
    if (*Day > 0)
        return QString::number(*Day);
    return DayCodeLetter(*Day);
}

QString Amount(double Value)
{
    return FloatToGeneralText(Value);
}

// The row area's column numbers just above its top line, and its lines.
void RowArea(IPrisCanvas &Canvas, const std::vector<int> &Edges, int FirstNumber, int Top, int Width)
{
    Canvas.SetFont(6, false);
    for (std::size_t c = 0; c + 1 < Edges.size(); ++c) {
        Canvas.SetY(Top - 9);
        Canvas.TextCenter(Edges[c], Edges[c + 1] - Edges[c], QString::number(FirstNumber + int(c)));
    }
    for (int line = 0; line <= TPrisFormGraphics::RowsPerSheet - 1; ++line)
        Canvas.Line(Left, Top + line * RowHeight, Width - Left, Top + line * RowHeight);
}

// Two-line captions turned by 90 degrees, centred in the column.
void TurnedCaption(IPrisCanvas &Canvas, int X, int ColumnWidth, int Bottom, const QStringList &Lines)
{
    constexpr int lineHeight = 9;
    const int first = X + (ColumnWidth - lineHeight * int(Lines.size())) / 2;
    for (int i = 0; i < Lines.size(); ++i)
        Canvas.TextTurned(first + i * lineHeight, Bottom, Lines.at(i));
}

class TPictureCanvas final : public IPrisCanvas
{
public:
    explicit TPictureCanvas(QPicture *Page) : m_helper(Page) {}

    void SetFont(int PixelSize, bool Bold) override
    {
        if (QPainter *canvas = m_helper.Canvas()) {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(PixelSize);
            font.setBold(Bold);
            canvas->setFont(font);
        }
    }
    void TextLeft(int X, int Width, const QString &Text) override { m_helper.TextLeft(X, Width, Text); }
    void TextCenter(int X, int Width, const QString &Text) override { m_helper.TextCenter(X, Width, Text); }
    void TextRight(int X, int Width, const QString &Text) override { m_helper.TextRight(X, Width, Text); }
    void SkipDown(int Distance) override { m_helper.SkipDown(Distance); }
    void SetY(int Y) override { m_helper.SetY(Y); }
    int Y() const override { return m_helper.Y(); }
    void Line(int X1, int Y1, int X2, int Y2) override
    {
        if (QPainter *canvas = m_helper.Canvas())
            canvas->drawLine(X1, Y1, X2, Y2);
    }
    void DashedLine(int X1, int Y1, int X2, int Y2) override
    {
        if (QPainter *canvas = m_helper.Canvas()) {
            const QPen pen = canvas->pen();
            canvas->setPen(QPen(Qt::black, 1, Qt::DashLine));
            canvas->drawLine(X1, Y1, X2, Y2);
            canvas->setPen(pen);
        }
    }
    void Frame(int LeftEdge, int Top, int Right, int Bottom) override
    {
        if (QPainter *canvas = m_helper.Canvas()) {
            canvas->setBrush(Qt::NoBrush);
            canvas->drawRect(LeftEdge, Top, Right - LeftEdge, Bottom - Top);
        }
    }
    void TextTurned(int X, int Y, const QString &Text) override
    {
        if (QPainter *canvas = m_helper.Canvas())
            TQdSprPaintHelper::TextOutRotated(canvas, Text, X, Y, 90);
    }

private:
    TQdSprPaintHelper m_helper;
};

} // namespace

std::unique_ptr<IPrisCanvas> NewPictureCanvas(QPicture *Page)
{
    return std::make_unique<TPictureCanvas>(Page);
}

std::vector<int> PrisLetterCounts(const TPrisDayValues &Days)
{
    std::vector<int> counts(AbsenceLetters().size(), 0);
    for (const auto &day : Days) {
        if (!day || *day >= 0)
            continue;
        const QString letter = DayCodeLetter(*day);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (letter == AbsenceLetters()[i])
                ++counts[i];
        }
    }
    return counts;
}

TPrisFormGraphics::TPrisFormGraphics(std::vector<TPrisPrintRow> Rows, const QDate &Month, QString FirmName,
                                     QString FirmTown, QString Department)
    : m_rows(std::move(Rows)), m_month(Month), m_firmName(FirmName.trimmed()), m_firmTown(FirmTown.trimmed()),
      m_department(std::move(Department))
{
}

int TPrisFormGraphics::SheetCount() const
{
    return (int(m_rows.size()) + RowsPerSheet - 1) / RowsPerSheet;
}

int TPrisFormGraphics::frontHeading(int Width, int Height, IPrisCanvas &Canvas) const
{
    Canvas.SetFont(10, false);
    Canvas.SkipDown(15);
    const QString department
        = m_department.isEmpty() ? QStringLiteral("________________________________") : m_department;
    Canvas.TextLeft(Left, 500,
                    QStringLiteral("ПРЕДПРИЯТИЕ:   ") + m_firmName + QStringLiteral(" - ") + m_firmTown
                        + QStringLiteral("\r\nЦЕХ/ОТДЕЛ: ") + department
                        + QStringLiteral("\r\nУЧАСТЪК (обект): _____________________"));
    Canvas.SetFont(13, true);
    Canvas.TextRight(Width - 668, 600, QStringLiteral("ТАБЛИЦА\r\nЗА ОТЧИТАНЕ ЯВЯВАНЕТО И НЕЯВЯВАНЕТО НА РАБОТА"));
    Canvas.SkipDown(10);
    const int top = Canvas.Y() - 10;
    Canvas.Frame(Left, top, Width - Left, Height - top);
    Canvas.Line(Left, top + HeadingHeight, Width - Left, top + HeadingHeight);

    const std::vector<int> edges = Edges(FrontWidths());
    Canvas.SetFont(7, false);
    Canvas.SetY(top + 8);
    Canvas.TextCenter(690, 600, QStringLiteral("ДНИ НА МЕСЕЦА"));
    for (std::size_t c = 1; c + 1 < edges.size(); ++c)
        Canvas.Line(edges[c], c >= 5 ? top + 25 : top, edges[c], Height - top);
    Canvas.Line(edges[5], top, edges[5], Height - top);
    TurnedCaption(Canvas, edges[0], 35, top + 100, {QStringLiteral("№ по ред")});
    TurnedCaption(Canvas, edges[1], 35, top + 100, {QStringLiteral("Списъчен №")});
    Canvas.SetY(top + 45);
    Canvas.TextCenter(edges[2], 250, QStringLiteral("ИМЕ, ПРЕЗИМЕ, ФАМИЛИЯ\r\n/по паспорт/"));
    Canvas.SetY(top + 50);
    Canvas.TextCenter(edges[3], 120, QStringLiteral("Длъжност"));
    TurnedCaption(Canvas, edges[4], 25, top + 100, {QStringLiteral("Разряд")});
    Canvas.Line(edges[5], top + 25, 1035, top + 25);
    for (int d = 1; d <= 20; ++d) {
        Canvas.SetY(top + 60);
        Canvas.TextCenter(edges[4 + d], DayWidth, QString::number(d));
    }
    RowArea(Canvas, edges, 1, top + RowAreaOffset, Width);
    return top;
}

void TPrisFormGraphics::backHeading(int Width, int Height, int Top, IPrisCanvas &Canvas) const
{
    Canvas.DashedLine(Left, 0, Left, Height);
    Canvas.SetFont(10, false);
    Canvas.SkipDown(15);
    Canvas.TextRight(Width - 668, 600, QStringLiteral("Т.Ф. 76 |1-1627|(1-163)"));
    Canvas.SetFont(13, true);
    Canvas.SkipDown(4);
    Canvas.TextRight(Width - 668, 600,
                     QStringLiteral("за месец ") + MonthNames().value(m_month.month()).toLower() + QLatin1Char(' ')
                         + QString::number(m_month.year()));
    Canvas.Frame(Left, Top, Width - Left, Height - Top);
    Canvas.Line(Left, Top + HeadingHeight, Width - Left, Top + HeadingHeight);

    const std::vector<int> edges = Edges(BackWidths());
    Canvas.SetFont(7, false);
    // The groups of the totals: their captions between lines over the top band.
    struct TGroup {
        int first;
        int last;
        QString caption;
    };
    const std::array<TGroup, 4> groups{TGroup{11, 12, QStringLiteral("Явяване на\n\rработа")},
                                       TGroup{13, 20, QStringLiteral("Неявяване на работа")},
                                       TGroup{21, 23, QStringLiteral("Отработени\n\rчовекочаса")},
                                       TGroup{24, 27, QStringLiteral("Неотработени\n\rчовекочаса")}};
    for (const TGroup &group : groups) {
        Canvas.Line(edges[group.first], Top, edges[group.first], Top + 25);
        Canvas.SetY(Top + 3);
        Canvas.TextCenter(edges[group.first], edges[group.last + 1] - edges[group.first], group.caption);
    }
    Canvas.Line(Left, Top + 25, Width - Left, Top + 25);
    for (int d = 21; d <= 31; ++d) {
        Canvas.SetY(Top + 60);
        Canvas.TextCenter(edges[d - 21], DayWidth, QString::number(d));
    }
    Canvas.Line(edges[11], Top, edges[11], Height - Top);
    for (std::size_t c = 1; c + 1 < edges.size(); ++c) {
        if (c != 11)
            Canvas.Line(edges[c], Top + 25, edges[c], Height - Top);
    }

    Canvas.SetY(Top + 30);
    Canvas.TextCenter(edges[11], 60, QStringLiteral("всичко\n\rчовеко-\n\rдни"));
    Canvas.TextCenter(edges[12], 60, QStringLiteral("в. т.ч.:\n\rцело-\n\rдневни\n\rпре-\n\rстои"));
    const std::array<QStringList, 8> absences{
        QStringList{QStringLiteral("редовен"), QStringLiteral("отпуск")},
        QStringList{QStringLiteral("неплатен"), QStringLiteral("отпуск")},
        QStringList{QStringLiteral("отпуск по"), QStringLiteral("майчинство")},
        QStringList{QStringLiteral("отпуск по"), QStringLiteral("болест")},
        QStringList{QStringLiteral("изп. на държ."), QStringLiteral("задължение")},
        QStringList{QStringLiteral("с разрешение"), QStringLiteral("от адмистр.")},
        QStringList{QStringLiteral("самоотлъчки")},
        QStringList{QStringLiteral("празнични и"), QStringLiteral("почивни дни")}};
    for (std::size_t i = 0; i < absences.size(); ++i)
        TurnedCaption(Canvas, edges[13 + i], 36, Top + 92, absences[i]);
    Canvas.SetFont(8, false);
    for (std::size_t i = 0; i < AbsenceLetters().size(); ++i) {
        Canvas.SetY(Top + 96);
        Canvas.TextCenter(edges[13 + i], 36, AbsenceLetters()[i]);
    }
    Canvas.SetFont(7, false);
    Canvas.SetY(Top + 30);
    Canvas.TextCenter(edges[21], 47, QStringLiteral("всичко"));
    Canvas.TextCenter(edges[22], 41, QStringLiteral("в т.ч.:\n\rизвън-\n\rредни"));
    Canvas.TextCenter(edges[23], 41, QStringLiteral("в т.ч.\n\rнощен\n\rтруд"));
    Canvas.TextCenter(edges[24], 41, QStringLiteral("частич-\n\rни пре-\n\rстои"));

    RowArea(Canvas, edges, 26, Top + RowAreaOffset, Width);

    Canvas.SetFont(13, true);
    Canvas.SetY(Height - 50);
    Canvas.TextRight(400, 630, QStringLiteral("СЪСТАВИЛ ________________________________"));
}

void TPrisFormGraphics::frontRow(int Number, const TPrisPrintRow &Row, IPrisCanvas &Canvas) const
{
    const std::vector<int> edges = Edges(FrontWidths());
    Canvas.SetFont(7, false);
    Canvas.TextRight(edges[0], 35 - Inside, QString::number(Number));
    Canvas.TextRight(edges[1], 35 - Inside, QString::number(Row.SpisN));
    Canvas.TextLeft(edges[2] + Inside, 250 - Inside, Row.Ime);
    Canvas.TextLeft(edges[3] + Inside, 120 - Inside, Row.Dlujnost);
    Canvas.SetFont(10, true);
    for (int d = 1; d <= 20; ++d)
        Canvas.TextCenter(edges[4 + d], DayWidth, DayText(Row.Days[std::size_t(d - 1)]));
}

void TPrisFormGraphics::backRow(const TPrisPrintRow &Row, IPrisCanvas &Canvas) const
{
    const std::vector<int> edges = Edges(BackWidths());
    Canvas.SetFont(10, true);
    for (int d = 21; d <= 31; ++d)
        Canvas.TextCenter(edges[d - 21], DayWidth, DayText(Row.Days[std::size_t(d - 1)]));
    Canvas.SetFont(7, false);
    auto right = [&](int column, const QString &text) {
        Canvas.TextRight(edges[column], edges[column + 1] - edges[column] - Inside, text);
    };
    right(11, Amount(Row.ChovDni));
    const std::vector<int> counts = PrisLetterCounts(Row.Days);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > 0)
            right(13 + int(i), QString::number(counts[i]));
    }
    right(21, Amount(Row.ChovChasa + Row.ChovChasaIzvunr));
    if (Row.ChovChasaIzvunr > 0)
        right(22, Amount(Row.ChovChasaIzvunr));
    if (Row.ChovChasaNo6t > 0)
        right(23, Amount(Row.ChovChasaNo6t));
}

void TPrisFormGraphics::PaintSheet(int Sheet, int Width, int Height, IPrisCanvas &Front, IPrisCanvas &Back) const
{
    const int top = frontHeading(Width, Height, Front);
    backHeading(Width, Height, top, Back);
    const int first = Sheet * RowsPerSheet;
    const int last = std::min(first + RowsPerSheet, int(m_rows.size()));
    Front.SetY(top + RowAreaOffset + 6);
    Back.SetY(top + RowAreaOffset + 6);
    for (int i = first; i < last; ++i) {
        frontRow(i + 1, m_rows[std::size_t(i)], Front);
        backRow(m_rows[std::size_t(i)], Back);
        Front.SetY(Front.Y() + RowHeight);
        Back.SetY(Back.Y() + RowHeight);
    }
}

void TPrisFormGraphics::PaintPages(int Width, int Height, TMetafilePageList &Pages) const
{
    Pages.Clear();
    for (int sheet = 0; sheet < SheetCount(); ++sheet) {
        TMetafile &front = Pages.AddPage();
        front.SetSize(QSize(Width, Height));
        TMetafile &back = Pages.AddPage();
        back.SetSize(QSize(Width, Height));
        const std::unique_ptr<IPrisCanvas> frontCanvas = NewPictureCanvas(&front.Picture());
        const std::unique_ptr<IPrisCanvas> backCanvas = NewPictureCanvas(&back.Picture());
        PaintSheet(sheet, Width, Height, *frontCanvas, *backCanvas);
    }
}

std::vector<TPrisPrintRow> ReadPrisPrintRows(const FolderDb &Db, const QDate &Month, int Department, bool ByName)
{
    QString sql = QStringLiteral("select SpisN, Ime, Dlujnost, ChovDni, ChovChasa, ChovChasaIzvunr, ChovChasaNo6t");
    for (int d = 1; d <= 31; ++d)
        sql += QStringLiteral(", D%1").arg(d);
    sql += QStringLiteral(" from dolmPris where Godina_mesec = ?");
    QVariantList params{MonthKey(Month)};
    if (Department != -1) {
        sql += QStringLiteral(" and Otdel = ?");
        params << Department;
    }
    sql += ByName ? QStringLiteral(" order by Ime, EGN") : QStringLiteral(" order by EGN");
    const QueryRows rows(Db, sql, params);
    std::vector<TPrisPrintRow> result;
    result.reserve(std::size_t(rows.count()));
    for (int r = 0; r < rows.count(); ++r) {
        TPrisPrintRow row;
        row.SpisN = rows.asInteger(r, 0);
        row.Ime = rows.asString(r, 1);
        row.Dlujnost = rows.asString(r, 2);
        row.ChovDni = rows.asFloat(r, 3);
        row.ChovChasa = rows.asFloat(r, 4);
        row.ChovChasaIzvunr = rows.asFloat(r, 5);
        row.ChovChasaNo6t = rows.asFloat(r, 6);
        for (int d = 1; d <= 31; ++d) {
            if (!rows.isNull(r, 6 + d))
                row.Days[std::size_t(d - 1)] = rows.asInteger(r, 6 + d);
        }
        result.push_back(std::move(row));
    }
    return result;
}

void PrintPrisForm(const FolderDb &Db, const QDate &Month, int Department, const QString &DepartmentName,
                   bool ByName, const QString &FirmName, const QString &FirmTown)
{
    const TPrisFormGraphics graphics(ReadPrisPrintRows(Db, Month, Department, ByName), Month, FirmName, FirmTown,
                                     DepartmentName);
    TPrwConstraints constraints;
    constraints.Margins.SetTop(4);
    constraints.Margins.SetBottom(4);
    constraints.Margins.SetLeft(5);
    constraints.Margins.SetRight(5);
    constraints.Orientation = TOrientation::poLandscape;
    constraints.PaperSizes = PaperSizes::bitOf(TPaperSize::A4);
    constraints.PaperSize = TPaperSize::A4;
    TMvkPrintPrw preview;
    preview.SetIniFileName(QDir::current().filePath(QStringLiteral("dolm.ini")));
    preview.ShowGraphicSpr(QStringLiteral("Присъствена форма"), constraints,
                           [&graphics](int Width, int Height, TMetafilePageList &Pages) {
                               graphics.PaintPages(Width, Height, Pages);
                           });
}
