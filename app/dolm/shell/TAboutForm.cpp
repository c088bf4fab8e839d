/*
 * Builds and runs the modal about window. The static entry point finds the data version, from the
 * running operator or else from the data folder, and passes it to the constructor, which sets up
 * the colours, labels, credits panel and layout. After that a timer turns the small drawn figure,
 * while F7 or a click on the picture switches the credits through one shared toggle. The
 * fixed-size layout then fits the window to what is visible.
 */
#include "TAboutForm.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

#include "DataVersion.h"
#include "FixedTexts.h"
#include "QdFiles.h"
#include "TDataMod.h"
#include "TDolmOperator.h"

namespace {

// The window's colour, 0xFF9428 as a BGR colour value.
const QColor s_background(0x28, 0x94, 0xFF);

// Four points turning about the centre, their colour slowly changing.
class TurningPoints : public QWidget
{
public:
    // The timer is a child of the widget and starts with it. A 100 ms tick adds 9 degrees, so a
    // full turn takes 40 ticks or 4 seconds, while the colour needs 360 ticks or 36 seconds to
    // come round.
    explicit TurningPoints(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
    {
        setObjectName(QStringLiteral("PaintBox1"));
        setFixedSize(64, 64);
        m_timer->setInterval(100);
        connect(m_timer, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 9) % 360;
            m_hue = (m_hue + 1) % 360;
            update();
        });
        m_timer->start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv(m_hue, 90, 255));
        const QPointF centre(width() / 2.0, height() / 2.0);
        // The 8 pixels leave room for a point's own radius of 5: 64 / 2 - 8 = 24, and 24 + 5 = 29
        // stays inside the half width of 32.
        const qreal radius = qMin(width(), height()) / 2.0 - 8;
        for (int point = 0; point < 4; ++point) {
            // The points stand 90 degrees apart; y grows downwards, so a growing angle turns them
            // clockwise.
            const qreal angle = qDegreesToRadians(qreal(m_angle + point * 90));
            painter.drawEllipse(centre + QPointF(radius * qCos(angle), radius * qSin(angle)), 5, 5);
        }
    }

private:
    QTimer *m_timer;
    int m_angle = 0;
    int m_hue = 200;
};

// The picture of the window: a payroll sheet with a coin.
QPixmap sheetPicture()
{
    QPixmap pixmap(72, 72);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1a, 0x4f, 0x9c), 2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(10, 4, 44, 58), 4, 4);
    painter.setPen(QPen(QColor(0x7a, 0x9c, 0xc8), 2));
    for (int line = 0; line < 5; ++line)
        painter.drawLine(QPointF(17, 14 + line * 9), QPointF(47, 14 + line * 9));
    painter.setPen(QPen(QColor(0x9c, 0x6b, 0x00), 2));
    painter.setBrush(QColor(0xff, 0xc8, 0x30));
    // Drawn after the sheet so that the coin covers its lower right corner.
    painter.drawEllipse(QPointF(52, 54), 14, 14);
    painter.setPen(QPen(QColor(0x9c, 0x6b, 0x00), 3));
    painter.drawLine(QPointF(52, 46), QPointF(52, 62));
    return pixmap;
}

} // namespace

TAboutForm::TAboutForm(int dataVersion, QWidget *parent)
    : QDialog(parent), m_title(new QLabel(ProductTitle(), this)), m_picture(new QLabel(this)),
      m_paintBox(new TurningPoints(this)), m_version(new QLabel(this)), m_credits(new QFrame(this)),
      m_ok(new QPushButton(QStringLiteral("Добре"), this))
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("За"));
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        colours.setColor(role, s_background);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        colours.setColor(role, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);

    m_title->setObjectName(QStringLiteral("lbl_Title"));
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);

    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setPixmap(sheetPicture());
    m_picture->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so clicks on the picture are caught in eventFilter.
    m_picture->installEventFilter(this);

    m_version->setObjectName(QStringLiteral("lbl_Version"));
    m_version->setText(QStringLiteral("вер. ") + FileVersionText(QCoreApplication::applicationFilePath(), true)
                       + QStringLiteral(" {данни ") + QString::number(dataVersion) + QStringLiteral("}"));
    m_version->setAlignment(Qt::AlignCenter);

    m_credits->setObjectName(QStringLiteral("pan_Credits"));
    m_credits->setFrameShape(QFrame::StyledPanel);
    auto *creditsText = new QLabel(
        QStringLiteral("Програмата е създадена и се поддържа от екипа на производителя.\n"
                       "Благодарим на всички потребители, които изпробваха предварителните\n"
                       "версии и ни изпратиха своите бележки и предложения."),
        m_credits);
    creditsText->setAlignment(Qt::AlignCenter);
    auto *creditsLayout = new QVBoxLayout(m_credits);
    creditsLayout->addWidget(creditsText);
    // Hidden explicitly, or showing the dialog would show this child too.
    m_credits->hide();

    m_ok->setObjectName(QStringLiteral("btn_Ok"));
    m_ok->setFlat(true);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *pictures = new QHBoxLayout;
    pictures->addStretch(1);
    pictures->addWidget(m_picture);
    pictures->addSpacing(24);
    pictures->addWidget(m_paintBox);
    pictures->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->setSpacing(12);
    layout->addWidget(m_title);
    layout->addLayout(pictures);
    layout->addWidget(m_version);
    layout->addWidget(m_credits);
    layout->addLayout(buttons);
    // Holds the window at the layout's size hint: it grows when the credits appear, shrinks when
    // they go, and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TAboutForm::~TAboutForm() = default;

void TAboutForm::ShowAbout(QWidget *parent)
{
    int dataVersion = 0;
    // When the operator is of another type, the version is read from the open folder; with no
    // folder either, the window shows 0.
    if (auto *op = dynamic_cast<TDolmOperator *>(&DataMod().Operator()))
        dataVersion = op->GetDataVersion();
    else if (!DataMod().DataFolder().isEmpty())
        dataVersion = ReadDataVersion(DataMod().DataFolder());
    TAboutForm form(dataVersion, parent);
    form.exec();
}

void TAboutForm::ToggleCredits()
{
    // isVisible is also false while the window itself is not shown, so a call before that makes
    // the credits visible.
    m_credits->setVisible(!m_credits->isVisible());
}

void TAboutForm::keyPressEvent(QKeyEvent *event)
{
    // Only a plain F7 counts; Shift+F7, for example, goes on to QDialog with the other keys, Esc
    // and Enter among them.
    if (event->key() == Qt::Key_F7 && event->modifiers() == Qt::NoModifier) {
        ToggleCredits();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TAboutForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture) {
        // A left double-click arrives as release, double-click, release, so it toggles three
        // times: hidden credits go shown, hidden, shown and end as after one click.
        if (event->type() == QEvent::MouseButtonDblClick) {
            ToggleCredits();
            return true;
        }
        // The type is tested before the casts, which hold only for mouse events. The rect test
        // drops a press that is dragged off the picture before the release.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && m_picture->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
            ToggleCredits();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
