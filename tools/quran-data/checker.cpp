/*
 * Examines a finished data folder and collects everything wrong with it instead of stopping at the
 * first problem. checkFolder runs the steps in list order over one CheckContext, which caches the
 * parsed tables and gathers violations and notes. The half page step must run before the line
 * step, because it stores the picture sizes that line boxes are measured against. A step whose
 * table is missing or lacks a column returns early, as that has been reported by then. The
 * comparison with the printed Mushaf produces notes, not violations.
 */
#include "tools/quran-data/checker.h"

#include "tools/quran-data/artwork/interfacestep.h"

#include "content/jpegdecoder.h"
#include "content/linegeometry.h"
#include "content/pathcase.h"
#include "content/surahfacts.h"
#include "tools/quran-data/inputs.h"
#include "tools/quran-data/mp3frames.h"
#include "tools/quran-data/sounds.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <variant>

namespace {

using paradox::Table;
using paradox::Value;

constexpr int maxPageWidth = halfPageWidth;
constexpr int maxPageHeight = halfPageHeight;
// The widest picture that passes; one of exactly this width is accepted.
constexpr int maxTranslationWidth = 656;

// Reads a whole number from whichever type the column has: 3 and 3.0 both give 3, true gives 1,
// while 3.5, text and empty values give nothing. Infinity has to be ruled out first, since it
// equals its own floor and cannot be converted.
std::optional<long long> asInt(const Value &v)
{
    if (const auto *i = std::get_if<std::int64_t>(&v))
        return *i;
    if (const auto *d = std::get_if<double>(&v)) {
        if (std::isfinite(*d) && std::floor(*d) == *d)
            return (long long)*d;
    }
    if (const auto *b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    return std::nullopt;
}

// Unlike asInt this keeps fractions and does not accept a logical value.
std::optional<double> asNumber(const Value &v)
{
    if (const auto *d = std::get_if<double>(&v))
        return *d;
    if (const auto *i = std::get_if<std::int64_t>(&v))
        return double(*i);
    return std::nullopt;
}

// A value that is not text comes back as an empty string, so one isEmpty() test in the callers
// covers both missing and blank.
QString asText(const Value &v)
{
    if (const auto *s = std::get_if<std::string>(&v))
        return QString::fromStdString(*s);
    return {};
}

// The view points into the table's own storage and copies nothing, so it must not outlive the
// table.
QByteArrayView asBytes(const Value &v)
{
    if (const auto *b = std::get_if<paradox::Bytes>(&v))
        return QByteArrayView(reinterpret_cast<const char *>(b->data()), qsizetype(b->size()));
    return {};
}

// Column indexes by name, reporting the missing ones; empty when any is missing.
std::vector<int> columns(CheckContext &c, const QString &file, const Table &t,
                         const QStringList &names)
{
    // The result runs parallel to names, so callers use col[0], col[1] and so on in the order they
    // listed the columns. The loop goes on after a miss to report all missing columns at once.
    std::vector<int> idx;
    bool ok = true;
    for (const QString &name : names) {
        const int i = t.fieldIndex(name.toStdString());
        if (i < 0) {
            c.report(file, 0, QStringLiteral("no column %1").arg(name));
            ok = false;
        }
        idx.push_back(i);
    }
    return ok ? idx : std::vector<int>{};
}

// The ayat that must have lines, translations and sounds. Surah 1 starts at ayah 1 and the others
// at 0, so surah 103 with its 3 ayat contributes four entries, 0 to 3.
std::vector<std::pair<int, int>> readerAyatList()
{
    std::vector<std::pair<int, int>> out;
    for (int s = 1; s <= lastSora; ++s) {
        if (!isReaderSora(s))
            continue;
        for (int a = s == 1 ? 1 : 0; a <= ayaCount(s); ++a)
            out.emplace_back(s, a);
    }
    return out;
}

QString ayaName(int s, int a)
{
    return QStringLiteral("%1:%2").arg(s).arg(a);
}

// Loads each table just for the side effect of reporting it when missing or unreadable. Later
// steps meet the cached result and can return quietly on null.
void checkTablesReadable(CheckContext &c)
{
    for (const char *name : {"pagesPich.db", "LINES_ama.DB", "Translations.db", "langs_ara.db",
                             "QuranIndex.DB", "transTemp.db"})
        c.table(QString::fromLatin1(name));
}

// Decodes each half page picture and stores its size in pictureSizes, which checkLines depends on.
void checkHalfPages(CheckContext &c)
{
    const QString file = c.tablePath(QStringLiteral("pagesPich.db"));
    const Table *t = c.table(QStringLiteral("pagesPich.db"));
    if (!t)
        return;
    const auto col =
        columns(c, file, *t,
                {QStringLiteral("PageNum"), QStringLiteral("HalfNum"), QStringLiteral("PagePich")});
    if (col.empty())
        return;
    // Page 1 has a single half and pages 2 to 24 have two, which makes 1 + 23 * 2 = 47 expected
    // pictures.
    std::set<std::pair<int, int>> expected{{1, 1}};
    for (int p = 2; p <= 24; ++p)
        expected.insert({p, 1}), expected.insert({p, 2});
    for (std::size_t r = 0; r < t->rows.size(); ++r) {
        const auto &row = t->rows[r];
        const int rowNo = int(r) + 1;
        const auto page = asInt(row[std::size_t(col[0])]);
        const auto half = asInt(row[std::size_t(col[1])]);
        if (!page || !half || !expected.count({int(*page), int(*half)})) {
            c.report(file, rowNo,
                     QStringLiteral("no such half page: page %1 half %2")
                         .arg(page ? QString::number(*page) : QStringLiteral("?"),
                              half ? QString::number(*half) : QStringLiteral("?")));
            continue;
        }
        const std::pair<int, int> key{int(*page), int(*half)};
        // A size is stored after a successful decode, so this catches a second row for a half that
        // already has a good picture. A row following a broken one is still examined.
        if (c.pictureSizes.count(key)) {
            c.report(
                file, rowNo,
                QStringLiteral("page %1 half %2 appears twice").arg(key.first).arg(key.second));
            continue;
        }
        QImage image;
        try {
            image = decodeJpeg(asBytes(row[std::size_t(col[2])]));
        } catch (const PictureError &e) {
            c.report(file, rowNo,
                     QStringLiteral("page %1 half %2: the picture does not decode: %3")
                         .arg(key.first)
                         .arg(key.second)
                         .arg(QString::fromUtf8(e.what())));
            continue;
        }
        // An empty picture gets no size, so lines placed on this half will be reported by
        // checkLines as well.
        if (image.isNull()) {
            c.report(file, rowNo,
                     QStringLiteral("page %1 half %2: no picture").arg(key.first).arg(key.second));
            continue;
        }
        if (image.width() > maxPageWidth || image.height() > maxPageHeight)
            c.report(file, rowNo,
                     QStringLiteral(
                         "page %1 half %2: the picture is %3 x %4, larger than the view of %5 x %6")
                         .arg(key.first)
                         .arg(key.second)
                         .arg(image.width())
                         .arg(image.height())
                         .arg(maxPageWidth)
                         .arg(maxPageHeight));
        // Stored even when the picture is too large, so that its lines are still measured against
        // its real size.
        c.pictureSizes[key] = image.size();
    }
    for (const auto &key : expected) {
        // A half without a size may have a row whose picture was already reported. The search
        // through the rows keeps it from being called missing too.
        if (!c.pictureSizes.count(key) &&
            std::none_of(t->rows.begin(), t->rows.end(), [&](const auto &row) {
                return asInt(row[std::size_t(col[0])]) == key.first &&
                       asInt(row[std::size_t(col[1])]) == key.second;
            }))
            c.report(file, 0,
                     QStringLiteral("no row for page %1 half %2").arg(key.first).arg(key.second));
    }
}

// One row of the lines table after parsing: the box geometry in the form scanClick takes, the
// timing, and the row number counted from 1 for messages.
struct Line
{
    LineRow g;
    int lastaya = 0;
    double timedelay = 0;
    double total = 0;
    int rowNo = 0;
};

// Parses the rows first, then checks them per ayah, per printed line and per half page. Rows with
// a missing value, an impossible ayah or no picture are dropped, so the later passes can rely on
// those three points.
void checkLines(CheckContext &c)
{
    const QString file = c.tablePath(QStringLiteral("LINES_ama.DB"));
    const Table *t = c.table(QStringLiteral("LINES_ama.DB"));
    if (!t)
        return;
    const auto col =
        columns(c, file, *t,
                {QStringLiteral("pagenum"), QStringLiteral("halfnum"), QStringLiteral("soranum"),
                 QStringLiteral("ayanum"), QStringLiteral("x1aya"), QStringLiteral("x2aya"),
                 QStringLiteral("ylinefromtop"), QStringLiteral("lastaya"),
                 QStringLiteral("timedelay"), QStringLiteral("totalAyaTime")});
    if (col.empty())
        return;

    std::vector<Line> lines;
    for (std::size_t r = 0; r < t->rows.size(); ++r) {
        const auto &row = t->rows[r];
        const int rowNo = int(r) + 1;
        int v[8];
        bool ok = true;
        // The first eight columns must be whole numbers and go into v in the order of the list
        // above; the two times at positions 8 and 9 may have fractions.
        for (int k = 0; k < 8; ++k) {
            const auto i = asInt(row[std::size_t(col[std::size_t(k)])]);
            ok = ok && i.has_value();
            v[k] = i ? int(*i) : 0;
        }
        const auto delay = asNumber(row[std::size_t(col[8])]);
        const auto total = asNumber(row[std::size_t(col[9])]);
        if (!ok || !delay || !total) {
            c.report(file, rowNo, QStringLiteral("a value is missing"));
            continue;
        }
        // The braces fill LineRow by position, so the order of v has to follow the order of its
        // fields.
        Line l{{v[0], v[1], v[2], v[3], v[4], v[5], v[6]}, v[7], *delay, *total, rowNo};
        const QString where = QStringLiteral("%1 on page %2 half %3: ")
                                  .arg(ayaName(l.g.soranum, l.g.ayanum))
                                  .arg(l.g.pagenum)
                                  .arg(l.g.halfnum);
        // Ayah -1 is allowed: it marks the title line of a surah. Surah 1 has no ayah 0, matching
        // readerAyatList.
        if (!isReaderSora(l.g.soranum) || l.g.ayanum < -1 || l.g.ayanum > ayaCount(l.g.soranum) ||
            (l.g.soranum == 1 && l.g.ayanum == 0)) {
            c.report(file, rowNo, where + QStringLiteral("no such ayah"));
            continue;
        }
        // Without a picture there are no bounds to test against. The row is left out of the later
        // passes, so its ayah may also be reported as having no lines.
        const auto size = c.pictureSizes.find({l.g.pagenum, l.g.halfnum});
        if (size == c.pictureSizes.end()) {
            c.report(file, rowNo, where + QStringLiteral("no picture of this half page"));
            continue;
        }
        // From here on a row is kept even if it fails, so one row can give several messages.
        if (l.g.x1aya >= l.g.x2aya)
            c.report(file, rowNo,
                     where + QStringLiteral("x1aya %1 is not left of x2aya %2")
                                 .arg(l.g.x1aya)
                                 .arg(l.g.x2aya));
        // x2aya and ylinefromtop are themselves pixels of the box: in a picture 500 wide the
        // largest valid x2aya is 499.
        if (l.g.x1aya < 0 || l.g.x2aya >= size->second.width() || l.g.ylinefromtop < 0 ||
            l.g.ylinefromtop >= size->second.height())
            c.report(file, rowNo,
                     where + QStringLiteral(
                                 "the box (%1..%2, bottom %3) lies outside the %4 x %5 picture")
                                 .arg(l.g.x1aya)
                                 .arg(l.g.x2aya)
                                 .arg(l.g.ylinefromtop)
                                 .arg(size->second.width())
                                 .arg(size->second.height()));
        if (l.lastaya != 0 && l.lastaya != 1)
            c.report(file, rowNo,
                     where + QStringLiteral("lastaya is %1, not 0 or 1").arg(l.lastaya));
        // timedelay / totalAyaTime is the part of the ayah after which the page turns. A delay of
        // 0 means no turn and is fine with a total of 0, but a delay of 3000 needs a total of at
        // least 3000.
        if (l.total < 0 || l.timedelay < 0 ||
            (l.timedelay > 0 && (l.total <= 0 || l.timedelay > l.total)))
            c.report(file, rowNo,
                     where +
                         QStringLiteral(
                             "the turn fraction timedelay %1 / totalAyaTime %2 is not within 0..1")
                             .arg(l.timedelay)
                             .arg(l.total));
        lines.push_back(l);
    }

    std::vector<LineRow> geometry;
    for (const Line &l : lines)
        geometry.push_back(l.g);

    // Per ayah: the same timing on every row, at most two consecutive halves.
    std::map<std::pair<int, int>, std::vector<const Line *>> byAya;
    // The map keeps pointers into lines, so nothing may be added to that vector from here on.
    for (const Line &l : lines)
        byAya[{l.g.soranum, l.g.ayanum}].push_back(&l);
    for (const auto &[key, rows] : byAya) {
        std::set<int> halves;
        for (const Line *l : rows) {
            // Numbers the halves in reading order: page 1 half 1 is 2, page 2 gives 4 and 5, page
            // 3 gives 6 and 7.
            halves.insert(l->g.pagenum * 2 + l->g.halfnum - 1);
            // Title lines, with ayah -1, are exempt from the comparison of times.
            if (key.second >= 0 &&
                (l->lastaya != rows.front()->lastaya || l->timedelay != rows.front()->timedelay ||
                 l->total != rows.front()->total))
                c.report(file, l->rowNo,
                         ayaName(key.first, key.second) +
                             QStringLiteral(": timing differs from its row %1")
                                 .arg(rows.front()->rowNo));
        }
        // Half order: page 1 half 1 directly precedes page 2 half 1.
        auto order = [](int code) { return code <= 2 ? 0 : code - 3; };
        // order() closes the gap left by the absent second half of page 1: codes 2, 4, 5, 6 become
        // 0, 1, 2, 3. An ayah on page 2 half 2 and page 3 half 1 gives 2 and 3 and passes; one on
        // 4 and 6 gives 1 and 3 and is reported.
        if (halves.size() > 2 ||
            (halves.size() == 2 && order(*halves.rbegin()) - order(*halves.begin()) != 1))
            c.report(file, rows.front()->rowNo,
                     ayaName(key.first, key.second) +
                         QStringLiteral(": lines on %1 halves that do not follow each other")
                             .arg(halves.size()));
    }
    // Title lines are not in this list, so a surah without one is not reported here.
    for (const auto &[s, a] : readerAyatList()) {
        if (!byAya.count({s, a}))
            c.report(file, 0, QStringLiteral("%1 has no lines").arg(ayaName(s, a)));
    }

    // Per line: segments of different ayat do not overlap; a click inside each finds it.
    for (const Line &l : lines) {
        for (const Line &o : lines) {
            // Both are elements of one vector, so comparing addresses takes each pair once and
            // puts the message on the later row.
            if (&o <= &l || o.g.pagenum != l.g.pagenum || o.g.halfnum != l.g.halfnum ||
                o.g.ylinefromtop != l.g.ylinefromtop)
                continue;
            // Both ends belong to a box, so 100..200 and 200..300 overlap while 100..200 and
            // 201..300 do not.
            if (o.g.x1aya <= l.g.x2aya && l.g.x1aya <= o.g.x2aya)
                c.report(
                    file, o.rowNo,
                    QStringLiteral("%1 overlaps %2 (row %3) on the line at %4 of page %5 half %6")
                        .arg(ayaName(o.g.soranum, o.g.ayanum), ayaName(l.g.soranum, l.g.ayanum))
                        .arg(l.rowNo)
                        .arg(l.g.ylinefromtop)
                        .arg(l.g.pagenum)
                        .arg(l.g.halfnum));
        }
        // So narrow a box has no pixel between its edges: the middle of 100..101 is 100, the edge
        // itself. Boxes with their ends reversed are skipped here too.
        if (l.g.x2aya - l.g.x1aya < 2)
            continue;
        // Click halfway down the printed line: below the nearest line of any surah above it.
        int lineTop = 0;
        // The top of a line is taken as the bottom of the closest line above it on the same half,
        // or 0 for the first line.
        for (const LineRow &o : geometry) {
            if (o.pagenum == l.g.pagenum && o.halfnum == l.g.halfnum &&
                o.ylinefromtop < l.g.ylinefromtop)
                lineTop = std::max(lineTop, o.ylinefromtop);
        }
        // With the line above ending at 80 and this one at 120, the click falls at (80 + 120 + 1)
        // / 2 = 100, in the horizontal middle of the box.
        const ClickHit hit =
            scanClick(geometry, l.g.pagenum, l.g.halfnum, (l.g.x1aya + l.g.x2aya) / 2,
                      (lineTop + l.g.ylinefromtop + 1) / 2);
        // A title row must be found as the title of its surah, any other row as its exact ayah. An
        // ayah of the right surah but the wrong number counts as a miss.
        const bool found = l.g.ayanum == -1
                               ? hit.kind == ClickHit::TitleLine && hit.soranum == l.g.soranum
                               : hit.kind == ClickHit::Aya && hit.soranum == l.g.soranum &&
                                     hit.ayanum == l.g.ayanum;
        if (!found)
            c.report(file, l.rowNo,
                     QStringLiteral("%1 on page %2 half %3: a click inside its box finds %4")
                         .arg(ayaName(l.g.soranum, l.g.ayanum))
                         .arg(l.g.pagenum)
                         .arg(l.g.halfnum)
                         .arg(hit.kind == ClickHit::Nothing ? QStringLiteral("nothing")
                                                            : ayaName(hit.soranum, hit.ayanum)));
    }

    // Per half: its last ayah carries lastaya 1, with a turn time exactly when it runs over.
    for (const auto &[half, size] : c.pictureSizes) {
        // The last ayah is the one with the highest surah and then ayah number, whatever the order
        // of the rows. Title lines are passed over, and a half with no ayah on it is skipped.
        const Line *last = nullptr;
        for (const Line &l : lines) {
            if (l.g.pagenum != half.first || l.g.halfnum != half.second || l.g.ayanum < 0)
                continue;
            if (!last ||
                std::tie(l.g.soranum, l.g.ayanum) > std::tie(last->g.soranum, last->g.ayanum))
                last = &l;
        }
        if (!last)
            continue;
        // The entry exists, since last came from the same rows the map was filled from; the
        // brackets add nothing new.
        const auto &rows = byAya[{last->g.soranum, last->g.ayanum}];
        // Page * 2 + half grows in reading order: for page 3 half 2 it is 8, and a line on page 4
        // half 1 gives 9, so the ayah continues past this half.
        const bool runsOver = std::any_of(rows.begin(), rows.end(), [&](const Line *l) {
            return l->g.pagenum * 2 + l->g.halfnum > half.first * 2 + half.second;
        });
        const QString who = QStringLiteral("%1, the last ayah of page %2 half %3, ")
                                .arg(ayaName(last->g.soranum, last->g.ayanum))
                                .arg(half.first)
                                .arg(half.second);
        // At most one message per half: the turn time is looked at when lastaya is right. An ayah
        // that runs over needs a time to turn the page during it, and one that ends on its half
        // must have 0.
        if (last->lastaya != 1)
            c.report(file, last->rowNo, who + QStringLiteral("has lastaya %1").arg(last->lastaya));
        else if (runsOver && !(last->timedelay > 0))
            c.report(file, last->rowNo, who + QStringLiteral("runs over but has no turn time"));
        else if (!runsOver && last->timedelay != 0)
            c.report(file, last->rowNo, who + QStringLiteral("ends its half but has a turn time"));
    }
}

// How many ayat of surahs 78..114 lie wholly on the reader page that matches their printed
// page, and which do not, in runs of neighbouring ayat.
void checkMushafPages(CheckContext &c)
{
    // The comparison needs a separate source of printed page numbers. When that cannot be loaded
    // the step leaves a note and ends, and the folder can still pass.
    std::optional<MushafPages> print;
    try {
        print = MushafPages::load(c.options().mushafPages);
    } catch (const InputError &e) {
        c.inform(QStringLiteral("pages not compared with the printed Mushaf: ") +
                 QString::fromUtf8(e.what()));
        return;
    }
    const Table *t = c.table(QStringLiteral("LINES_ama.DB"));
    if (!t)
        return;
    const int cp = t->fieldIndex("pagenum"), cs = t->fieldIndex("soranum"),
              ca = t->fieldIndex("ayanum");
    if (cp < 0 || cs < 0 || ca < 0)
        return; // reported with the table
    std::map<std::pair<int, int>, std::set<int>> pagesOf;
    for (const auto &row : t->rows) {
        const auto p = asInt(row[std::size_t(cp)]);
        const auto s = asInt(row[std::size_t(cs)]);
        const auto a = asInt(row[std::size_t(ca)]);
        // Rows with an unreadable key are passed over without a message, as checkLines has
        // reported them.
        if (p && s && a)
            pagesOf[{int(*s), int(*a)}].insert(int(*p));
    }

    auto where = [](const std::set<int> &pages) {
        if (pages.empty())
            return QStringLiteral("on no page");
        QStringList names;
        for (int p : pages)
            names << QString::number(p);
        return (pages.size() == 1 ? QStringLiteral("on page ") : QStringLiteral("on pages ")) +
               names.join(QLatin1Char(','));
    };
    int total = 0, onPage = 0;
    QStringList astray;
    // A stretch of neighbouring ayat that are astray in the same way; sora 0 means that none is
    // open.
    struct Run
    {
        int sora = 0, first = 0, last = 0, page = 0;
        std::set<int> pages;
    } run;
    // Turns the open stretch into one line of text and clears it. With none open it does nothing,
    // so it can be called at any break.
    auto flush = [&] {
        if (run.sora == 0)
            return;
        const QString ayat =
            run.first == run.last
                ? QStringLiteral("%1:%2").arg(run.sora).arg(run.first)
                : QStringLiteral("%1:%2-%3").arg(run.sora).arg(run.first).arg(run.last);
        // Gives both page numbers, since the reader counts its own pages: its page 3 is the
        // printed page 583.
        astray << QStringLiteral("%1 %2, not on page %3 (Mushaf page %4)")
                      .arg(ayat, where(run.pages))
                      .arg(run.page)
                      .arg(run.page + mushafPageOffset);
        run = Run{};
    };
    for (int s = firstPartSora; s <= lastSora; ++s) {
        // Ayah 0 is left out of the count, as the total covers numbered ayat.
        for (int a = 1; a <= ayaCount(s); ++a) {
            ++total;
            const int expected = print->readerPage(s, a);
            // The brackets create an empty set for an ayah without lines, which then reads "on no
            // page".
            const std::set<int> &pages = pagesOf[{s, a}];
            // The sets must be equal. An ayah expected on page 5 but set on pages 5 and 6 counts
            // as astray.
            if (pages == std::set<int>{expected}) {
                ++onPage;
                flush();
                continue;
            }
            // Extends the stretch when surah, expected page and actual pages all agree and the
            // number follows directly. Ayat 31, 32 and 33 of surah 78 then give a single
            // "78:31-33".
            if (run.sora == s && run.last == a - 1 && run.page == expected && run.pages == pages) {
                run.last = a;
                continue;
            }
            flush();
            run = Run{s, a, a, expected, pages};
        }
    }
    // The last stretch has no following ayah to close it, so without this call it would be lost.
    flush();
    c.inform(QStringLiteral("%1/%2 ayat on their Mushaf page").arg(onPage).arg(total));
    for (const QString &line : astray)
        c.inform(QStringLiteral("  ") + line);
}

// Checks each row's key, language, picture and sound file name. The sound files themselves are
// opened later by checkSounds.
void checkTranslations(CheckContext &c)
{
    const QString file = c.tablePath(QStringLiteral("Translations.db"));
    const Table *t = c.table(QStringLiteral("Translations.db"));
    if (!t)
        return;
    const auto col =
        columns(c, file, *t,
                {QStringLiteral("SoraNum"), QStringLiteral("AyaNum"), QStringLiteral("LangNum"),
                 QStringLiteral("AyaTransPick"), QStringLiteral("SoundTransFile")});
    if (col.empty())
        return;
    std::set<std::pair<int, int>> present;
    for (std::size_t r = 0; r < t->rows.size(); ++r) {
        const auto &row = t->rows[r];
        const int rowNo = int(r) + 1;
        const auto s = asInt(row[std::size_t(col[0])]);
        const auto a = asInt(row[std::size_t(col[1])]);
        const auto lang = asInt(row[std::size_t(col[2])]);
        if (!s || !a || !lang) {
            c.report(file, rowNo, QStringLiteral("a key value is missing"));
            continue;
        }
        if (!isReaderSora(int(*s)))
            continue; // the reader filters other surahs out
        const QString who = ayaName(int(*s), int(*a)) + QStringLiteral(" language %1: ").arg(*lang);
        // Noted before the picture and the name are tested, so an ayah with a faulty row is not
        // called missing as well. A row in any one language is enough.
        present.insert({int(*s), int(*a)});
        if (langFolderName(int(*lang)).isEmpty())
            c.report(file, rowNo, who + QStringLiteral("no sound folder for this language number"));
        // The exception is caught per row, so one broken picture does not end the check of the
        // rest. Width is limited but height is not.
        try {
            const QImage image = decodeJpeg(asBytes(row[std::size_t(col[3])]));
            if (image.isNull())
                c.report(file, rowNo, who + QStringLiteral("no translation picture"));
            else if (image.width() > maxTranslationWidth)
                c.report(
                    file, rowNo,
                    who + QStringLiteral("the translation picture is %1 pixels wide, more than %2")
                              .arg(image.width())
                              .arg(maxTranslationWidth));
        } catch (const PictureError &e) {
            c.report(file, rowNo,
                     who + QStringLiteral("the translation picture does not decode: ") +
                         QString::fromUtf8(e.what()));
        }
        const QString sound = asText(row[std::size_t(col[4])]);
        // The value has to be a bare file name, because translationSoundPath combines it with the
        // language and surah to find the file.
        if (sound.isEmpty() || sound.size() > 20 || sound.contains(QLatin1Char('/')) ||
            sound.contains(QLatin1Char('\\')) || sound.startsWith(QLatin1Char('.')))
            c.report(file, rowNo,
                     who + QStringLiteral(
                               "SoundTransFile \"%1\" is not a file name of at most 20 characters")
                               .arg(sound));
    }
    for (const auto &[s, a] : readerAyatList()) {
        if (!present.count({s, a}))
            c.report(file, 0, QStringLiteral("%1 has no translation row").arg(ayaName(s, a)));
    }
}

void checkLanguages(CheckContext &c)
{
    const QString file = c.tablePath(QStringLiteral("langs_ara.db"));
    const Table *t = c.table(QStringLiteral("langs_ara.db"));
    if (!t)
        return;
    const auto col = columns(
        c, file, *t,
        {QStringLiteral("langNum"), QStringLiteral("TelawaBy"), QStringLiteral("langname")});
    if (col.empty())
        return;
    int shown = 0;
    for (std::size_t r = 0; r < t->rows.size(); ++r) {
        const auto lang = asInt(t->rows[r][std::size_t(col[0])]);
        const auto reciter = asInt(t->rows[r][std::size_t(col[1])]);
        if (!lang || langFolderName(int(*lang)).isEmpty())
            c.report(file, int(r) + 1, QStringLiteral("no known language number"));
        if (!reciter || *reciter < 1 || *reciter > 4)
            c.report(file, int(r) + 1, QStringLiteral("TelawaBy is not a reciter 1..4"));
        // Language 1 does not count, and neither does a row without a number. A table holding
        // nothing else would leave the reader with no language to offer.
        shown += lang && *lang != 1 ? 1 : 0;
    }
    if (shown == 0)
        c.report(file, 0,
                 QStringLiteral("no language besides language 1, which the reader leaves out"));
}

void checkSurahIndex(CheckContext &c)
{
    const QString file = c.tablePath(QStringLiteral("QuranIndex.DB"));
    const Table *t = c.table(QStringLiteral("QuranIndex.DB"));
    if (!t)
        return;
    // The last three columns have to exist, but their contents are not examined here.
    const auto col = columns(c, file, *t,
                             {QStringLiteral("SoraNum"), QStringLiteral("SoraName"),
                              QStringLiteral("DecendOrder"), QStringLiteral("NumOfAyat"),
                              QStringLiteral("WhereDescend"), QStringLiteral("SoraName_RUS"),
                              QStringLiteral("WhereDescend_RUS")});
    if (col.empty())
        return;
    std::set<int> seen;
    for (std::size_t r = 0; r < t->rows.size(); ++r) {
        const auto &row = t->rows[r];
        const int rowNo = int(r) + 1;
        const auto s = asInt(row[std::size_t(col[0])]);
        // The insertion comes last in the condition, so just numbers within 1..114 enter seen, and
        // its result is false when the surah had a row before.
        if (!s || *s < 1 || *s > 114 || !seen.insert(int(*s)).second) {
            c.report(file, rowNo, QStringLiteral("SoraNum missing, out of 1..114 or repeated"));
            continue;
        }
        const auto order = asInt(row[std::size_t(col[2])]);
        if (!order || (*order != 1 && *order != 2))
            c.report(file, rowNo, QStringLiteral("surah %1: DecendOrder is not 1 or 2").arg(*s));
        const auto count = asInt(row[std::size_t(col[3])]);
        if (!count || *count != ayaCount(int(*s)))
            c.report(
                file, rowNo,
                QStringLiteral("surah %1: NumOfayat is not %2").arg(*s).arg(ayaCount(int(*s))));
        if (asText(row[std::size_t(col[1])]).isEmpty())
            c.report(file, rowNo, QStringLiteral("surah %1: no name").arg(*s));
    }
    // Rows are accepted for all 114 surahs but required for those the reader shows.
    for (int s = 1; s <= 114; ++s) {
        if (isReaderSora(s) && !seen.count(s))
            c.report(file, 0, QStringLiteral("no row for surah %1").arg(s));
    }
}

// Nothing but the presence of the two columns is tested. The returned indexes are dropped because
// columns() does the reporting itself.
void checkPrintTable(CheckContext &c)
{
    const QString file = c.tablePath(QStringLiteral("transTemp.db"));
    if (const Table *t = c.table(QStringLiteral("transTemp.db")))
        columns(c, file, *t, {QStringLiteral("soranum"), QStringLiteral("ayanum")});
}

// Reads the whole file and walks its MPEG frames, so a file that merely has the right name does
// not pass. Messages carry the relative path, whatever letter case the file has on disk.
void checkSoundFile(CheckContext &c, const QString &relative)
{
    QFile file(c.resolve(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        c.report(relative, 0, QStringLiteral("missing sound file"));
        return;
    }
    const QByteArray bytes = file.readAll();
    const mp3::Summary s = mp3::scanFrames(
        {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())});
    // Data that does not scan and data that scans to a length of 0 get different messages.
    if (!s.ok)
        c.report(relative, 0,
                 QStringLiteral("not an MPEG audio file: ") + QString::fromStdString(s.error));
    else if (!(s.durationMs() > 0))
        c.report(relative, 0, QStringLiteral("no sound in the file"));
}

// Recitations are looked for from the fixed list of ayat and reciters, translations from the file
// names in the table. Surahs outside soundSoras are skipped in both parts.
void checkSounds(CheckContext &c)
{
    for (const auto &[s, a] : readerAyatList()) {
        if (!c.wantsSounds(s))
            continue;
        for (const ReciterVoice &voice : reciterVoices())
            checkSoundFile(c, recitationPath(s, a, voice.telawaBy));
    }
    const Table *t = c.table(QStringLiteral("Translations.db"));
    if (!t)
        return;
    // Looks the columns up directly instead of through columns(), which would report a missing one
    // a second time after checkTranslations.
    const int cs = t->fieldIndex("SoraNum"), cl = t->fieldIndex("LangNum"),
              cf = t->fieldIndex("SoundTransFile");
    if (cs < 0 || cl < 0 || cf < 0)
        return;
    for (const auto &row : t->rows) {
        const auto s = asInt(row[std::size_t(cs)]);
        const auto lang = asInt(row[std::size_t(cl)]);
        const QString name = asText(row[std::size_t(cf)]);
        if (!s || !lang || !isReaderSora(int(*s)) || !c.wantsSounds(int(*s)) || name.isEmpty() ||
            name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            langFolderName(int(*lang)).isEmpty())
            continue; // reported with the table
        checkSoundFile(c, translationSoundPath(int(*lang), int(*s), name));
    }
}

} // namespace

// Row 0 stands for the file as a whole and is left out of the text; otherwise it reads like
// "DB_ama/LINES_ama.DB: row 12: a value is missing".
QString Violation::toString() const
{
    return row > 0 ? QStringLiteral("%1: row %2: %3").arg(file).arg(row).arg(message)
                   : QStringLiteral("%1: %2").arg(file, message);
}

CheckContext::CheckContext(const CheckOptions &options) : m_options(options) {}

QString CheckContext::tablePath(const QString &fileName) const
{
    return QStringLiteral("DB_ama/") + fileName;
}

// Ignores letter case, so a folder copied from a system that does not distinguish it is still
// found on one that does.
QString CheckContext::resolve(const QString &relative) const
{
    return findPathNoCase(m_options.folder, relative);
}

// Reads a table on first request and returns null if that fails. The failure is cached as well, so
// however many steps ask for the table it is reported once.
const paradox::Table *CheckContext::table(const QString &fileName)
{
    auto it = m_tables.find(fileName);
    if (it == m_tables.end()) {
        std::optional<paradox::Table> loaded;
        const QString path = resolve(tablePath(fileName));
        if (!QFileInfo::exists(path)) {
            report(tablePath(fileName), 0, QStringLiteral("missing table"));
        } else {
            try {
                loaded = paradox::readTable(QFile::encodeName(path).toStdString());
            } catch (const std::exception &e) {
                // Any error in reading becomes a violation, and the remaining steps go on without
                // this table.
                report(tablePath(fileName), 0,
                       QStringLiteral("unreadable: ") + QString::fromUtf8(e.what()));
            }
        }
        it = m_tables.emplace(fileName, std::move(loaded)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void CheckContext::report(const QString &file, int row, const QString &message)
{
    m_violations.push_back({file, row, message});
}

// The same rule as in BuildContext: a folder built for some surahs can be checked with the same
// set and is not blamed for the sounds it lacks.
bool CheckContext::wantsSounds(int sora) const
{
    return !m_options.soundSoras || m_options.soundSoras->count(sora);
}

const std::vector<CheckStep> &checkSteps()
{
    // "tables" comes first to report files that cannot be read, and "half pages" has to precede
    // "lines", which would otherwise find no picture size for any row.
    static const std::vector<CheckStep> steps = {
        {"tables", checkTablesReadable},
        {"half pages", checkHalfPages},
        {"lines", checkLines},
        {"Mushaf pages", checkMushafPages},
        {"translations", checkTranslations},
        {"languages", checkLanguages},
        {"surah index", checkSurahIndex},
        {"print table", checkPrintTable},
        {"sounds", checkSounds},
        {"interface libraries", checkInterfaceLibrariesStep},
    };
    return steps;
}

CheckReport checkFolder(const CheckOptions &options)
{
    CheckContext context(options);
    // Stops here with a single violation; going on would add one for each missing table and sound
    // file.
    if (!QFileInfo(options.folder).isDir()) {
        context.report(options.folder, 0, QStringLiteral("not a folder"));
        return {context.violations(), context.notes()};
    }
    for (const CheckStep &step : checkSteps())
        step.run(context);
    return {context.violations(), context.notes()};
}

// For callers that need just the violations. The notes are dropped, among them the comparison with
// the printed pages.
std::vector<Violation> runCheck(const CheckOptions &options)
{
    return checkFolder(options).violations;
}
