#include "shell/readerentry.h"

#include "shell/guarded.h"
#include "shell/readerapplication.h"

#include <cstdio>
#include <memory>

int runReader(ReaderApplication &app, ReaderParts parts)
{
    // The start window and the long-lived forms are destroyed at the end of the run, the
    // start window last.
    std::unique_ptr<Tmain_frm2> start;
    try {
        app.setQuitOnLastWindowClosed(false);
        StartWindowSetup setup = std::move(parts.startWindow);
        setup.openReadingWindow = std::move(parts.openReadingWindow);
        start = std::make_unique<Tmain_frm2>(std::move(setup));
        main_frm2 = start.get();
        // A missing library has shown its message and asked for the end of the run: the start
        // window never appears and the loop ends at once.
        if (!start->endRequested()) {
            // A form that cannot be made (its tables are missing) is reported, and the run
            // goes on: the reading window says again what it misses when it opens.
            if (parts.createRunForms)
                runGuarded(parts.createRunForms);
            start->show();
        }
        const int status = app.exec();
        main_frm2 = nullptr;
        return status;
    } catch (const std::exception &error) {
        showException(error);
    } catch (...) {
        showException(QString());
    }
    // The run broke off: not an end the user asked for.
    main_frm2 = nullptr;
    return 1;
}

void preferX11Platform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

std::optional<int> refuseWithoutDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return std::nullopt;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::nullopt;
    // A Wayland session the toolkit would choose on its own.
    if (platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return std::nullopt;
    std::fprintf(stderr, "Quran: an X11 display is needed for the reader's windows (DISPLAY is "
                         "not set); --export-pdf works without one.\n");
    std::fflush(stderr);
    return 1;
}
