// The one main of the benchmark programs: the application object a program needs (none, a GUI
// one drawing off screen, or a widgets one), the reader's own logging kept quiet so that it
// does not bury the figures, the program's own set-up, the run, and its clean-up while the
// application object still exists.
#pragma once

#include <functional>
#include <memory>

namespace benchmain {

enum class App
{
    None,    // no toolkit application
    Gui,     // pictures and fonts, off screen
    Widgets, // windows, off screen
};

struct Setup
{
    App app = App::None;
    // After the application object is made and before the run: registers the benchmarks made
    // at run time and returns what must live through the run (a scope of quiet dialogs, say).
    std::function<std::shared_ptr<void>()> before;
    // After the run, before the application object goes.
    std::function<void()> after;
};

} // namespace benchmain

// What the program needs of the shared main; each benchmark program defines it.
benchmain::Setup benchSetup();
