// Hiding what follows: the pixel rule on crafted half pages (the ink of later ayat faded, their
// end marks and the surah title lines kept, nothing outside their boxes touched), the mark finder
// on crafted columns, the hiding state, and the rule on every half page the builder draws.
#include "content/contentdatabase.h"
#include "content/inktint.h"
#include "content/jpegdecoder.h"
#include "learning/hidefollowing.h"
#include "learning/hidingrows.h"
#include "tests/common/contentfixtures.h"
#include "tests/common/testregistry.h"
#include "tests/tools/tst_builder_fixture.h"
#include "tools/quran-data/mushaflayout.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <set>

namespace {

const QColor paper(250, 247, 235);
const QColor ink(20, 20, 20);
const QColor edge(215, 210, 200); // an antialiased edge: not ink at any ratio

// A crafted half page (page 5, half 1), lines right to left:
//   y 0..20   title line of surah 90 (ayah -1), ink in it
//   y 21..40  90:1 on x 200..299 (words, and its mark at 202..209 on the left end), 90:2 on
//             x 100..199 (words only: the ayah goes on)
//   y 41..60  90:2 again on x 250..299 (words, its mark at 252..259), 90:3 on x 100..249: it
//             runs over onto the next half, so the ink at its left end (102..109) is a word
// Ink lies outside every box too, and a soft edge (not ink at any ratio) beside 90:1's words.
struct Crafted
{
    QImage image;
    std::vector<LineRow> rows;
};

void stroke(QImage &image, int x0, int x1, int y0, int y1, QColor colour)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            image.setPixelColor(x, y, colour);
}

// A ring 8 columns wide: every column inked (top and bottom arcs), sides full height.
void mark(QImage &image, int x0, int y0, int y1)
{
    stroke(image, x0, x0 + 7, y0, y0, ink);
    stroke(image, x0, x0 + 7, y1, y1, ink);
    stroke(image, x0, x0, y0, y1, ink);
    stroke(image, x0 + 7, x0 + 7, y0, y1, ink);
    stroke(image, x0 + 3, x0 + 4, y0 + 3, y1 - 3, ink); // the number inside
}

Crafted crafted()
{
    Crafted c;
    c.image = QImage(320, 80, QImage::Format_RGB32);
    c.image.fill(paper);
    c.rows = {
        {5, 1, 90, -1, 10, 310, 20},
        {5, 1, 90, 1, 200, 299, 40},
        {5, 1, 90, 2, 100, 199, 40},
        {5, 1, 90, 2, 250, 299, 60},
        {5, 1, 90, 3, 100, 249, 60},
        {5, 2, 90, 3, 200, 299, 20}, // 90:3 goes on at the top of half 2
    };
    stroke(c.image, 20, 300, 8, 12, ink);    // the title's ink
    stroke(c.image, 215, 290, 28, 36, ink);  // 90:1
    stroke(c.image, 212, 213, 28, 36, edge); //   a soft edge
    mark(c.image, 202, 24, 38);              //   its mark
    stroke(c.image, 112, 190, 28, 36, ink);  // 90:2, first line
    stroke(c.image, 264, 290, 48, 56, ink);  // 90:2, its last line
    mark(c.image, 252, 44, 58);              //   its mark
    stroke(c.image, 130, 240, 48, 56, ink);  // 90:3
    stroke(c.image, 102, 109, 48, 56, ink);  //   the word at its left end
    stroke(c.image, 5, 8, 30, 50, ink);      // ink outside every box
    stroke(c.image, 310, 315, 30, 70, ink);
    stroke(c.image, 120, 200, 65, 75, ink); // below the last line
    return c;
}

// The mark columns of the crafted page.
bool inCraftedMark(int aya, int bottom, int x)
{
    return (aya == 1 && x >= 202 && x <= 209) || (aya == 2 && bottom == 60 && x >= 252 && x <= 259);
}

bool sameOutside(const QImage &a, const QImage &b, const std::vector<SegmentBox> &boxes)
{
    QImage inside(a.size(), QImage::Format_Grayscale8);
    inside.fill(0);
    for (const SegmentBox &box : boxes)
        for (int y = std::max(box.top, 0); y <= std::min(box.bottom, a.height() - 1); ++y)
            for (int x = std::max(box.left, 0); x <= std::min(box.right, a.width() - 1); ++x)
                inside.scanLine(y)[x] = 1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!inside.constScanLine(y)[x] && a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

} // namespace

