// Decoding one half-page picture, the largest decode of a half-page turn, and tinting an
// ayah's ink on it.
#include "content/inktint.h"
#include "content/jpegdecoder.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

static QImage halfPage()
{
    QImage page(412, 354, QImage::Format_RGB32);
    page.fill(QColor(254, 252, 240));
    QPainter painter(&page);
    painter.setPen(Qt::black);
    for (int y = 20; y < 354; y += 24)
        for (int x = 10; x < 400; x += 7)
            painter.drawLine(x, y, x + 4, y - (x % 13));
    painter.end();
    return page;
}

static void BM_decodeHalfPage(benchmark::State &state)
{
    const QByteArray jpeg = encodeJpeg(halfPage(), 90);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJpeg(jpeg));
    state.counters["bytes"] = double(jpeg.size());
}
BENCHMARK(BM_decodeHalfPage)->Unit(benchmark::kMicrosecond);

// A long ayah: three full-width lines of 30 pixels, tinted at the highest ratio.
static void BM_tintAyah(benchmark::State &state)
{
    const QImage page = halfPage();
    QImage image = page;
    for (auto _ : state) {
        for (int line = 0; line < 3; ++line)
            tintBox(image, {0, 100 + 30 * line, 411, 129 + 30 * line}, 100, QColor(255, 0, 0));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_tintAyah)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
