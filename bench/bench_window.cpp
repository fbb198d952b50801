// The reading session on a real installation (the demonstration one the end-to-end run builds,
// or the folder in QURAN_BENCH_INSTALL): a half-page turn as the half-page buttons make it
// (the ayah that opens the half, the picture, the render with the ayah's highlight and its
// translation picture), with the window idle between turns as a reader's is, the same turn
// without that idle time and by night (the night forms made while idle), the night form of
// one picture made on the spot, the turn and the step to the next ayah with what follows
// hidden, the highlight alone, and the hit test. The turn through all half pages also reports the peak
// memory of the process.
#include "bench/benchmain.h"
#include "bench/windowbench.h"
#include "content/contentdatabase.h"
#include "content/inktint.h"
#include "content/query.h"
#include "learning/hidingrows.h"
#include "reading/readingsession.h"

#include <QCoreApplication>

#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

struct Half
{
    int page, half, sora, aya;
};

// One session for every benchmark: opening it loads the tables.
class Bench
{
public:
    static Bench &get()
    {
        if (!instance)
            instance.reset(new Bench);
        return *instance;
    }
    // Before the application object goes: the session's timers belong to its thread.
    static void release() { instance.reset(); }
    ReadingSession &session() { return *m_session; }
    const std::vector<Half> &halves() const { return m_halves; }

    // Steps as a reader does: between two clicks the window is idle (untimed) and makes ahead
    // what the next turn needs.
    void stepsWithIdleTime(benchmark::State &state)
    {
        for (auto _ : state) {
            state.PauseTiming();
            QCoreApplication::processEvents();
            state.ResumeTiming();
            step();
        }
    }