class HidingRuleTest : public QObject
{
    Q_OBJECT

private slots:
    // Which ayat fade for each "shown up to": their ink takes the paper's colour, their soft
    // edges and the paper stay, the title line and the pixels outside the boxes never change.
    void laterAyatFade_data()
    {
        QTest::addColumn<int>("shownUpTo");
        QTest::addColumn<QList<int>>("faded");
        QTest::newRow("before the surah") << -2 << QList<int>{1, 2, 3};
        QTest::newRow("opening formula") << 0 << QList<int>{1, 2, 3};
        QTest::newRow("first ayah") << 1 << QList<int>{2, 3};
        QTest::newRow("second ayah") << 2 << QList<int>{3};
        QTest::newRow("last on the half") << 3 << QList<int>{};
        QTest::newRow("past the half") << 9 << QList<int>{};
    }
    void laterAyatFade()
    {
        QFETCH(int, shownUpTo);
        QFETCH(QList<int>, faded);
        const Crafted c = crafted();
        QImage image = c.image;
        hideFollowingInk(image, c.rows, 5, 1, {90, shownUpTo}, 60, paper);

        std::vector<SegmentBox> fadedBoxes;
        for (const LineRow &row : c.rows) {
            if (row.pagenum != 5 || row.halfnum != 1)
                continue;
            const SegmentBox box = ayaSegmentRect(c.rows, row);
            const bool fades = faded.contains(row.ayanum);
            if (fades)
                fadedBoxes.push_back(box);
            for (int y = box.top; y <= box.bottom; ++y)
                for (int x = box.left; x <= box.right; ++x) {
                    const QColor before = c.image.pixelColor(x, y);
                    const QColor after = image.pixelColor(x, y);
                    const bool isInk = before == ink;
                    const bool keptMark = inCraftedMark(row.ayanum, row.ylinefromtop, x);
                    const QColor expected = fades && isInk && !keptMark ? paper : before;
                    QVERIFY2(after == expected, qPrintable(QStringLiteral("%1:%2 at %3,%4")
                                                               .arg(row.soranum)
                                                               .arg(row.ayanum)
                                                               .arg(x)
                                                               .arg(y)));
                }
        }
        QVERIFY(sameOutside(c.image, image, fadedBoxes));
    }

    // An end mark is the first run of inked columns from the left of the ayah's last segment.
    // The ayah that runs over onto the next half has none here: the word at its left end fades
    // like the rest. An opening formula never has one.
    void marksStay()
    {
        const Crafted c = crafted();
        const auto segments = followingSegments(c.image, c.rows, 5, 1, {90, 0});
        QCOMPARE(segments.size(), std::size_t(4));
        std::map<std::pair<int, int>, std::optional<ColumnSpan>> keeps;
        for (const HiddenSegment &s : segments)
            keeps[{s.ayah.aya, s.box.bottom}] = s.keep;
        QCOMPARE(keeps[std::make_pair(1, 40)], std::optional<ColumnSpan>(ColumnSpan{202, 209}));
        QCOMPARE(keeps[std::make_pair(2, 40)], std::nullopt); // not its last line
        QCOMPARE(keeps[std::make_pair(2, 60)], std::optional<ColumnSpan>(ColumnSpan{252, 259}));
        QCOMPARE(keeps[std::make_pair(3, 60)], std::nullopt); // runs over onto half 2

        QImage image = c.image;
        hideFollowingInk(image, c.rows, 5, 1, {90, 0}, 60, paper);
        for (int x = 252; x <= 259; ++x)
            for (int y = 41; y <= 60; ++y)
                QCOMPARE(image.pixel(x, y), c.image.pixel(x, y));
        QCOMPARE(image.pixelColor(270, 50), paper); // 90:2's words
        QCOMPARE(image.pixelColor(212, 30), edge);  // a soft edge is not ink
        QCOMPARE(image.pixelColor(105, 50), paper); // 90:3's last word
        QCOMPARE(image.pixelColor(50, 10), ink);    // the title line

        // Without the next half's rows, 90:3 ends here and keeps its left end.
        std::vector<LineRow> halfOnly(c.rows.begin(), c.rows.end() - 1);
        QImage alone = c.image;
        hideFollowingInk(alone, halfOnly, 5, 1, {90, 0}, 60, paper);
        QCOMPARE(alone.pixelColor(105, 50), ink);

        // An opening formula keeps nothing.
        std::vector<LineRow> formula = {{5, 1, 91, 0, 200, 299, 40}};
        QImage basmala = c.image;
        hideFollowingInk(basmala, formula, 5, 1, {90, 9}, 60, paper);
        QCOMPARE(basmala.pixelColor(202, 30), paper);
    }

