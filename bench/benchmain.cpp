/*
 * Takes a benchmark program from its set-up through the run to clean-up, with the platform chosen
 * before the application object is constructed.
 */
#include "bench/benchmain.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    const benchmain::Setup setup = benchSetup();
    // The stores log every table they load, the printing every page it lays out.
    QLoggingCategory::setFilterRules(QStringLiteral("quran.*.debug=false"));
    // QGuiApplication reads this variable while it is constructed, and a value the user has set
    // wins.
    if (setup.app != benchmain::App::None && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (setup.app == benchmain::App::Widgets)
        app = std::make_unique<QApplication>(argc, argv);
    else if (setup.app == benchmain::App::Gui)
        app = std::make_unique<QGuiApplication>(argc, argv);
    // Declared after app, so it is released before app on either return.
    const std::shared_ptr<void> living = setup.before ? setup.before() : nullptr;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (setup.after)
        setup.after();
    return 0;
}
