#include <QMainWindow>

#include "TQdApplication.h"

int main(int argc, char **argv)
{
    TQdApplication app(argc, argv, QStringLiteral("dolm"), TQdApplication::DolmTitle());
    QMainWindow window;
    window.setWindowTitle(TQdApplication::DolmTitle());
    window.resize(800, 600);
    window.show();
    return app.exec();
}
