// Start-up to the first paint: the reader's start window built the way the program builds it
// (its library and pictures loaded ahead while its application object is made, the window),
// or a bare QWidget with `--bare`, and the process ends at the window's first paint. Timed from
// outside over whole runs, the two give the start window's cost over the toolkit's own. Run in
// an installation folder.
#include "shell/readerapplication.h"
#include "shell/readerentry.h"
#include "shell/startwindow.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstring>

namespace {

// Ends the event loop at the first paint of a top-level window.
class FirstPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow())
            QCoreApplication::exit(0);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    const bool bare = argc > 1 && std::strcmp(argv[1], "--bare") == 0;
    preferX11Platform();
    if (bare) {
        QApplication app(argc, argv);
        FirstPaint probe;
        app.installEventFilter(&probe);
        QWidget window;
        window.resize(795, 582);
        window.show();
        return app.exec();
    }
    prepareStartWindow();
    ReaderApplication app(argc, argv);
    FirstPaint probe;
    app.installEventFilter(&probe);
    return runReader(app, ReaderParts{});
}