    // A line with no line of its surah above reaches one pitch up, not to the picture's top:
    // the frame drawn above the first line of a half stays.
    void firstLineOfAHalf()
    {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(paper);
        stroke(image, 0, 99, 3, 4, ink);    // the frame's rule
        stroke(image, 20, 80, 40, 55, ink); // the first line's words
        stroke(image, 20, 80, 70, 85, ink); // the second line's
        const std::vector<LineRow> rows = {{7, 2, 95, 5, 10, 90, 60}, {7, 2, 95, 6, 10, 90, 90}};
        const auto segments = followingSegments(image, rows, 7, 2, {95, 4});
        QCOMPARE(segments.size(), std::size_t(2));
        QCOMPARE(segments[0].box, (SegmentBox{10, 30, 90, 60}));
        QCOMPARE(segments[1].box, (SegmentBox{10, 60, 90, 90}));
        hideFollowingInk(image, rows, 7, 2, {95, 4}, hidingRatio, paper);
        QCOMPARE(image.pixelColor(50, 3), ink);
        QCOMPARE(image.pixelColor(50, 45), paper);
        QCOMPARE(image.pixelColor(50, 75), paper);

        // A half of one line has no pitch: its box keeps the highlight's.
        const std::vector<LineRow> alone = {{7, 2, 95, 5, 10, 90, 60}};
        QCOMPARE(followingSegments(image, alone, 7, 2, {95, 4}).front().box,
                 (SegmentBox{10, 0, 90, 60}));
    }

    void markColumns_data()
    {
        QTest::addColumn<QList<int>>("inkedColumns"); // columns of a 10 x 12 box holding ink
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last"); // -1: no mark
        QTest::newRow("no ink") << QList<int>{} << 0 << -1;
        QTest::newRow("a run") << QList<int>{2, 3, 4, 5, 8, 9} << 2 << 5;
        QTest::newRow("one-column gap bridged") << QList<int>{1, 2, 4, 5, 8} << 1 << 5;
        QTest::newRow("two-column gap ends it") << QList<int>{1, 2, 5, 6} << 1 << 2;
        QTest::newRow("run to the edge") << QList<int>{6, 7, 8, 9} << 6 << 9;
        QTest::newRow("wider than high") << QList<int>{} << 0 << -2;
    }
    void markColumns()
    {
        QFETCH(QList<int>, inkedColumns);
        QFETCH(int, first);
        QFETCH(int, last);
        QImage image(last == -2 ? 40 : 10, 12, QImage::Format_RGB32);
        image.fill(paper);
        if (last == -2)
            stroke(image, 0, 39, 6, 6, ink);
        for (int x : inkedColumns)
            image.setPixelColor(x, 5, ink);
        // Ink in the top row belongs to the line above and starts no mark.
        image.setPixelColor(0, 0, ink);
        const auto span = endMarkColumns(image, {0, 0, image.width() - 1, 11});
        if (last < 0)
            QCOMPARE(span, std::nullopt);
        else
            QCOMPARE(span, std::optional<ColumnSpan>(ColumnSpan{first, last}));
    }

    // A faint arc (not ink at the highlight's 60, ink at 100) holds the mark's columns together.
    void faintArcHoldsTheMark()
    {
        QImage image(20, 12, QImage::Format_RGB32);
        image.fill(paper);
        stroke(image, 2, 2, 2, 10, ink);
        stroke(image, 3, 6, 2, 2, QColor(180, 180, 180));
        stroke(image, 7, 7, 2, 10, ink);
        stroke(image, 12, 15, 4, 8, ink);
        QCOMPARE(endMarkColumns(image, {0, 0, 19, 11}),
                 std::optional<ColumnSpan>(ColumnSpan{2, 7}));
    }

