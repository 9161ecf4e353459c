// Another program's full-screen window for the tests: a plain magenta window
// full-screen on the first output, until it is ended.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Another program"));
    QPalette p = window.palette();
    p.setColor(QPalette::Window, QColor(255, 0, 255));
    window.setPalette(p);
    window.setAutoFillBackground(true);
    window.showFullScreen();
    return app.exec();
}
