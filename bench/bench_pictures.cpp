// Decoding one half-page picture, the largest decode of a half-page turn.
#include "content/jpegdecoder.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

static void BM_decodeHalfPage(benchmark::State &state)
{
    QImage page(412, 354, QImage::Format_RGB32);
    page.fill(QColor(254, 252, 240));
    QPainter painter(&page);
    painter.setPen(Qt::black);
    for (int y = 20; y < 354; y += 24)
        for (int x = 10; x < 400; x += 7)
            painter.drawLine(x, y, x + 4, y - (x % 13));
    painter.end();
    const QByteArray jpeg = encodeJpeg(page, 90);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJpeg(jpeg));
    state.counters["bytes"] = double(jpeg.size());
}
BENCHMARK(BM_decodeHalfPage)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