    // The paper is what most non-ink pixels of the boxes are; ink and rare colours do not sway it.
    void paperIsTheCommonestColour()
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(QColor(240, 238, 225));
        stroke(image, 0, 39, 0, 9, ink);
        stroke(image, 0, 5, 10, 19, QColor(230, 200, 150));
        const SegmentBox box{0, 0, 39, 19};
        QCOMPARE(paperColour(image, {&box, 1}, 100), QColor(240, 238, 225));
        QImage allInk(4, 4, QImage::Format_RGB32);
        allInk.fill(ink);
        const SegmentBox small{0, 0, 3, 3};
        QCOMPARE(paperColour(allInk, {&small, 1}, 100), QColor(255, 255, 255));
    }

    // The image-producing form: the later of the current and the revealed ayah counts, the
    // picture handed in is not changed, and the paper comes from the picture.
    void hideFollowingProducesAnImage()
    {
        const Crafted c = crafted();
        const QImage original = c.image;
        const QImage revealed = hideFollowing(c.image, c.rows, 5, 1, {90, 1}, {90, 2});
        QCOMPARE(c.image, original);
        QCOMPARE(revealed.pixelColor(150, 30), ink);   // 90:2 revealed
        QCOMPARE(revealed.pixelColor(150, 50), paper); // 90:3 hidden
        const QImage behind = hideFollowing(c.image, c.rows, 5, 1, {90, 2}, {90, 1});
        QCOMPARE(behind, revealed);
        QCOMPARE(hideFollowing(QImage(), c.rows, 5, 1, {90, 0}, {90, 0}), QImage());
    }

    void readingOrder_data()
    {
        QTest::addColumn<int>("soraA");
        QTest::addColumn<int>("ayaA");
        QTest::addColumn<int>("soraB");
        QTest::addColumn<int>("ayaB");
        QTest::addColumn<bool>("before");
        QTest::newRow("surah 1 before 78") << 1 << 7 << 78 << 0 << true;
        QTest::newRow("title before formula") << 90 << -1 << 90 << 0 << true;
        QTest::newRow("same place") << 90 << 3 << 90 << 3 << false;
        QTest::newRow("later surah") << 91 << 0 << 90 << 20 << false;
    }
    void readingOrder()
    {
        QFETCH(int, soraA);
        QFETCH(int, ayaA);
        QFETCH(int, soraB);
        QFETCH(int, ayaB);
        QFETCH(bool, before);
        QCOMPARE(readsBefore({soraA, ayaA}, {soraB, ayaB}), before);
    }
};

class HideFollowingStateTest : public QObject
{
    Q_OBJECT

private slots:
    // Off by default; the current ayah moving hides again what was revealed; a reveal never
    // goes back; changes are announced only while on (and for switching on or off).
    void followsAndReveals()
    {
        HideFollowingState hide;
        QSignalSpy changed(&hide, &HideFollowingState::changed);
        QVERIFY(!hide.isOn());
        hide.follow({98, 2});
        QCOMPARE(changed.count(), 0);
        QCOMPARE(hide.shownUpTo(), (SoraAya{98, 2}));

        hide.toggle();
        QVERIFY(hide.isOn());
        QCOMPARE(changed.count(), 1);
        hide.revealUpTo({98, 4});
        QCOMPARE(hide.shownUpTo(), (SoraAya{98, 4}));
        QCOMPARE(changed.count(), 2);
        hide.revealUpTo({98, 3}); // behind what is shown: nothing
        QCOMPARE(hide.shownUpTo(), (SoraAya{98, 4}));
        QCOMPARE(changed.count(), 2);

        hide.follow({98, 3}); // the recitation reaches 98:3: 98:4 hides again
        QCOMPARE(hide.shownUpTo(), (SoraAya{98, 3}));
        QCOMPARE(changed.count(), 3);
        hide.follow({98, 1}); // a repeat starts over
        QCOMPARE(hide.shownUpTo(), (SoraAya{98, 1}));
        hide.follow({98, 1});
        QCOMPARE(changed.count(), 4);

        hide.revealUpTo({99, 0});
        hide.setOn(false);
        QCOMPARE(changed.count(), 6);
        hide.setOn(true); // switching on again starts from the current ayah
        QCOMPARE(hide.shownUpTo(), (SoraAya{98, 1}));
    }

