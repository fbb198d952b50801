// The surah index window on a real installation (the demonstration one the end-to-end run
// builds, or the folder in QURAN_BENCH_INSTALL): opening it (its table, its pictures, the first
// list and page, the first paint), turning a page, and switching between the three lists.
#include "bench/benchmain.h"
#include "bench/windowbench.h"
#include "content/contentdatabase.h"
#include "index/surahindexwindow.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

bool ready(benchmark::State &state)
{
    if (!QFile::exists(benchInstallFolder() + QStringLiteral("/DB_ama/QuranIndex.DB"))) {
        state.SkipWithError("no installation: run the end-to-end test or set QURAN_BENCH_INSTALL");
        return false;
    }
    return true;
}

void checkReports(benchmark::State &state)
{
    if (quietDialogs().reports > 0)
        state.SkipWithError("the index window reported an error");
}

// A reading position that only counts the jumps.
class NoReader : public SurahIndexTarget
{
public:
    int currSora() const override { return m_sora; }
    void setCurrSora(int sora) override { m_sora = sora; }
    void setCurrAya(int) override {}
    void showAyaHalf() override {}

private:
    int m_sora = 1;
};

InterfaceLanguage languageOf(const benchmark::State &state)
{
    return state.range(0) == 1 ? InterfaceLanguage::Russian : InterfaceLanguage::Arabic;
}

ResLibHandle libraryOf(InterfaceLanguage language)
{
    // Loaded once per language, as the reading window holds it before it opens the index.
    static ResLibHandle arabic, russian;
    ResLibHandle &handle = language == InterfaceLanguage::Russian ? russian : arabic;
    if (!handle)
        handle = loadLanguageLibrary(language, benchInstallFolder(), [](const QString &) {});
    return handle;
}

std::unique_ptr<TSoraIndex_frm> makeWindow(InterfaceLanguage language, SurahIndexTarget &target)
{
    const QString tables = benchInstallFolder() + QStringLiteral("/DB_ama");
    return std::make_unique<TSoraIndex_frm>(
        nullptr, libraryOf(language), language,
        [tables] { return std::make_unique<ContentDatabase>(TableFolder{tables}); }, target);
}

} // namespace

// From the opener's construction to the first page on screen: the table loaded and opened, the
// background, the filter caption and the three faces decoded, the full list cut into pages,
// page 1's 30 pictures decoded, the window painted; then closed and destroyed.
static void BM_openIndex(benchmark::State &state)
{
    if (!ready(state))
        return;
    NoReader reader;
    const InterfaceLanguage language = languageOf(state);
    for (auto _ : state) {
        auto window = makeWindow(language, reader);
        window->show();
        window->repaint();
        window->close();
        window.reset();
    }
    checkReports(state);
}
BENCHMARK(BM_openIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One page turn as the page buttons make it (forward, then back, alternately): the rows
// hidden, the cursor on the page's bookmark, 15 rows filled with their pictures decoded, and
// (with the second argument 1) the window painted again.
static void BM_turnPage(benchmark::State &state)
{
    if (!ready(state))
        return;
    NoReader reader;
    auto window = makeWindow(languageOf(state), reader);
    window->show();
    const bool paint = state.range(1) == 1;
    bool forward = true;
    for (auto _ : state) {
        if (forward)
            window->nextSora_bt_imClick();
        else
            window->prevSora_bt_imClick();
        forward = !forward;
        if (paint)
            window->repaint();
    }
    state.counters["pages"] = window->pagingInfo()->pagesCount();
    checkReports(state);
}
BENCHMARK(BM_turnPage)->Args({0, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

// A list switch as the radio buttons and the activation reset make it: filter, order, pages
// and page 1, painted.
static void BM_switchList(benchmark::State &state)
{
    if (!ready(state))
        return;
    NoReader reader;
    auto window = makeWindow(languageOf(state), reader);
    window->show();
    int step = 0;
    for (auto _ : state) {
        switch (step++ % 3) {
        case 0:
            window->makkaSora_rbClick();
            break;
        case 1:
            window->madenahSora_rbClick();
            break;
        default:
            window->quranOrder_rbClick();
        }
        window->repaint();
    }
    checkReports(state);
}
BENCHMARK(BM_switchList)->Arg(0)->Unit(benchmark::kMillisecond);

benchmain::Setup benchSetup()
{
    benchmain::Setup setup;
    setup.app = benchmain::App::Widgets;
    setup.before = [] { return std::make_shared<ScopedUserDialogs>(quietDialogs()); };
    return setup;
}
