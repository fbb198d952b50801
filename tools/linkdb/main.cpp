// linkdb: not built yet; shows a bare window.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("linkdb"));
    window.show();
    return app.exec();
}
