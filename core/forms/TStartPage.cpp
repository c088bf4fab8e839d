/*
 * Lays out a page of labels that its setters fill: month texts, head counts and a birthday list.
 * Both months go through showMonth, which makes the label a link or plain text; activating a link
 * is passed on as a signal of the page. The birthday block starts hidden and appears once lines
 * are set.
 */
#include "TStartPage.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TStartPage::TStartPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StartPage"));
    pan_Notice = new QWidget(this);
    pan_Notice->setObjectName(QStringLiteral("pan_StartNotice"));
    // The layout is created empty so that a notice added to it later is placed and sized without
    // further code here.
    auto *notice = new QVBoxLayout(pan_Notice);
    notice->setContentsMargins(0, 0, 0, 0);

    auto *figures = new QFrame(this);
    figures->setObjectName(QStringLiteral("pan_StartFigures"));
    figures->setFrameShape(QFrame::StyledPanel);
    QFont big = font();
    // The figures are set in a font 1.3 times the page's own: 10 points become 13.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    QFont bigBold = big;
    bigBold.setBold(true);
    auto label = [&](const QString &text, const QFont &font) {
        auto *result = new QLabel(text, figures);
        result->setFont(font);
        return result;
    };
    auto value = [&](const char *name) {
        QLabel *result = label(QString(), bigBold);
        result->setObjectName(QString::fromLatin1(name));
        // Links can be clicked, but the text cannot be selected with the mouse.
        result->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        return result;
    };
    lbl_LastMonth = value("lbl_LastMonth");
    lbl_Employees = value("lbl_BrSluz");
    lbl_Owners = value("lbl_BrSobst");
    lbl_LastMonthGrDog = value("lbl_LastMonthGrDog");
    auto *grid = new QGridLayout(figures);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(12);
    grid->addWidget(label(QStringLiteral("Последно е въвеждано в месец:"), big), 0, 0);
    grid->addWidget(lbl_LastMonth, 0, 1);
    grid->addWidget(label(QStringLiteral("Брой служители на трудов договор:"), big), 1, 0);
    grid->addWidget(lbl_Employees, 1, 1);
    grid->addWidget(label(QStringLiteral("Брой самоосигуряващи се:"), big), 2, 0);
    grid->addWidget(lbl_Owners, 2, 1);
    grid->addWidget(label(QStringLiteral("Последен месец с гражд. договор:"), big), 3, 0);
    grid->addWidget(lbl_LastMonthGrDog, 3, 1);
    // Column 2 holds nothing and takes the spare width, so the values stay next to their captions.
    grid->setColumnStretch(2, 1);

    lbl_Birthdays = new QLabel(QStringLiteral("РОЖДЕННИЦИ"), this);
    lbl_Birthdays->setObjectName(QStringLiteral("lbl_Birthdays"));
    lbl_Birthdays->setFont(bigBold);
    pan_Birthdays = new QFrame(this);
    pan_Birthdays->setObjectName(QStringLiteral("pan_Birthdays"));
    pan_Birthdays->setFrameShape(QFrame::StyledPanel);
    lbl_BirthdayList = new QLabel(pan_Birthdays);
    lbl_BirthdayList->setObjectName(QStringLiteral("lbl_BirthdayList"));
    lbl_BirthdayList->setFont(big);
    // Birthday lines are shown literally, even where they contain characters that would otherwise
    // read as markup.
    lbl_BirthdayList->setTextFormat(Qt::PlainText);
    auto *birthdays = new QVBoxLayout(pan_Birthdays);
    birthdays->setContentsMargins(16, 8, 16, 8);
    birthdays->addWidget(lbl_BirthdayList);

    auto *top = new QHBoxLayout;
    // The stretch pushes the notice corner to the right edge; the one after the middle column
    // below keeps that column at the left.
    top->addStretch(1);
    top->addWidget(pan_Notice, 0, Qt::AlignTop | Qt::AlignRight);
    auto *middle = new QVBoxLayout;
    middle->addWidget(figures);
    middle->addSpacing(16);
    middle->addWidget(lbl_Birthdays);
    middle->addWidget(pan_Birthdays);
    auto *row = new QHBoxLayout;
    row->addSpacing(32);
    row->addLayout(middle);
    row->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addLayout(row);
    layout->addStretch(1);

    // The link's target is not used: each label has its own connection, so the label alone decides
    // which signal is sent.
    connect(lbl_LastMonth, &QLabel::linkActivated, this, [this] { emit lastMonthClicked(); });
    connect(lbl_LastMonthGrDog, &QLabel::linkActivated, this, [this] { emit lastMonthGrDogClicked(); });
    // An empty list puts the birthday block in its hidden state from the start.
    SetBirthdays({});
}

TStartPage::~TStartPage() = default;

void TStartPage::showMonth(QLabel *label, const QString &text, bool link)
{
    if (link) {
        // The format is set on each call because the same label may have been plain before. The
        // text is escaped, so an ampersand or angle bracket in it shows as itself inside the link.
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<a href=\"month\">") + text.toHtmlEscaped() + QStringLiteral("</a>"));
        label->setCursor(Qt::PointingHandCursor);
    } else {
        // Without a link in the text linkActivated is not emitted, so a plain month reports no
        // click.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        // Drops the hand cursor left by an earlier link; the label shows its parent's cursor
        // again.
        label->unsetCursor();
    }
}

void TStartPage::SetLastMonth(const QString &text, bool link)
{
    showMonth(lbl_LastMonth, text, link);
}

void TStartPage::SetLastMonthGrDog(const QString &text, bool link)
{
    showMonth(lbl_LastMonthGrDog, text, link);
}

void TStartPage::SetCounts(int employees, int owners)
{
    lbl_Employees->setText(QString::number(employees));
    lbl_Owners->setText(QString::number(owners));
}

void TStartPage::SetBirthdays(const QStringList &lines)
{
    // Title, frame and list switch together, so an empty list leaves no bare heading or frame.
    const bool any = !lines.isEmpty();
    lbl_Birthdays->setVisible(any);
    pan_Birthdays->setVisible(any);
    lbl_BirthdayList->setVisible(any);
    // Each entry gets its own row, as plain text keeps the line breaks.
    lbl_BirthdayList->setText(lines.join(QLatin1Char('\n')));
}