    // One half page towards the book's end, as the arrow under the page makes it; from the
    // last half, back to the first page.
    void step()
    {
        ReadingSession &s = *m_session;
        if (s.currPage() == lastPage && s.currHalf() == 2)
            s.soraButton(SoraButton::First);
        else
            s.stepHalf(true);
    }

private:
    Bench()
    {
        const QString folder = benchInstallFolder();
        ReadingSessionSetup setup;
        setup.workingDir = folder;
        setup.openContent = [folder] {
            return std::make_unique<ContentDatabase>(TableFolder{folder + QStringLiteral("/DB_ama")});
        };
        m_session = std::make_unique<ReadingSession>(std::move(setup));
        m_session->open();
        Query &q = *m_session->content()->sora_aya_qr;
        for (int page = 1; page <= 24; ++page)
            for (int half = 1; half <= 2; ++half) {
                q.run({{"pagenum", page}, {"halfnum", half}});
                if (!q.eof())
                    m_halves.push_back({page, half, int(q.fieldInt(QStringLiteral("soranum"))),
                                        int(q.fieldInt(QStringLiteral("ayanum")))});
            }
    }
    static inline std::unique_ptr<Bench> instance;
    std::unique_ptr<ReadingSession> m_session;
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

// The turn a reader meets: between two clicks the window is idle and the halves around the
// one on view are decoded ahead.
static void BM_halfPageTurn(benchmark::State &state)
{
    if (!ready(state))
        return;
    Bench &b = Bench::get();
    b.stepsWithIdleTime(state);
    state.counters["halves"] = double(b.halves().size());
    state.counters["kept"] = b.session().halvesKept();
}
BENCHMARK(BM_halfPageTurn)->Unit(benchmark::kMicrosecond);

// Turns with no idle time between them: every picture is decoded on the turn.
static void BM_halfPageTurnUnprepared(benchmark::State &state)
{
    if (!ready(state))
        return;
    Bench &b = Bench::get();
    for (auto _ : state)
        b.step();
}
BENCHMARK(BM_halfPageTurnUnprepared)->Unit(benchmark::kMicrosecond);

// The turn with what follows hidden: every new half is painted with the ink of the ayat after
// its first one faded (the rows of the half read, the marks found, the paper estimated).
static void BM_halfPageTurnWithHiding(benchmark::State &state)
{
    if (!ready(state))
        return;
    Bench &b = Bench::get();
    b.session().setHideFollowing(true);
    b.stepsWithIdleTime(state);
    state.counters["hidden ahead"] = b.session().hiddenViewsAhead();
    b.session().setHideFollowing(false);
}
BENCHMARK(BM_halfPageTurnWithHiding)->Unit(benchmark::kMicrosecond);

// The turn a reader meets by night: the page turned dark before the highlight goes on, and the
// translation with it.
static void BM_halfPageTurnAtNight(benchmark::State &state)
{
    if (!ready(state))
        return;
    Bench &b = Bench::get();
    b.session().setNight(true);
    b.stepsWithIdleTime(state);
    b.session().setNight(false);
}
BENCHMARK(BM_halfPageTurnAtNight)->Unit(benchmark::kMicrosecond);

// The night form of one picture as the turn would make it without the night pictures made
// ahead: the half page on view (0) and its ayah's translation (1).
static void BM_nightPicture(benchmark::State &state)
{
    if (!ready(state))
        return;
    Bench &b = Bench::get();
    const QImage picture = state.range(0) == 0 ? b.session().pageImage()
                                               : b.session().translationImage();
    for (auto _ : state)
        benchmark::DoNotOptimize(nightPicture(picture, 60));
    state.counters["pixels"] = double(picture.width()) * picture.height();
}
BENCHMARK(BM_nightPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The recitation reaching the next ayah on the same half: the current ayah moves between the
// first two ayat of a half and the view is painted again, without hiding (0) and with it (1).
static void BM_nextAyaOnTheHalf(benchmark::State &state)
{
    if (!ready(state))
        return;
    Bench &b = Bench::get();
    ReadingSession &s = b.session();
    const Half &h = b.halves()[10];
    s.goToPage(h.page);
    s.setHideFollowing(state.range(0) != 0);
    const int first = s.currAya();
    int aya = first;
    for (auto _ : state) {
        aya = aya == first ? first + 1 : first;
        s.setCurrAya(aya);
    }
    s.setHideFollowing(false);
    state.counters["page"] = h.page;
}
BENCHMARK(BM_nextAyaOnTheHalf)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The line rows the hiding takes for a new half (the half's page and the next page's first
// half), alternating between two pages, once the line table has been read; and that one read.
static void BM_hidingRowsOfAHalf(benchmark::State &state)
{
    if (!ready(state))
        return;
    Bench &b = Bench::get();
    HidingRows rows(*b.session().database());
    int page = 5;
    for (auto _ : state) {
        page = page == 5 ? 6 : 5;
        benchmark::DoNotOptimize(rows.rows(page, 1).size());
    }
}
BENCHMARK(BM_hidingRowsOfAHalf)->Unit(benchmark::kMicrosecond);

static void BM_hidingRowsFirstRead(benchmark::State &state)
{
    if (!ready(state))
        return;
    Bench &b = Bench::get();
    for (auto _ : state) {
        HidingRows rows(*b.session().database());
        benchmark::DoNotOptimize(rows.rows(5, 1).size());
    }
}
BENCHMARK(BM_hidingRowsFirstRead)->Unit(benchmark::kMillisecond);

static void BM_highlightOnly(benchmark::State &state)
{
    if (!ready(state))
        return;
    Bench &b = Bench::get();
    ReadingSession &s = b.session();
    s.goToPage(b.halves()[10].page);
    int ratio = 60;
    for (auto _ : state) {
        s.setHighlightRatio(ratio);
        ratio = ratio == 60 ? 61 : 60;
    }
}
BENCHMARK(BM_highlightOnly)->Unit(benchmark::kMicrosecond);

static void BM_hitTest(benchmark::State &state)
{
    if (!ready(state))
        return;
    Bench &b = Bench::get();
    ReadingContent &content = *b.session().content();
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
    for (auto _ : state) {
        for (std::size_t i = 0; i < b.halves().size(); ++i) {
            QCoreApplication::processEvents();
            b.step();
        }
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_turnThroughAllHalves)->Unit(benchmark::kMillisecond);

benchmain::Setup benchSetup()
{
    benchmain::Setup setup;
    setup.app = benchmain::App::Gui;
    setup.before = [] { return std::make_shared<ScopedUserDialogs>(quietDialogs()); };
    setup.after = [] { Bench::release(); };
    return setup;
}
