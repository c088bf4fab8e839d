#include "TSplashForm.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "MessageSink.h"

TSplashForm::TSplashForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(ApplicationTitle());
    setFixedSize(420, 200);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 64, 128));
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    auto *title = new QLabel(ApplicationTitle(), this);
    title->setObjectName(QStringLiteral("lbl_Title"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPixelSize(40);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setGeometry(10, 30, width() - 20, 70);

    lbl_Status = new QLabel(QStringLiteral("Стартиране..."), this);
    lbl_Status->setObjectName(QStringLiteral("lbl_Status"));
    lbl_Status->setGeometry(20, 120, width() - 40, 22);

    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setRange(0, 100);
    pb->setValue(0);
    pb->setTextVisible(false);
    pb->setGeometry(20, 152, width() - 40, 16);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
    }
}

void TSplashForm::SetStatus(const QString &text)
{
    lbl_Status->setText(text);
    QCoreApplication::processEvents();
}

void TSplashForm::SetPosition(int position)
{
    pb->setValue(position);
    QCoreApplication::processEvents();
}
