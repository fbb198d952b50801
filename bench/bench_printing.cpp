// The translation report of the whole book (1:1 to 114:6) as a PDF file: the print steps on the
// data module, the generation and the paint routine, from tables shaped like an installation's
// (608 translation pictures of text lines, with the opening formulas). QURAN_TABLES names the
// DB_ama folder of a real installation to use instead.
#include "bench/benchmain.h"
#include "content/jpegdecoder.h"
#include "content/surahfacts.h"
#include "printing/printjob.h"
#include "printing/transdatamodule.h"
#include "printing/transreport.h"
#include "tests/common/contentfixtures.h"

#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A picture of `lines` lines of dark strokes on a light ground, 640 pixels wide.
QByteArray textPicture(int lines, quint32 seed)
{
    QImage image(640, 20 + lines * 38, QImage::Format_RGB32);
    image.fill(QColor(255, 252, 242));
    QPainter painter(&image);
    quint32 x = seed * 2654435761u + 11;
    for (int line = 0; line < lines; ++line) {
        for (int left = 12; left < 610;) {
            x = x * 1664525u + 1013904223u;
            const int width = 8 + int((x >> 16) % 60);
            painter.fillRect(left, 16 + line * 38, qMin(width, 628 - left), 20, QColor(28, 28, 36));
            left += width + 9;
        }
    }
    painter.end();
    return encodeJpeg(image, 85);
}

QString tablesFolder(QTemporaryDir &dir)
{
    const QString given = qEnvironmentVariable("QURAN_TABLES");
    if (!given.isEmpty())
        return given;
    std::vector<fixtures::TranslationRow> rows;
    quint32 seed = 1;
    auto add = [&](int sora, int aya) {
        fixtures::TranslationRow row;
        row.sora = sora;
        row.aya = aya;
        row.picture = textPicture(1 + int(seed % 4), seed);
        ++seed;
        rows.push_back(row);
    };
    for (int aya = 1; aya <= ayaCount(1); ++aya)
        add(1, aya);
    for (int sora = firstPartSora; sora <= lastSora; ++sora) {
        for (int aya = 0; aya <= ayaCount(sora); ++aya)
            add(sora, aya);
    }
    fixtures::writeTable(dir.path(), QStringLiteral("Translations.db"),
                         fixtures::translationsTable(rows));
    fixtures::writeTable(dir.path(), QStringLiteral("transTemp.db"), fixtures::transTempTable({}));
    return dir.path();
}

void BM_wholeBookPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = tablesFolder(dir);
    const QString file = dir.filePath(QStringLiteral("book.pdf"));
    Ttrans_dm_fm module(TableFolder{folder});
    Ttrans_rep_fm form;
    int pages = 0;
    int records = 0;
    for (auto _ : state) {
        fillPrintWorkTable(module, {{1, 1}, {114, 6}}, WorkTableWrite::InMemory);
        const TranslationLink link(module);
        const TranslationReport report = form.generate(module, nullptr);
        report.writePdf(file);
        pages = report.pageCount();
        records = int(report.records().size());
    }
    state.counters["pages"] = pages;
    state.counters["records"] = records;
}
BENCHMARK(BM_wholeBookPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

benchmain::Setup benchSetup()
{
    return {benchmain::App::Gui, {}, {}};
}
