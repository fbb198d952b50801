// The opening of the reading window in-process, on a real installation (the demonstration one
// the end-to-end run builds, or the folder in QURAN_BENCH_INSTALL): from the click on the start
// window's Arabic picture to the first paint of the reading window's page, through the steps
// the program takes (the start window's choice, the reading window made and shown modally over
// it, its tables and pictures), with what the start window makes ahead while it slides in made
// before the click. The window closes at its first paint; closing is not timed.
#include "bench/windowbench.h"
#include "content/contentdatabase.h"
#include "reading/pageview.h"
#include "reading/readingpreparation.h"
#include "reading/readingwindow.h"
#include "shell/readerapplication.h"
#include "shell/startwindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::unique_ptr<ContentDatabase> installationTables()
{
    return std::make_unique<ContentDatabase>(
        TableFolder{benchInstallFolder() + QStringLiteral("/DB_ama")});
}

// Opens the reading window from the start window's Arabic choice and times each opening up to
// the page's first paint.
void openings(benchmark::State &state)
{
    if (!QFile::exists(benchInstallFolder() + QStringLiteral("/DB_ama/pagesPich.db"))) {
        state.SkipWithError("no installation: run the end-to-end test or set QURAN_BENCH_INSTALL");
        return;
    }
    ReadingPreparation preparation(installationTables, benchInstallFolder());
    QElapsedTimer sinceClick;
    double firstPaintMs = 0;
    StartWindowSetup setup;
    setup.workingDir = benchInstallFolder();
    setup.localeLanguage = [] { return InterfaceLanguage::Arabic; };
    setup.prepareReadingWindow = [&](InterfaceLanguage language) {
        preparation.prepare(language);
    };
    // As the program's entry opens it, without sound and without keeping anything.
    setup.openReadingWindow = [&](QWidget *owner, InterfaceLanguage language) {
        const ResLibHandle library = preparation.library(language);
        ReadingWindowSetup window;
        window.language = language;
        window.workingDir = benchInstallFolder();
        window.openContent = installationTables;
        window.preparedContent = [&] { return preparation.takeContent(); };
        Tamm_frm reading(std::move(window), owner);
        QObject::connect(reading.PaintBox1, &PageView::firstPainted, &reading, [&] {
            firstPaintMs = double(sinceClick.nsecsElapsed()) / 1e6;
            // Not inside the paint.
            QMetaObject::invokeMethod(&reading, &QWidget::close, Qt::QueuedConnection);
        });
        reading.exec();
    };
    Tmain_frm2 start(std::move(setup));
    start.show();
    for (auto _ : state) {
        // What the start window makes while it slides in, done before the click.
        QCoreApplication::processEvents();
        preparation.prepare(InterfaceLanguage::Arabic);
        preparation.wait();
        firstPaintMs = 0;
        sinceClick.start();
        start.arabic_imClick();
        if (firstPaintMs <= 0) {
            state.SkipWithError("the reading window was not painted");
            break;
        }
        state.SetIterationTime(firstPaintMs / 1000);
    }
    state.counters["reports"] = quietDialogs().reports;
}

void BM_clickToFirstPaint(benchmark::State &state)
{
    openings(state);
}
BENCHMARK(BM_clickToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The store logs every table it loads; that would bury the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("quran.*.debug=false"));
    ReaderApplication app(argc, argv);
    ScopedUserDialogs scoped(quietDialogs());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
