/*
 * Builds content tables in memory from the parsed inputs and the finished page layout; writing
 * them out is left to the caller. makeTables runs one builder per table, and each builder pairs a
 * schema from tableschemas with rows whose values must follow that schema's column order. The
 * recitation timing is worked out first by timedLineRows, which joins the layout's segments with
 * the measured lengths, and linesTable then only copies its result into cells. Pictures are
 * rendered, encoded as JPEG and stored inside the rows.
 */
#include "tools/quran-data/tables.h"

#include "content/jpegdecoder.h"
#include "content/surahfacts.h"
#include "content/tableschemas.h"
#include "tools/quran-data/inputs.h"
#include "tools/quran-data/mushaflayout.h"
#include "tools/quran-data/sounds.h"
#include "tools/quran-data/translationpicture.h"

#include <QBuffer>
#include <cmath>
#include <set>

namespace {

using paradox::Value;

constexpr int halfPageJpegQuality = 88;
constexpr int translationJpegQuality = 85;
constexpr int russianBook = 1;

Value number(int n)
{
    return Value(std::int64_t(n));
}
Value text(const QString &s)
{
    return Value(s.toStdString());
}
// Copies by range, so zero bytes inside the JPEG data are kept.
Value bytes(const QByteArray &b)
{
    return Value(paradox::Bytes(b.begin(), b.end()));
}

// Renders and encodes one picture per half page, in the order layout.halves() gives, and reports
// progress after each one.
NamedTable pagesTable(const MushafLayout &layout, const std::function<void(int, int)> &progress)
{
    NamedTable t{QStringLiteral("pagesPich.db"), {}};
    t.table.fields = tableschemas::pagesPich();
    t.table.primaryKeyFields = 2;
    const auto halves = layout.halves();
    int done = 0;
    for (const auto &[page, half] : halves) {
        const QByteArray jpeg = encodeJpeg(layout.renderHalf(page, half), halfPageJpegQuality);
        t.table.rows.push_back({number(page), number(half), bytes(jpeg)});
        progress(++done, int(halves.size()));
    }
    return t;
}

// Rows keep the order of the input. Unlike the picture tables it sets no primaryKeyFields, since
// an ayah spread over several segments repeats its page, half, surah and ayah numbers.
NamedTable linesTable(const std::vector<TimedRow> &rows)
{
    NamedTable t{QStringLiteral("LINES_ama.DB"), {}};
    t.table.fields = tableschemas::lines();
    for (const TimedRow &r : rows) {
        t.table.rows.push_back({number(r.pagenum), number(r.halfnum), number(r.soranum),
                                number(r.ayanum), number(r.x1aya), number(r.x2aya),
                                number(r.ylinefromtop), number(r.lastaya), Value(r.timedelay),
                                Value(r.totalAyaTime)});
    }
    return t;
}

NamedTable translationsTable(const QuranInputs &inputs,
                             const std::function<void(int, int)> &progress)
{
    NamedTable t{QStringLiteral("Translations.db"), {}};
    t.table.fields = tableschemas::translations();
    t.table.primaryKeyFields = 3;
    const QString family = loadTranslationFont(inputs.cyrillicFont);
    // The total is counted before any rendering because each progress call needs it.
    int total = 0;
    for (int sora : readerSoras())
        total += int(readerAyat(sora).size());
    int done = 0;
    for (int sora : readerSoras()) {
        for (int aya : readerAyat(sora)) {
            const QByteArray jpeg = encodeJpeg(
                renderTranslation(family, aya, inputs.russian(sora, aya)), translationJpegQuality);
            t.table.rows.push_back({number(sora), number(aya), number(russianLangNum),
                                    number(russianBook), bytes(jpeg), Value(),
                                    text(translationSoundName(sora, aya)), Value()});
            // Reports on every 50th picture and on the last: 120 ayat give calls at 50, 100 and
            // 120.
            if (++done % 50 == 0 || done == total)
                progress(done, total);
        }
    }
    return t;
}

NamedTable langsTable()
{
    NamedTable t{QStringLiteral("langs_ara.db"), {}};
    t.table.fields = tableschemas::langs();
    t.table.primaryKeyFields = 1;
    t.table.rows = {
        {number(1), number(defaultReciter), text(QStringLiteral("العربية"))},
        {number(2), number(1), text(QStringLiteral("الإنجليزية"))},
        {number(russianLangNum), number(defaultReciter), text(QStringLiteral("الروسية"))},
    };
    return t;
}

NamedTable indexTable(const QuranInputs &inputs)
{
    NamedTable t{QStringLiteral("QuranIndex.DB"), {}};
    t.table.fields = tableschemas::quranIndex();
    t.table.primaryKeyFields = 1;
    // The trailing underscore keeps the surah number from hiding the number() helper called in
    // this loop.
    for (const auto &[number_, sora] : inputs.soras) {
        QString russianName = tableschemas::latinRussian(sora.russianName);
        // A converted name of 17 characters is kept; one of 18, or an empty one, is replaced by
        // the first 17 characters of the transliteration rather than being cut itself.
        if (russianName.isEmpty() || russianName.size() > 17)
            russianName = sora.transliteration.left(17);
        t.table.rows.push_back(
            {number(number_), text(sora.arabicName.left(17)),
             text(sora.medinan ? QStringLiteral("مدنية") : QStringLiteral("مكية")),
             number(sora.medinan ? 2 : 1), number(sora.ayaCount), text(russianName),
             text(sora.medinan ? QStringLiteral("Medinskaya") : QStringLiteral("Mekkanskaya"))});
    }
    return t;
}

// Carries only the schema; the table starts with no rows.
NamedTable transTempTable()
{
    NamedTable t{QStringLiteral("transTemp.db"), {}};
    t.table.fields = tableschemas::transTemp();
    return t;
}

} // namespace

