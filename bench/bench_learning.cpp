// The learner's tools: a half-page render with the ayat after the current one hidden, against
// the turn's budget (0.5 ms), on the builder's real half pages; and the review log read back
// from 100,000 lines (budget 100 ms), with its summary, its review schedule (budget 100 ms)
// and one more line appended.
#include "bench/benchmain.h"
#include "content/inktint.h"
#include "content/jpegdecoder.h"
#include "learning/reviewlog.h"
#include "learning/reviewschedule.h"
#include "reading/pagecanvas.h"
#include "tools/quran-data/builder.h"
#include "tools/quran-data/mushaflayout.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

struct RealHalf
{
    QImage picture; // as the installation stores it: JPEG at the builder's quality
    std::vector<LineRow> rows;
    int page = 0;
    int half = 0;
    SoraAya first;                 // the first ayah on the half
    std::vector<SegmentBox> boxes; // its boxes, for the highlight
};

// The half with the most ayah segments: the most to hide.
const RealHalf &busiestHalf()
{
    static const RealHalf half = [] {
        BuildOptions options;
        options.folder = QDir::tempPath();
        options.print = [](const QString &) {};
        BuildContext context(options);
        const MushafLayout &layout = context.layout();
        RealHalf h;
        for (const SegmentRow &s : layout.segments())
            h.rows.push_back(s.geometry);
        std::size_t most = 0;
        for (const auto &[page, halfNum] : layout.halves()) {
            const auto n =
                std::size_t(std::count_if(h.rows.begin(), h.rows.end(), [&](const LineRow &r) {
                    return r.pagenum == page && r.halfnum == halfNum && r.ayanum >= 0;
                }));
            if (n > most) {
                most = n;
                h.page = page;
                h.half = halfNum;
            }
        }
        h.picture = decodeJpeg(encodeJpeg(layout.renderHalf(h.page, h.half), 88));
        std::vector<LineRow> onHalf;
        for (const LineRow &r : h.rows)
            if (r.pagenum == h.page && r.halfnum == h.half && r.ayanum >= 0)
                onHalf.push_back(r);
        const auto first =
            std::min_element(onHalf.begin(), onHalf.end(), [](const auto &a, const auto &b) {
                return readsBefore({a.soranum, a.ayanum}, {b.soranum, b.ayanum});
            });
        h.first = {first->soranum, first->ayanum};
        for (const LineRow &r : onHalf)
            if (r.soranum == h.first.sora && r.ayanum == h.first.aya)
                h.boxes.push_back(ayaSegmentRect(onHalf, r));
        return h;
    }();
    return half;
}

} // namespace

// What a paint does today: background, picture, highlight of the current ayah.
static void BM_renderHalfWithHighlight(benchmark::State &state)
{
    const RealHalf &h = busiestHalf();
    PageCanvas canvas;
    for (auto _ : state) {
        canvas.render(h.picture, h.boxes, 60, QColor(255, 0, 0));
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.counters["page"] = h.page;
    state.counters["half"] = h.half;
}
BENCHMARK(BM_renderHalfWithHighlight)->Unit(benchmark::kMicrosecond);

// The same paint with every ayah after the first one of the half hidden: the hidden picture
// made from the decoded one (marks found, paper estimated, ink faded), then drawn.
static void BM_renderHalfWithHiding(benchmark::State &state)
{
    const RealHalf &h = busiestHalf();
    PageCanvas canvas;
    for (auto _ : state) {
        const QImage hidden = hideFollowing(h.picture, h.rows, h.page, h.half, h.first, h.first);
        canvas.render(hidden, h.boxes, 60, QColor(255, 0, 0));
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.counters["hiddenSegments"] =
        double(followingSegments(h.picture, h.rows, h.page, h.half, h.first).size());
}
BENCHMARK(BM_renderHalfWithHiding)->Unit(benchmark::kMicrosecond);

// The hiding alone, with the paper given (as a caller that keeps it per picture would).
static void BM_hideOnly(benchmark::State &state)
{
    const RealHalf &h = busiestHalf();
    const QColor paper = paperColour(h.picture, h.boxes, hidingRatio);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            hideFollowing(h.picture, h.rows, h.page, h.half, h.first, h.first, hidingRatio, paper));
}
BENCHMARK(BM_hideOnly)->Unit(benchmark::kMicrosecond);

// The parts of the hiding: finding the segments and their marks, and the copy of the picture.
static void BM_findSegments(benchmark::State &state)
{
    const RealHalf &h = busiestHalf();
    for (auto _ : state)
        benchmark::DoNotOptimize(followingSegments(h.picture, h.rows, h.page, h.half, h.first));
}
BENCHMARK(BM_findSegments)->Unit(benchmark::kMicrosecond);

static void BM_copyPicture(benchmark::State &state)
{
    const RealHalf &h = busiestHalf();
    for (auto _ : state) {
        QImage copy = h.picture;
        copy.bits();
        benchmark::DoNotOptimize(copy.constBits());
    }
}
BENCHMARK(BM_copyPicture)->Unit(benchmark::kMicrosecond);

namespace {

// A log of 100,000 runs over four years, written once.
const QString &bigLog()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("review-log.tsv"));
        QRandomGenerator random(100000);
        QByteArray bytes;
        const QDate start(2021, 1, 1);
        for (int i = 0; i < 100000; ++i) {
            const int item = int(random.bounded(soraItemCount));
            const int sora = soraOfItem(item);
            const int first = sora == 1 ? 1 : int(random.bounded(ayaCount(sora) + 1));
            const int last = first + int(random.bounded(ayaCount(sora) - first + 1));
            bytes +=
                reviewLine({start.addDays(i / 70), sora, first, last, 1 + int(random.bounded(5))});
        }
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write the benchmark log");
        return path;
    }();
    return file;
}

} // namespace

