#pragma once

#include <vector>

#include <QString>

class QPicture;

// A printed form as a list of what is drawn on its page: texts in cells, lines,
// frames and grey areas, in page pixels at 96 dpi. A form's layout code fills the
// list without a painter, tests read it, and Draw puts it on a page.
enum class TDrawAlign { Left, Center, Right };

struct TDrawText {
    int Y = 0;         // top of the text's line
    int X = 0;         // left edge of the cell
    int Width = 0;     // width of the cell
    QString Text;
    QString Family;    // "Arial" unless set
    int Points = 10;   // report font size in points (pixel size at 96 dpi)
    bool Bold = false;
    TDrawAlign Align = TDrawAlign::Left;
    bool WordWrap = false; // wrapped at blanks instead of shortened

    bool operator==(const TDrawText &) const = default;
};

struct TDrawLine {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    int PenWidth = 1;

    bool operator==(const TDrawLine &) const = default;
};

// A rectangle: framed, filled grey, or both. A dotted frame is a grey cut line.
struct TDrawBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Framed = true;
    bool Shaded = false;
    int PenWidth = 1;
    bool Dotted = false;
    int Grey = 0xD8; // the level of red, green and blue of the shading

    bool operator==(const TDrawBox &) const = default;
};

class TFormDrawing
{
public:
    // The font of the texts added next.
    void SetFont(int Points, bool Bold = false, const QString &Family = QStringLiteral("Arial"));
    // Whether the texts added next are wrapped at blanks (off at first).
    void SetWordWrap(bool WordWrap) { m_wordWrap = WordWrap; }

    void Text(int X, int Y, int Width, const QString &Text, TDrawAlign Align = TDrawAlign::Left);
    void Line(int X1, int Y1, int X2, int Y2, int PenWidth = 1);
    void Frame(int Left, int Top, int Right, int Bottom, int PenWidth = 1);
    // A dotted grey frame along which the page is cut.
    void CutFrame(int Left, int Top, int Right, int Bottom);
    void Shade(int Left, int Top, int Right, int Bottom, bool Framed = false, int Grey = 0xD8);

    // Appends another drawing moved by the offset (a second form on the page).
    void Append(const TFormDrawing &Other, int Dx, int Dy);

    const std::vector<TDrawText> &Texts() const { return m_texts; }
    const std::vector<TDrawLine> &Lines() const { return m_lines; }
    const std::vector<TDrawBox> &Boxes() const { return m_boxes; }

    // The texts whose text is the one given, in order of adding.
    std::vector<TDrawText> TextsEqualTo(const QString &Text) const;

    // Grey areas first, then frames and lines, then the texts through the report
    // cell painter (a text too wide for its cell is shortened with "...").
    void Draw(QPicture &Page) const;

private:
    std::vector<TDrawText> m_texts;
    std::vector<TDrawLine> m_lines;
    std::vector<TDrawBox> m_boxes;
    QString m_family = QStringLiteral("Arial");
    int m_points = 10;
    bool m_bold = false;
    bool m_wordWrap = false;
};