    void hides_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("off") << false << 98 << 5 << false;
        QTest::newRow("before") << true << 98 << 1 << false;
        QTest::newRow("current") << true << 98 << 2 << false;
        QTest::newRow("revealed") << true << 98 << 3 << false;
        QTest::newRow("after") << true << 98 << 4 << true;
        QTest::newRow("next surah's formula") << true << 99 << 0 << true;
        QTest::newRow("next surah's title") << true << 99 << -1 << false;
    }
    // With 98:2 current and 98:3 revealed.
    void hides()
    {
        QFETCH(bool, on);
        QFETCH(int, sora);
        QFETCH(int, aya);
        QFETCH(bool, hidden);
        HideFollowingState hide;
        hide.setOn(on);
        hide.follow({98, 2});
        hide.revealUpTo({98, 3});
        QCOMPARE(hide.hides({sora, aya}), hidden);
    }
};

class HidingRealPagesTest : public QObject
{
    Q_OBJECT

private slots:
    // Every half page the builder draws, hidden from its first ayah on (and from an ayah in its
    // middle): the words of later ayat lose all their ink, the marks of the ayat that end on the
    // half stay whole, the title bands and everything outside the hidden boxes stay as drawn.
    // The pictures go through the JPEG coding the installation stores them in.
    void everyHalfPage()
    {
        const MushafLayout &layout = fixture::sharedContext().layout();
        std::vector<LineRow> rows;
        for (const SegmentRow &s : layout.segments())
            rows.push_back(s.geometry);
        int marksChecked = 0;
        int wordsChecked = 0;
        for (const auto &[page, half] : layout.halves()) {
            const QImage drawn = decodeJpeg(encodeJpeg(layout.renderHalf(page, half), 88))
                                     .convertToFormat(QImage::Format_RGB32);
            std::vector<SoraAya> onHalf;
            for (const LineRow &r : rows)
                if (r.pagenum == page && r.halfnum == half && r.ayanum >= 0)
                    onHalf.push_back({r.soranum, r.ayanum});
            std::sort(onHalf.begin(), onHalf.end(), readsBefore);
            QVERIFY(!onHalf.empty());
            for (const SoraAya shown : {SoraAya{onHalf.front().sora, onHalf.front().aya - 1},
                                        onHalf[onHalf.size() / 2]}) {
                const QString where = QStringLiteral("page %1 half %2 after %3:%4")
                                          .arg(page)
                                          .arg(half)
                                          .arg(shown.sora)
                                          .arg(shown.aya);
                const QImage hidden = hideFollowing(drawn, rows, page, half, shown, shown);
                const std::vector<HiddenSegment> segments =
                    followingSegments(drawn, rows, page, half, shown);
                std::vector<SegmentBox> hiddenBoxes;
                for (const HiddenSegment &s : segments)
                    hiddenBoxes.push_back(s.box);
                QVERIFY2(sameOutside(drawn, hidden, hiddenBoxes), qPrintable(where));
                checkTokens(layout, rows, segments, drawn, hidden, page, half, shown, where,
                            &marksChecked, &wordsChecked);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QVERIFY(marksChecked > 300);
        QVERIFY(wordsChecked > 1000);
    }

private:
    void checkTokens(const MushafLayout &layout, const std::vector<LineRow> &rows,
                     const std::vector<HiddenSegment> &segments, const QImage &drawn,
                     const QImage &hidden, int page, int half, SoraAya shown, const QString &where,
                     int *marks, int *words)
    {
        std::vector<LineRow> halfRows;
        for (const LineRow &r : rows)
            if (r.pagenum == page && r.halfnum == half)
                halfRows.push_back(r);
        auto runsOver = [&](int sora, int aya) {
            return std::any_of(rows.begin(), rows.end(), [&](const LineRow &r) {
                return r.soranum == sora && r.ayanum == aya &&
                       (r.pagenum > page || (r.pagenum == page && r.halfnum > half));
            });
        };
        for (const LayoutLine &line : layout.lines()) {
            if (line.page != page || line.half != half)
                continue;
            if (line.kind == LineKind::Title) {
                for (int y = line.top; y <= line.bottom; ++y)
                    for (int x = textLeft; x <= textRight; ++x)
                        if (drawn.pixel(x, y) != hidden.pixel(x, y))
                            QFAIL(qPrintable(where + QStringLiteral(": title band")));
                continue;
            }
            for (const PlacedToken &placed : line.tokens) {
                const Token &token = layout.tokens()[std::size_t(placed.token)];
                const SoraAya ayah{token.sora, token.aya};
                const auto segment =
                    std::find_if(halfRows.begin(), halfRows.end(), [&](const LineRow &r) {
                        const double middle = placed.x + token.width / 2;
                        return r.soranum == token.sora && r.ayanum == token.aya &&
                               r.ylinefromtop == line.bottom && r.x1aya <= middle &&
                               r.x2aya >= middle;
                    });
                QVERIFY2(segment != halfRows.end(), qPrintable(where));
                SegmentBox box = ayaSegmentRect(halfRows, *segment);
                const bool later = readsBefore(shown, ayah);
                if (later) {
                    // The hidden box: its rows may leave out the frame above or below the line.
                    const auto hiddenSegment =
                        std::find_if(segments.begin(), segments.end(), [&](const HiddenSegment &h) {
                            return h.ayah == ayah && h.box.left == segment->x1aya &&
                                   h.box.bottom <= segment->ylinefromtop &&
                                   h.box.bottom >= line.top;
                        });
                    QVERIFY2(hiddenSegment != segments.end(), qPrintable(where));
                    box = hiddenSegment->box;
                }
                const int x0 = std::max(box.left, int(std::ceil(placed.x)) + 1);
                const int x1 = std::min(box.right, int(std::floor(placed.x + token.width)) - 1);
                const bool keptMark = token.endMark && !runsOver(token.sora, token.aya);
                // The token's rows: from its line's ink down to the line's bottom.
                for (int y = std::max(box.top + 1, line.top); y <= box.bottom; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        const QRgb before = drawn.pixel(x, y);
                        const QRgb after = hidden.pixel(x, y);
                        const bool kept = !later || keptMark;
                        if (kept ? after != before
                                 : isInkPixel(qRed(after), qGreen(after), hidingRatio))
                            QFAIL(qPrintable(where + QStringLiteral(": %1:%2 %3 %4 at %5,%6")
                                                         .arg(token.sora)
                                                         .arg(token.aya)
                                                         .arg(token.endMark ? "mark" : "word")
                                                         .arg(kept ? "changed" : "still inked")
                                                         .arg(x)
                                                         .arg(y)));
                    }
                if (later)
                    ++(keptMark ? *marks : *words);
            }
        }
    }
};

class HidingRowsTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows of the page on view and of the next page's first half, in any case of the
    // columns; read again only for another half.
    void rowsOfTheHalfAndTheNext()
    {
        QTemporaryDir dir;
        fixtures::writeTable(dir.path(), QStringLiteral("LINES_ama.DB"),
                             fixtures::linesTable({{4, 1, 84, 1, 10, 300, 40},
                                                   {4, 2, 84, 9, 10, 300, 40},
                                                   {5, 1, 84, 10, 10, 300, 40},
                                                   {5, 2, 84, 12, 10, 300, 40},
                                                   {6, 1, 84, 14, 10, 300, 40}}));
        ContentDatabase db(TableFolder{dir.path()});
        HidingRows hidingRows(db);
        auto ayat = [](const std::vector<LineRow> &rows) {
            QList<int> list;
            for (const LineRow &r : rows)
                list.append(r.ayanum);
            std::sort(list.begin(), list.end());
            return list;
        };
        QCOMPARE(ayat(hidingRows.rows(4, 2)), (QList<int>{1, 9, 10}));
        const std::vector<LineRow> &rows = hidingRows.rows(5, 1);
        QCOMPARE(ayat(rows), (QList<int>{10, 12, 14}));
        QCOMPARE(&hidingRows.rows(5, 1), &rows);
        const LineRow first = *std::find_if(rows.begin(), rows.end(),
                                            [](const LineRow &r) { return r.ayanum == 10; });
        QCOMPARE(first.pagenum, 5);
        QCOMPARE(first.halfnum, 1);
        QCOMPARE(first.soranum, 84);
        QCOMPARE(first.x1aya, 10);
        QCOMPARE(first.x2aya, 300);
        QCOMPARE(first.ylinefromtop, 40);
        QCOMPARE(ayat(hidingRows.rows(24, 1)), QList<int>{});
    }
};

QURAN_TEST(HidingRuleTest)
QURAN_TEST(HideFollowingStateTest)
QURAN_TEST(HidingRealPagesTest)
QURAN_TEST(HidingRowsTest)
#include "tst_hiding.moc"
