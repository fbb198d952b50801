// The find window on the index of all 608 ayat of the reader, written from the real inputs:
// opening the index (budget 20 ms), each kind of query (budget 2 ms: a result list as the
// learner types), and the window's whole answer to a key (the query and its list of results).
#include "bench/benchmain.h"
#include "content/ayahindex.h"
#include "learning/findwindow.h"
#include "tools/quran-data/inputs.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

const QString &realIndex()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QuranInputs inputs = loadInputs(InputPaths{});
        std::vector<IndexedAyah> ayat;
        for (int sora : readerSoras())
            for (int aya : readerAyat(sora))
                ayat.push_back({sora, aya, 0, inputs.arabic(sora, aya), inputs.russian(sora, aya)});
        const QString file = dir.filePath(QLatin1String(ayahIndexFileName));
        writeAyahIndex(file, ayat);
        return file;
    }();
    return path;
}

// Every kind of query, the broadest first: one letter that begins a word of nearly every ayah.
const std::pair<const char *, const char *> queries[] = {
    {"one arabic letter", "ا"},
    {"arabic word", "الرحمن"},
    {"arabic word with marks", "ٱلرَّحۡمَٰنِ"},
    {"two arabic words", "قل اعوذ"},
    {"russian prefix", "милост"},
    {"russian word with yo", "рождён"},
    {"two russian words reversed", "аллах скажи"},
    {"one russian letter", "а"},
    {"nothing found", "кошка"},
};

void BM_openIndex(benchmark::State &state)
{
    const QString path = realIndex();
    for (auto _ : state) {
        AyahIndex index(path);
        benchmark::DoNotOptimize(index.size());
    }
}
BENCHMARK(BM_openIndex)->Unit(benchmark::kMillisecond);

void BM_find(benchmark::State &state, const char *query)
{
    const AyahIndex index(realIndex());
    const QString text = QString::fromUtf8(query);
    std::size_t found = 0;
    for (auto _ : state)
        found = index.find(text).size();
    state.counters["ayat"] = double(found);
}

// The window's answer to one key: the query and the first screenful of the list it fills.
void BM_windowSearch(benchmark::State &state, const char *query)
{
    const AyahIndex index(realIndex());
    const SurahNames names;
    FindWindow window(&index, {}, names, InterfaceLanguage::Russian, {});
    const QString text = QString::fromUtf8(query);
    for (auto _ : state)
        window.search(text);
    state.counters["listed"] = double(window.results_lb->count());
}

// The same with every result listed, as the idle moments after the key list the rest.
void BM_windowSearchWhole(benchmark::State &state, const char *query)
{
    const AyahIndex index(realIndex());
    const SurahNames names;
    FindWindow window(&index, {}, names, InterfaceLanguage::Russian, {});
    const QString text = QString::fromUtf8(query);
    for (auto _ : state) {
        window.search(text);
        while (window.listing())
            QCoreApplication::processEvents();
    }
    state.counters["ayat"] = double(window.results_lb->count());
}

} // namespace

benchmain::Setup benchSetup()
{
    benchmain::Setup setup;
    setup.app = benchmain::App::Widgets;
    setup.before = []() -> std::shared_ptr<void> {
        for (const auto &[name, query] : queries) {
            benchmark::RegisterBenchmark((std::string("BM_find/") + name).c_str(), BM_find,
                                         query)
                ->Unit(benchmark::kMillisecond);
        }
        for (const char *query : {"ا", "милост", "кошка"}) {
            benchmark::RegisterBenchmark((std::string("BM_windowSearch/") + query).c_str(),
                                         BM_windowSearch, query)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((std::string("BM_windowSearchWhole/") + query).c_str(),
                                         BM_windowSearchWhole, query)
                ->Unit(benchmark::kMillisecond);
        }
        return nullptr;
    };
    return setup;
}
