// Line tables for the sequencer's tests, with the translation table whose records name the
// spoken translations, and the sound files on disk and on the virtual device.
//
// small(): surah 1 on page 1; surah 78 from page 2, where 78:3 runs from half 1 into half 2 (the
// view turns at a quarter of it) and 78:5 ends half 2 exactly, 78:6 on page 3 (half 1, like
// 78:0..78:3 on page 2); surah 79's opening and first ayah on page 3, half 2, and its last seven
// ayat (40..46) on page 4, half 1; surah 114 on page 24, where 114:3 ends half 1 exactly.
// full(): every ayah of surah 1 and of 78..114 on the 24 pages, laid out line by line, with
// ayat that run over from half 1 into half 2 and ayat that end their half exactly.
#pragma once

#include "content/jpegdecoder.h"
#include "content/surahfacts.h"
#include "playback/soundpaths.h"
#include "playback/virtualaudiodevice.h"
#include "tests/common/contentfixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <map>
#include <stdexcept>
#include <vector>

namespace playbackfixture {

using fixtures::LineRow;

constexpr int translationLanguage = 23; // "russ"

inline QString translationFile(int sora, int aya)
{
    return QStringLiteral("t%1_%2.mp3").arg(sora).arg(aya);
}

// Every row of one ayah carries its turn data.
inline void addAya(std::vector<LineRow> &rows, std::vector<LineRow> segments, int lastAya = 0,
                   double timeDelay = 0, double totalTime = 0)
{
    for (LineRow &r : segments) {
        r.lastAya = lastAya;
        r.timeDelay = timeDelay;
        r.totalTime = totalTime;
        rows.push_back(r);
    }
}

inline std::vector<LineRow> small()
{
    std::vector<LineRow> rows;
    // page, half, surah, ayah, x1, x2, y
    rows.push_back({1, 1, 1, -1, 10, 400, 40});
    for (int aya = 1; aya <= 6; ++aya)
        addAya(rows, {{1, 1, 1, aya, 10, 400, 40 + 40 * aya}});
    addAya(rows, {{1, 1, 1, 7, 10, 400, 320}}, 1, 0, 90); // ends page 1
    rows.push_back({2, 1, 78, -1, 10, 400, 40});
    addAya(rows, {{2, 1, 78, 0, 50, 350, 80}});
    addAya(rows, {{2, 1, 78, 1, 250, 400, 120}});
    addAya(rows, {{2, 1, 78, 2, 10, 240, 120}});
    addAya(rows, {{2, 1, 78, 3, 10, 400, 330}, {2, 2, 78, 3, 200, 400, 30}}, 1, 30, 120);
    addAya(rows, {{2, 2, 78, 4, 10, 190, 30}});
    addAya(rows, {{2, 2, 78, 5, 10, 400, 330}}, 1, 0, 100); // ends half 2 exactly
    addAya(rows, {{3, 1, 78, 6, 10, 400, 40}});
    rows.push_back({3, 2, 79, -1, 10, 400, 40});
    addAya(rows, {{3, 2, 79, 0, 50, 350, 80}});
    addAya(rows, {{3, 2, 79, 1, 10, 400, 120}});
    for (int aya = 40; aya <= 46; ++aya)
        addAya(rows, {{4, 1, 79, aya, 10, 400, 40 * (aya - 39)}});
    rows.push_back({24, 1, 114, -1, 10, 400, 40});
    for (int aya = 0; aya <= 2; ++aya)
        addAya(rows, {{24, 1, 114, aya, 10, 400, 80 + 40 * aya}});
    addAya(rows, {{24, 1, 114, 3, 10, 400, 330}}, 1, 0, 80); // ends half 1 exactly
    for (int aya = 4; aya <= 6; ++aya)
        addAya(rows, {{24, 2, 114, aya, 10, 400, 40 * (aya - 3)}});
    return rows;
}

// Every surah of the reader, ayah by ayah, on lines of three slots, ten lines a half, which
// puts surah 114 on page 24 as in the printed part. An ayah
// takes one to three slots; a surah's title takes a line of its own and never the last line of
// a half. The last ayah on each half is marked: with the time of its part on that half when it
// runs over into the next half of the same page, with 0 when it ends there. Ayat do not run over
// from one page to the next: the page field's change handler would close their recitation at
// the turn.
inline std::vector<LineRow> full()
{
    constexpr int slotsPerLine = 3, linesPerHalf = 10;
    constexpr int slotsPerHalf = slotsPerLine * linesPerHalf;
    struct Segment
    {
        int page, half, slot;
    };
    struct Aya
    {
        int sora, aya;
        std::vector<Segment> segments;
    };
    std::vector<Aya> ayat;
    std::vector<LineRow> titles;
    int page = 1, half = 1, slot = 0; // the next free slot
    const auto nextHalf = [&] {
        slot = 0;
        if (half == 1 && page != 1) {
            half = 2;
        } else {
            half = 1;
            ++page;
        }
    };
    const auto y = [](int s) { return 40 + 30 * (s / slotsPerLine); };
    const auto x1 = [](int s) { return 400 - 130 * (s % slotsPerLine + 1) + 5; };
    for (int item = 0; item < soraItemCount; ++item) {
        const int sora = soraOfItem(item);
        if (slot % slotsPerLine)
            slot += slotsPerLine - slot % slotsPerLine;
        if (slot >= slotsPerHalf - slotsPerLine)
            nextHalf();
        titles.push_back({page, half, sora, -1, 10, 400, y(slot)});
        slot += slotsPerLine;
        for (int aya = sora == 1 ? 1 : 0; aya <= ayaCount(sora); ++aya) {
            const int width = aya == 0 ? 1 : 1 + (sora * 7 + aya * 3) % 3;
            Aya a{sora, aya, {}};
            for (int k = 0; k < width; ++k) {
                // Surah 1 has page 1 to itself; no ayah runs over from one page to the next.
                const bool pageEnds = half == 2 || page == 1;
                if (slot == slotsPerHalf || (k == 0 && pageEnds && slot + width > slotsPerHalf))
                    nextHalf();
                a.segments.push_back({page, half, slot});
                ++slot;
            }
            ayat.push_back(a);
        }
        if (sora == 1)
            nextHalf();
    }
    if (page > 24)
        throw std::logic_error("the full line table does not fit on 24 pages");

    std::vector<LineRow> rows = titles;
    for (std::size_t i = 0; i < ayat.size(); ++i) {
        const Aya &a = ayat[i];
        const Segment &first = a.segments.front();
        const Segment &last = a.segments.back();
        const bool nextOnOtherHalf = i + 1 == ayat.size() ||
                                     ayat[i + 1].segments.front().page != first.page ||
                                     ayat[i + 1].segments.front().half != first.half;
        int lastAya = 0;
        double timeDelay = 0;
        const double totalTime = 1000.0 * double(a.segments.size());
        if (last.half != first.half || last.page != first.page) {
            lastAya = 1;
            int onFirst = 0;
            for (const Segment &s : a.segments)
                onFirst += s.half == first.half && s.page == first.page ? 1 : 0;
            timeDelay = 1000.0 * onFirst;
        } else if (nextOnOtherHalf) {
            lastAya = 1;
        }
        std::vector<LineRow> segments;
        for (const Segment &s : a.segments)
            segments.push_back(
                {s.page, s.half, a.sora, a.aya, x1(s.slot), x1(s.slot) + 120, y(s.slot)});
        addAya(rows, segments, lastAya, timeDelay, totalTime);
    }
    return rows;
}

// The paper of the inked half pages.
inline const QColor inkedPaper(250, 250, 240);

// The ink of one segment on an inked half page: a black bar inside its line, 10 pixels high.
inline QRect inkBar(const LineRow &r)
{
    return QRect(QPoint(r.x1 + 3, r.y - 12), QPoint(r.x2 - 3, r.y - 3));
}

// A half page of 412 x 354 on paper, every segment of `lines` on it an ink bar.
inline QImage inkedHalf(const std::vector<LineRow> &lines, int page, int half)
{
    QImage image(412, 354, QImage::Format_RGB32);
    image.fill(inkedPaper);
    QPainter painter(&image);
    for (const LineRow &r : lines)
        if (r.page == page && r.half == half)
            painter.fillRect(inkBar(r), Qt::black);
    return image;
}

// Every half page `lines` has a row on, inked.
inline std::vector<fixtures::PageRow> inkedPages(const std::vector<LineRow> &lines)
{
    std::map<std::pair<int, int>, bool> halves;
    for (const LineRow &r : lines)
        halves[{r.page, r.half}] = true;
    std::vector<fixtures::PageRow> pages;
    for (const auto &[at, _] : halves)
        pages.push_back(
            {at.first, at.second, encodeJpeg(inkedHalf(lines, at.first, at.second), 95)});
    return pages;
}

// Writes LINES_ama.DB, a translation record for every ayah of `lines` (its spoken file named
// by translationFile), the page table (empty unless `pages` are given) and the language table.
inline void writeTables(const QString &folder, const std::vector<LineRow> &lines,
                        const std::vector<fixtures::PageRow> &pages = {})
{
    using namespace fixtures;
    writeTable(folder, QStringLiteral("LINES_ama.DB"), linesTable(lines));
    writeTable(folder, QStringLiteral("pagesPich.db"), pagesTable(pages));
    std::vector<TranslationRow> translations;
    for (const LineRow &r : lines) {
        if (r.aya < 0)
            continue;
        bool seen = false;
        for (const TranslationRow &t : translations)
            seen = seen || (t.sora == r.sora && t.aya == r.aya);
        if (!seen)
            translations.push_back({r.sora, r.aya, translationLanguage, 1, QByteArray(),
                                    translationFile(r.sora, r.aya)});
    }
    writeTable(folder, QStringLiteral("Translations.db"), translationsTable(translations));
    writeTable(folder, QStringLiteral("langs_ara.db"),
               langsTable({{translationLanguage, 2, QStringLiteral("Russian")}}));
}

// A recitation's length on the virtual device: a few seconds, different from ayah to ayah.
inline quint32 ayaLength(int sora, int aya)
{
    return 2000 + quint32((sora * 13 + aya * 7) % 9) * 250;
}
inline quint32 translationLength(int sora, int aya)
{
    return 1500 + quint32((sora * 5 + aya * 11) % 7) * 200;
}

// The recitations of reciter `telawaBy` and the spoken translations of every ayah of `lines`:
// the translations as empty files below `workDir` (their path is looked up on disk), both
// as files of the virtual device.
inline void addSounds(VirtualAudioDevice &device, const QString &workDir,
                      const std::vector<LineRow> &lines, int telawaBy = 2)
{
    for (const LineRow &r : lines) {
        if (r.aya < 0)
            continue;
        device.addFile(ayaSoundPath(r.sora, r.aya, telawaBy, workDir), ayaLength(r.sora, r.aya));
        const QString folder =
            QStringLiteral("%1/Translations/Sound_trans/Lang/russ/sora%2").arg(workDir).arg(r.sora);
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + translationFile(r.sora, r.aya);
        if (!QFile::exists(path)) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write " + path.toStdString());
        }
        device.addFile(path, translationLength(r.sora, r.aya));
    }
}

inline QString translationPath(const QString &workDir, int sora, int aya)
{
    return QStringLiteral("%1/Translations/Sound_trans/Lang/russ/sora%2/%3")
        .arg(workDir)
        .arg(sora)
        .arg(translationFile(sora, aya));
}

} // namespace playbackfixture
