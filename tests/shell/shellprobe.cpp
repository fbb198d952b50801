// A small program for the shell tests that need an application object of their own: it runs
// ReaderApplication in one of a few modes and prints what happened. Message boxes are not
// shown: their texts are printed as "BOX:<text>".
#include "content/contentdatabase.h"
#include "content/logging.h"
#include "shell/guarded.h"
#include "shell/interfacelanguage.h"
#include "shell/logging.h"
#include "shell/quietconsole.h"
#include "shell/readerapplication.h"
#include "shell/readerentry.h"
#include "shell/resourcelibrary.h"
#include "shell/boxdialogs.h"
#include "shell/userdialogs.h"

#include <QDialog>
#include <QEvent>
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

// The real end of the run, but the boxes printed as "BOX:<text>" instead of shown.
class PrintingDialogs : public BoxDialogs
{
public:
    void message(const QString &text) override { say(QStringLiteral("BOX:") + text); }
    void exception(const QString &text) override { say(QStringLiteral("BOX:") + text); }
    void errorBox(const QString &caption, const QString &text) override
    {
        say(QStringLiteral("BOX:") + caption + QLatin1Char('|') + text);
    }
};

int visibleWindows()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += w->isVisible() ? 1 : 0;
    return count;
}

} // namespace

int main(int argc, char **argv)
{
    ReaderApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    PrintingDialogs dialogs;
    ScopedUserDialogs printing(dialogs);
    // Nothing here may hang a test run.
    QTimer::singleShot(20000, [] {
        say(QStringLiteral("TIMEOUT"));
        std::exit(99);
    });

    if (mode == QLatin1String("language")) {
        say(QString::number(languageCode(chooseInterfaceLanguage())));
        return 0;
    }
    if (mode == QLatin1String("exceptions")) {
        // One handler throws through the event system (the application's backstop), one from a
        // guarded slot, and a thrown object that is not an exception; the loop goes on.
        Thrower thrower;
        QTimer guardedTimer;
        guardedTimer.setSingleShot(true);
        QObject::connect(&guardedTimer, &QTimer::timeout,
                         guarded([] { throw std::runtime_error("the slot failed"); }));
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTimer::singleShot(20, [&] { guardedTimer.start(0); });
        QTimer::singleShot(40, [&thrower] {
            QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
        });
        QTimer::singleShot(100, [] {
            say(QStringLiteral("LOOP GOES ON"));
            QCoreApplication::exit(0);
        });
        return app.exec();
    }
    if (mode == QLatin1String("start-nolibrary")) {
        // The whole entry in a folder without interface libraries.
        ReaderParts parts;
        parts.startWindow.workingDir = args.value(2);
        parts.startWindow.localeLanguage = [] { return InterfaceLanguage::Russian; };
        parts.openReadingWindow = [](QWidget *, InterfaceLanguage) {
            say(QStringLiteral("OPENED"));
        };
        const int status = runReader(app, std::move(parts));
        say(QStringLiteral("ENDED %1 WINDOWS %2").arg(status).arg(visibleWindows()));
        return status;
    }
    if (mode == QLatin1String("logging")) {
        // What the console would show: the reader's diagnostics, the libraries' plain debug
        // lines, the media library's level (-1: no media library).
        say(QStringLiteral("content %1 shell %2 default %3 media %4")
                .arg(lcContent().isDebugEnabled())
                .arg(lcShell().isInfoEnabled())
                .arg(QLoggingCategory::defaultCategory()->isDebugEnabled())
                .arg(mediaLibraryLogLevel().value_or(-1)));
        return 0;
    }
    if (mode == QLatin1String("start-noforms")) {
        // The whole entry in a folder with its interface library, whose printing forms cannot
        // be made: the message, then the start window, and the run goes on.
        ReaderParts parts;
        parts.startWindow.workingDir = args.value(2);
        parts.startWindow.localeLanguage = [] { return InterfaceLanguage::Russian; };
        parts.openReadingWindow = [](QWidget *, InterfaceLanguage) {};
        parts.createRunForms = [] {
            const QString file = QStringLiteral("/inst/DB_ama/Translations.db");
            throw ContentError(QStringLiteral("Table file %1 does not exist").arg(file),
                               Fault::of(Fault::Kind::TableMissing, file));
        };
        QTimer::singleShot(500, [] {
            say(QStringLiteral("WINDOWS %1").arg(visibleWindows()));
            QCoreApplication::exit(0);
        });
        const int status = runReader(app, std::move(parts));
        say(QStringLiteral("ENDED %1").arg(status));
        return status;
    }
    if (mode == QLatin1String("start-broken")) {
        // An error that escapes the entry itself: reported, and the run ends as a failure.
        ReaderParts parts;
        parts.startWindow.workingDir = args.value(2);
        parts.startWindow.localeLanguage = []() -> InterfaceLanguage {
            throw std::runtime_error("no locale");
        };
        const int status = runReader(app, std::move(parts));
        say(QStringLiteral("ENDED %1").arg(status));
        return status;
    }
    if (mode == QLatin1String("nolibrary")) {
        // As at the start window's creation: before the loop runs.
        const ResLibHandle library = loadLanguageLibrary(InterfaceLanguage::Arabic, args.value(2));
        say(library ? QStringLiteral("LOADED") : QStringLiteral("NULL"));
        const int status = app.exec();
        say(QStringLiteral("ENDED %1").arg(status));
        return status;
    }
    if (mode == QLatin1String("nolibrary-modal")) {
        // From inside a modal window, as a reading window's creation would.
        QTimer::singleShot(0, [&] {
            QDialog dialog;
            QTimer::singleShot(50, &dialog, [&] {
                loadLanguageLibrary(InterfaceLanguage::Russian, args.value(2));
            });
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