static void BM_readReviewLog100k(benchmark::State &state)
{
    const QString file = bigLog();
    for (auto _ : state) {
        ReviewLog log(file, InterfaceLanguage::Russian);
        if (!log.load() || log.runs().size() != 100000)
            state.SkipWithError("the log did not read back whole");
        benchmark::DoNotOptimize(log.runs().data());
    }
    state.counters["bytes"] = double(QFile(file).size());
}
BENCHMARK(BM_readReviewLog100k)->Unit(benchmark::kMillisecond);

static void BM_readAndSummarize100k(benchmark::State &state)
{
    const QString file = bigLog();
    for (auto _ : state) {
        ReviewLog log(file, InterfaceLanguage::Russian);
        log.load();
        benchmark::DoNotOptimize(summarizeReviews(log.runs(), QDate(2024, 12, 31)));
    }
}
BENCHMARK(BM_readAndSummarize100k)->Unit(benchmark::kMillisecond);

// The review schedule from a log of 100,000 lines, as the progress window and the due count
// get it: the file read, then the schedule of every surah (budget 100 ms); and the schedule
// alone from the runs in memory.
static void BM_readAndSchedule100k(benchmark::State &state)
{
    const QString file = bigLog();
    std::size_t due = 0;
    for (auto _ : state) {
        ReviewLog log(file, InterfaceLanguage::Russian);
        log.load();
        const std::vector<SurahSchedule> schedule = reviewSchedule(log.runs(), QDate(2024, 12, 31));
        due = std::size_t(dueCount(schedule));
        benchmark::DoNotOptimize(schedule.data());
    }
    state.counters["due"] = double(due);
}
BENCHMARK(BM_readAndSchedule100k)->Unit(benchmark::kMillisecond);

static void BM_schedule100k(benchmark::State &state)
{
    ReviewLog log(bigLog(), InterfaceLanguage::Russian);
    log.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(reviewSchedule(log.runs(), QDate(2024, 12, 31)));
    state.counters["runs"] = double(log.runs().size());
}
BENCHMARK(BM_schedule100k)->Unit(benchmark::kMillisecond);

// One finished run added to a log of 100,000 lines: the whole file is written anew, atomically.
static void BM_appendTo100k(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("review-log.tsv"));
    QFile::copy(bigLog(), file);
    ReviewLog log(file, InterfaceLanguage::Russian);
    log.load();
    for (auto _ : state) {
        if (!log.append({QDate(2024, 12, 31), 112, 1, 4, 1}))
            state.SkipWithError("the append failed");
    }
}
BENCHMARK(BM_appendTo100k)->Unit(benchmark::kMillisecond)->Iterations(20);

benchmain::Setup benchSetup()
{
    // The builder lays out the pages with its font: a GUI application, drawn off screen.
    return {benchmain::App::Gui, {}, {}};
}