// Works in three passes: sum the letters of each ayah over all its segments, find the ayah that
// closes each half, then emit one row per segment in layout order. The segments must come grouped
// by half and in reading order, because the end of a half is recognised by comparing neighbours.
std::vector<TimedRow> timedLineRows(const MushafLayout &layout,
                                    const std::map<std::pair<int, int>, double> &lengthsMs)
{
    const auto &segments = layout.segments();
    using Key = std::pair<int, int>;
    std::map<Key, int> letters;
    for (const SegmentRow &s : segments)
        letters[{s.geometry.soranum, s.geometry.ayanum}] += s.letters;

    // A measured length counts only when it is above zero; otherwise the letter estimate is used,
    // so 40 letters give 40 * 225 = 9000 ms. Both are rounded to whole milliseconds.
    auto lengthOf = [&](const Key &k) {
        const auto it = lengthsMs.find(k);
        if (it != lengthsMs.end() && it->second > 0)
            return std::round(it->second);
        return std::round(letters[k] * estimatedMsPerLetter);
    };

    // The last ayah of each half turns the view: at once when it runs over onto the next
    // half (at the share of its letters that lies on this half), after it when it ends here.
    std::map<Key, std::pair<int, double>> turn; // ayah -> (lastaya, timedelay)
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const LineRow &g = segments[i].geometry;
        const bool lastOfHalf = i + 1 == segments.size() ||
                                segments[i + 1].geometry.pagenum != g.pagenum ||
                                segments[i + 1].geometry.halfnum != g.halfnum;
        // Segments with a negative ayanum belong to no ayah, so a half that ends with one gets no
        // turn entry.
        if (!lastOfHalf || g.ayanum < 0)
            continue;
        const Key k{g.soranum, g.ayanum};
        int before = 0;
        bool runsOver = false;
        // Scans all segments, since the ayah may have several on this half and more on later ones.
        for (const SegmentRow &s : segments) {
            if (s.geometry.soranum != k.first || s.geometry.ayanum != k.second)
                continue;
            if (s.geometry.pagenum == g.pagenum && s.geometry.halfnum == g.halfnum)
                before += s.letters;
            else if (s.geometry.pagenum * 2 + s.geometry.halfnum > g.pagenum * 2 + g.halfnum)
                runsOver = true;
        }
        const double total = lengthOf(k);
        // For an ayah of 4000 ms with 30 of its 40 letters on this half, the delay is 4000 * 30 /
        // 40 = 3000 ms. The max guards against dividing by zero when the ayah has no counted
        // letters.
        turn[k] = {1, runsOver ? std::round(total * before / std::max(1, letters[k])) : 0.0};
    }

    std::vector<TimedRow> rows;
    for (const SegmentRow &s : segments) {
        const LineRow &g = s.geometry;
        TimedRow r{g.pagenum, g.halfnum,      g.soranum, g.ayanum, g.x1aya,
                   g.x2aya,   g.ylinefromtop, 0,         0,        0};
        // Rows without an ayah keep zero in all three timing fields. For the others the lookup is
        // by ayah, so every segment of a turning ayah carries the same lastaya and timedelay,
        // whichever half it lies on.
        if (g.ayanum >= 0) {
            const Key k{g.soranum, g.ayanum};
            r.totalAyaTime = lengthOf(k);
            const auto it = turn.find(k);
            if (it != turn.end()) {
                r.lastaya = it->second.first;
                r.timedelay = it->second.second;
            }
        }
        rows.push_back(r);
    }
    return rows;
}

// Progress runs twice, first over the half pages and then over the translations, each with its own
// total. An InputError from loading the font passes through to the caller, and no tables are
// returned.
std::vector<NamedTable> makeTables(const QuranInputs &inputs, const MushafLayout &layout,
                                   const std::map<std::pair<int, int>, double> &lengthsMs,
                                   const std::function<void(int, int)> &progress)
{
    std::vector<NamedTable> tables;
    tables.push_back(pagesTable(layout, progress));
    tables.push_back(linesTable(timedLineRows(layout, lengthsMs)));
    tables.push_back(translationsTable(inputs, progress));
    tables.push_back(langsTable());
    tables.push_back(indexTable(inputs));
    tables.push_back(transTempTable());
    return tables;
}
