// The content store at full size: opening the reading window's tables from a folder shaped
// like an installation (48 half pages of about 60 KB, 600 translation pictures, about 2,500
// line segments), and one run of each named query as its caller runs it.
#include "bench/benchmain.h"
#include "content/contentdatabase.h"
#include "content/dataset.h"
#include "content/datasetdesign.h"
#include "content/jpegdecoder.h"
#include "content/namedqueries.h"
#include "content/query.h"
#include "content/surahfacts.h"
#include "tests/common/contentfixtures.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace fixtures;

namespace {

// A noisy picture: JPEG cannot compress it much, so its size follows its area.
QByteArray noisyJpeg(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 x = seed * 2654435761u + 7;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int i = 0; i < width; ++i) {
            x = x * 1664525u + 1013904223u;
            const int ink = (x >> 24) < 90 ? 30 : 240;
            line[i] = qRgb(ink + int((x >> 8) & 15), ink, ink + int((x >> 12) & 15));
        }
    }
    return encodeJpeg(image, 75);
}

struct Installation
{
    QTemporaryDir dir;
    std::vector<LineRow> lines;
    qint64 pictureBytes = 0;

    Installation()
    {
        std::vector<PageRow> pages;
        for (int page = 1; page <= 24; ++page) {
            for (int half = 1; half <= 2; ++half) {
                pages.push_back({page, half, noisyJpeg(412, 236, quint32(page * 2 + half))});
                pictureBytes += pages.back().picture.size();
            }
        }
        writeTable(dir.path(), QStringLiteral("pagesPich.db"), pagesTable(pages));

        // Surah 1 on page 1, half 1; surahs 78..114 spread evenly over the 46 halves after it.
        struct Item
        {
            int sora, aya, segments;
        };
        std::vector<Item> items;
        for (int aya = 1; aya <= 7; ++aya)
            items.push_back({1, aya, 4});
        for (int sora = 78; sora <= 114; ++sora) {
            items.push_back({sora, -1, 1});
            items.push_back({sora, 0, 1});
            for (int aya = 1; aya <= ayaCount(sora); ++aya)
                items.push_back({sora, aya, aya % 5 == 0 ? 5 : 4});
        }
        int total = 0;
        for (const Item &item : items)
            total += item.sora == 1 ? 0 : item.segments;
        const int perHalf = (total + 45) / 46;
        int segment = 0;
        int fatiha = 0;
        for (const Item &item : items) {
            for (int s = 0; s < item.segments; ++s) {
                const int at = item.sora == 1 ? fatiha++ : segment++;
                const int halfIndex = item.sora == 1 ? -1 : at / perHalf;
                const int inHalf = item.sora == 1 ? at : at % perHalf;
                const int x1 = 400 - (inHalf % 4 + 1) * 100;
                lines.push_back(
                    {halfIndex < 0 ? 1 : 2 + halfIndex / 2, halfIndex < 0 ? 1 : 1 + halfIndex % 2,
                     item.sora, item.aya, x1, x1 + 100, 25 * (inHalf / 4 + 1),
                     s == item.segments - 1 && inHalf == perHalf - 1 ? 1 : 0, 1.5, 4.0});
            }
        }
        writeTable(dir.path(), QStringLiteral("LINES_ama.DB"), linesTable(lines));

        std::vector<TranslationRow> translations;
        int n = 0;
        for (const Item &item : items) {
            if (item.aya < 0 || (item.sora == 1 && item.aya == 0) || n >= 600)
                continue;
            translations.push_back({item.sora, item.aya, 2, 1,
                                    noisyJpeg(300, 40, quint32(1000 + n)),
                                    QStringLiteral("a%1.mp3").arg(item.aya)});
            pictureBytes += translations.back().picture.size();
            ++n;
        }
        writeTable(dir.path(), QStringLiteral("Translations.db"), translationsTable(translations));
        writeTable(
            dir.path(), QStringLiteral("langs_ara.db"),
            langsTable({{1, 1, QStringLiteral("Arabic")}, {2, 2, QStringLiteral("Russian")}}));
    }
};

Installation &installation()
{
    static Installation fixture;
    return fixture;
}

// What the reading window does when it is created: open its four tables and show the first
// half page.
void BM_openReadingWindowTables(benchmark::State &state)
{
    Installation &inst = installation();
    for (auto _ : state) {
        ContentDatabase db(TableFolder{inst.dir.path()});
        QObject window;
        const auto make = [&](const char *name) {
            return makeDataset(db, DatasetOwner::ReadingWindow, QLatin1String(name), &window);
        };
        Dataset &pages = *make("pagesPich_tb");
        Dataset &langs = *make("langs_ara_tb");
        Dataset &translations = *make("Translations_tb");
        Dataset &lines = *make("lines_ama_tb");
        pages.open();
        langs.open();
        translations.open();
        lines.open();
        pages.first();
        benchmark::DoNotOptimize(pages.blobStream(QStringLiteral("PagePich")));
    }
    state.counters["lineRows"] = double(inst.lines.size());
    state.counters["pictureMB"] = double(inst.pictureBytes) / 1e6;
}
BENCHMARK(BM_openReadingWindowTables)->Unit(benchmark::kMillisecond);

// One run of a named query as its caller runs it: close, bind, open, first, read a column;
// the callers that walk or count the result (highlight, box top, hit test) read every row.
void BM_namedQuery(benchmark::State &state)
{
    Installation &inst = installation();
    const QString name = namedqueries::names().at(int(state.range(0)));
    state.SetLabel(name.toStdString());
    ContentDatabase db(TableFolder{inst.dir.path()});
    auto query = makeNamedQuery(db, name);
    // A segment in the middle of the part, on a line below others of its surah.
    const LineRow &row = inst.lines[inst.lines.size() / 2];
    const std::map<QString, qint64> values = {
        {QStringLiteral("soranum"), row.sora},  {QStringLiteral("ayanum"), row.aya},
        {QStringLiteral("pagenum"), row.page},  {QStringLiteral("halfnum"), row.half},
        {QStringLiteral("linefromtop"), row.y}, {QStringLiteral("yline"), row.y - 10}};
    query->prepare();
    const QStringList params = query->paramNames();
    const QString column = query->fieldNames().first();
    const bool readsAll = name == QLatin1String("ayaLines_qr") ||
                          name == QLatin1String("lineHeight_qr") ||
                          name == QLatin1String("keraat_qr");
    qint64 sum = 0;
    for (auto _ : state) {
        query->close();
        for (const QString &param : params)
            query->setParam(param, values.at(param));
        if (!query->isPrepared())
            query->prepare();
        query->open();
        query->first();
        sum += query->fieldInt(column);
        if (readsAll)
            sum += query->recordCount();
    }
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = query->recordCount();
}
BENCHMARK(BM_namedQuery)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

} // namespace

benchmain::Setup benchSetup()
{
    return {};
}
