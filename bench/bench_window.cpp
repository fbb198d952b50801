// The reading window on a real installation (the demonstration one the end-to-end run builds,
// or the folder in QURAN_BENCH_INSTALL): a half-page turn as the half-page buttons make it
// (the ayah that opens the half, the page table's filter, the blob, the decode, the render with
// the ayah's highlight and its translation picture), the highlight alone, and the hit test.
// The turn through all half pages also reports the peak memory of the process.
#include "bench/windowbench.h"
#include "content/contentdatabase.h"
#include "content/query.h"
#include "reading/readingwindow.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

struct Half
{
    int page, half, sora, aya;
};

// One window for every benchmark: opening it loads the tables.
class Bench
{
public:
    static Bench &get()
    {
        if (!instance)
            instance.reset(new Bench);
        return *instance;
    }
    // Before the application object goes: the window's timers belong to its thread.
    static void release() { instance.reset(); }
    Tamm_frm *window() { return m_window.get(); }
    const std::vector<Half> &halves() const { return m_halves; }

    // The half page (page, half) with the first ayah on it current, as a half-page step does.
    void turnTo(const Half &h)
    {
        Tamm_frm &w = *m_window;
        w.setHalfNavigating(true);
        w.setCurrSora(h.sora);
        w.setCurrAya(h.aya);
        w.setHalfNavigating(false);
        w.setCurrPage(h.page);
        w.setCurrHalf(h.half);
        w.showHalfPicture();
        w.refreshPageLabels();
    }

private:
    Bench()
    {
        const QString folder = benchInstallFolder();
        ReadingWindowSetup setup;
        setup.workingDir = folder;
        setup.openContent = [folder] {
            return std::make_unique<ContentDatabase>(TableFolder{folder + QStringLiteral("/DB_ama")});
        };
        m_window = std::make_unique<Tamm_frm>(std::move(setup));
        Query &q = *m_window->content()->sora_aya_qr;
        for (int page = 1; page <= 24; ++page)
            for (int half = 1; half <= 2; ++half) {
                q.run({{"pagenum", page}, {"halfnum", half}});
                if (!q.eof())
                    m_halves.push_back({page, half, int(q.fieldInt(QStringLiteral("soranum"))),
                                        int(q.fieldInt(QStringLiteral("ayanum")))});
            }
    }
    static inline std::unique_ptr<Bench> instance;
    std::unique_ptr<Tamm_frm> m_window;
    std::vector<Half> m_halves;
};

double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

bool ready(benchmark::State &state)
{
    if (!QFile::exists(benchInstallFolder() + QStringLiteral("/DB_ama/pagesPich.db"))) {
        state.SkipWithError("no installation: run the end-to-end test or set QURAN_BENCH_INSTALL");
        return false;
    }
    return true;
}

} // namespace

static void BM_halfPageTurn(benchmark::State &state)
{
    if (!ready(state))
        return;
    Bench &b = Bench::get();
    std::size_t i = 0;
    for (auto _ : state) {
        b.turnTo(b.halves()[i]);
        i = (i + 1) % b.halves().size();
    }
    state.counters["halves"] = double(b.halves().size());
}
BENCHMARK(BM_halfPageTurn)->Unit(benchmark::kMicrosecond);

static void BM_highlightOnly(benchmark::State &state)
{
    if (!ready(state))
        return;
    Bench &b = Bench::get();
    b.turnTo(b.halves()[10]);
    Tamm_frm &w = *b.window();
    for (auto _ : state)
        w.highlightAya(w.currSora(), w.currAya(), 60);
}
BENCHMARK(BM_highlightOnly)->Unit(benchmark::kMicrosecond);

static void BM_hitTest(benchmark::State &state)
{
    if (!ready(state))
        return;
    Bench &b = Bench::get();
    b.turnTo(b.halves()[10]);
    ReadingContent &content = *b.window()->content();
    int y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(content.hitTest(200, 20 + y, b.halves()[10].page, b.halves()[10].half));
        y = (y + 37) % 320;
    }
}
BENCHMARK(BM_hitTest)->Unit(benchmark::kMicrosecond);

static void BM_turnThroughAllHalves(benchmark::State &state)
{
    if (!ready(state))
        return;
    Bench &b = Bench::get();
    for (auto _ : state)
        for (const Half &h : b.halves())
            b.turnTo(h);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_turnThroughAllHalves)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScopedUserDialogs scoped(quietDialogs());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bench::release();
    return 0;
}
