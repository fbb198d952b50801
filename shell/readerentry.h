// The reader's run: the start window first, as the main window, then the forms that live for
// the whole run, then the message loop.
#pragma once

#include "shell/startwindow.h"

#include <functional>
#include <optional>

class ReaderApplication;

struct ReaderParts
{
    ReadingWindowOpener openReadingWindow;
    // Creates the forms that live for the whole run (the printing data module and the report
    // form), after the start window and before the loop.
    std::function<void()> createRunForms;
    StartWindowSetup startWindow; // its openReadingWindow is taken from above
};

// Returns the program's exit status: 0 after the close picture or Alt+F4, 1 when an interface
// library cannot be loaded or an error escapes the run (after its report). A form of the run
// that cannot be made is reported and the run goes on.
int runReader(ReaderApplication &app, ReaderParts parts);

// Uses the X11 platform when the environment names none: window opacity and positions, which
// the start window lives by, are not available to a Wayland client.
void preferX11Platform();

// Without a display for its windows (the X11 platform and no DISPLAY) the reader says so on
// standard error and the run ends with status 1, where the toolkit would abort. nullopt when
// the windows can open.
std::optional<int> refuseWithoutDisplay();
