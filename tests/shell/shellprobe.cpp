// A small program for the shell tests that need an application object of their own: it runs
// ReaderApplication in one of a few modes and prints what happened. Message boxes are closed
// as they appear and their texts printed as "BOX:<text>".
#include "interfacelanguage.h"
#include "readerapplication.h"
#include "resourcelibrary.h"

#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <stdexcept>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Throws from its event handler, the way a window's handler can.
class Thrower : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("the handler failed");
        if (event->type() == QEvent::User + 1)
            throw 42;
        return QObject::event(event);
    }
};

void closeBoxesAsTheyAppear(QObject *owner)
{
    auto *timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                say(QStringLiteral("BOX:") + box->text());
                box->done(QMessageBox::Ok);
            }
        }
    });
    timer->start(20);
}

} // namespace

int main(int argc, char **argv)
{
    ReaderApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    closeBoxesAsTheyAppear(&app);
    // Nothing here may hang a test run.
    QTimer::singleShot(20000, [] {
        say(QStringLiteral("TIMEOUT"));
        std::exit(99);
    });

    if (mode == QLatin1String("language")) {
        say(QString::number(chooseInterfaceLanguage()));
        return 0;
    }
    if (mode == QLatin1String("exceptions")) {
        QWidget window; // a program's main window, as the boxes come and go over it
        window.show();
        Thrower thrower;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        // The second throw comes after the first box has been answered; posted together, both
        // boxes would be open at once and their order on the output would be a matter of luck.
        QTimer::singleShot(150, [&thrower] {
            QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
        });
        QTimer::singleShot(400, [] {
            say(QStringLiteral("LOOP GOES ON"));
            QCoreApplication::exit(0);
        });
        return app.exec();
    }
    if (mode == QLatin1String("nolibrary")) {
        // As at the start window's creation: before the loop runs.
        const ResLibHandle library = loadLanguageLibrary(langArabic, args.value(2));
        say(library ? QStringLiteral("LOADED") : QStringLiteral("NULL"));
        const int status = app.exec();
        say(QStringLiteral("ENDED %1").arg(status));
        return status;
    }
    if (mode == QLatin1String("nolibrary-modal")) {
        // From inside a modal window, as a reading window's creation would.
        QTimer::singleShot(0, [&] {
            QDialog dialog;
            QTimer::singleShot(50, &dialog,
                               [&] { loadLanguageLibrary(langRussian, args.value(2)); });
            dialog.exec();
            say(QStringLiteral("MODAL ENDED"));
        });
        const int status = app.exec();
        say(QStringLiteral("ENDED %1").arg(status));
        return status;
    }
    say(QStringLiteral("unknown mode"));
    return 2;
}
