// The reader's entry: builds the application and its first window.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The start window and the reading window are not built yet: show a bare window.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quran"));
    window.resize(885, 665);
    window.show();
    return app.exec();
}
