// The rules the checker shares with the reading window (segment box, click scan, ink test)
// and its MPEG audio frame scanner.
#include "content/linegeometry.h"
#include "tests/common/testregistry.h"
#include "tests/tools/tst_builder_fixture.h"
#include "tools/quran-data/mp3frames.h"
#include "tools/quran-data/sounds.h"

#include <QFile>
#include <QTest>
#include <algorithm>

using Bytes = std::vector<std::uint8_t>;
// QTest stores column values as QVariant, so a vector of bytes must be declared as a metatype
// before addColumn and QFETCH can carry it. The macro specialises a Qt template and has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Bytes)

namespace {

// Page 5 half 1: surah 80 runs on from the previous half over two lines, then surah 81
// opens with its title band, basmala and a line of two ayat. One row of half 2 must not count.
const std::vector<LineRow> halfRows = {
    {5, 1, 80, 10, 200, 390, 53}, {5, 1, 80, 11, 30, 190, 53},  {5, 1, 80, 11, 100, 390, 94},
    {5, 1, 81, -1, 22, 390, 135}, {5, 1, 81, 0, 120, 300, 176}, {5, 1, 81, 1, 250, 390, 217},
    {5, 1, 81, 2, 20, 240, 217},  {5, 2, 80, 12, 0, 400, 20},
};

// MPEG-1 layer III frames, 128 kbit/s, 44.1 kHz, stereo: 417 bytes each.
Bytes mpegFrames(int count, bool infoFrameFirst = false)
{
    Bytes out;
    for (int i = 0; i < count; ++i) {
        Bytes frame(417, 0);
        // The four header bytes are the same for each frame. With no padding the length is 144 *
        // 128000 / 44100 = 417.96, cut to 417, which is why the frame is that long and the next
        // header follows it directly.
        frame[0] = 0xFF, frame[1] = 0xFB, frame[2] = 0x90, frame[3] = 0x00;
        // The mark stands after the 4 header bytes and the 32 bytes of side information of an
        // MPEG-1 stereo frame, so at 36. The frame keeps its full length and a valid header.
        if (i == 0 && infoFrameFirst)
            std::copy_n("Info", 4, frame.begin() + 36);
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

mp3::Summary scan(const Bytes &bytes)
{
    return mp3::scanFrames(bytes);
}

} // namespace

// Most tests here are pairs: a _data() slot fills a table and QTest runs the slot of the same name
// once for each row. The geometry rows all refer to halfRows, so moving a number there changes the
// expected values in both tables.
class CheckerRulesTest : public QObject
{
    Q_OBJECT
private slots:
    // The row column is an index into halfRows, and top is the bottom of the nearest line above
    // that belongs to the same surah and half, or 0 if there is none.
    void segmentBox_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("top");
        QTest::newRow("first line of a surah that runs on") << 0 << 0;
        // Rows 0 and 1 both end at 53. A segment with the same bottom is on the same line, not
        // above it, so the top stays 0.
        QTest::newRow("second segment on that line") << 1 << 0;
        QTest::newRow("next line of the same surah") << 2 << 53;
        // Surah 80 has a line ending at 94 just above, yet the title band gets 0, because lines of
        // another surah are not counted.
        QTest::newRow("title band: no line of its surah above") << 3 << 0;
        QTest::newRow("basmala under the title") << 4 << 135;
        // Row 6 shares its bottom 217 with row 5, so the top comes from the basmala's line at 176.
        QTest::newRow("first ayah line") << 6 << 176;
        QTest::newRow("other half") << 7 << 0;
    }
    void segmentBox()
    {
        QFETCH(int, row);
        QFETCH(int, top);
        const LineRow &r = halfRows[std::size_t(row)];
        QCOMPARE(ayaSegmentRect(halfRows, r), (SegmentBox{r.x1aya, top, r.x2aya, r.ylinefromtop}));
    }

    // A hit on nothing is reported as surah -1 and ayah -100. The ayah value differs from the -1
    // of a title line, so the two results can't be confused.
    void clickScan_data()
    {
        QTest::addColumn<int>("half");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::newRow("first ayah of the top line")
            << 1 << 300 << 40 << int(ClickHit::Aya) << 80 << 10;
        QTest::newRow("second ayah of the top line")
            << 1 << 100 << 40 << int(ClickHit::Aya) << 80 << 11;
        // The two spans of the top line are 30 to 190 and 200 to 390, so 195 falls in the gap. The
        // next two rows show that the end points themselves belong to neither span.
        QTest::newRow("between two spans")
            << 1 << 195 << 40 << int(ClickHit::Nothing) << -1 << -100;
        QTest::newRow("exactly on x1aya") << 1 << 200 << 40 << int(ClickHit::Nothing) << -1 << -100;
        QTest::newRow("exactly on x2aya") << 1 << 190 << 40 << int(ClickHit::Nothing) << -1 << -100;
        QTest::newRow("on the line's bottom row")
            << 1 << 300 << 53 << int(ClickHit::Aya) << 80 << 10;
        // A line reaches down to its ylinefromtop inclusive: y 53 is still the first line, and y
        // 54 belongs to the line that ends at 94.
        QTest::newRow("just below it: the next line")
            << 1 << 300 << 54 << int(ClickHit::Aya) << 80 << 11;
        // At y 80 the line is the one ending at 94, whose span starts at 100. A click at 50 must
        // not fall through to another line.
        QTest::newRow("beside the only span of a line")
            << 1 << 50 << 80 << int(ClickHit::Nothing) << -1 << -100;
        // The band's own span is 22 to 390, but x 5 hits as well: for a title only the height is
        // compared.
        QTest::newRow("title band, anywhere across")
            << 1 << 5 << 120 << int(ClickHit::TitleLine) << 81 << -1;
        QTest::newRow("basmala") << 1 << 200 << 160 << int(ClickHit::Aya) << 81 << 0;
        QTest::newRow("right ayah of the last line")
            << 1 << 300 << 200 << int(ClickHit::Aya) << 81 << 1;
        QTest::newRow("left ayah of the last line")
            << 1 << 100 << 217 << int(ClickHit::Aya) << 81 << 2;
        QTest::newRow("below the last line")
            << 1 << 100 << 218 << int(ClickHit::Nothing) << -1 << -100;
        // The same point hits ayah 10 in half 1. The single row of half 2 ends at 20, so y 40 lies
        // below it.
        QTest::newRow("only the rows of the half on view count")
            << 2 << 300 << 40 << int(ClickHit::Nothing) << -1 << -100;
    }
    void clickScan()
    {
        QFETCH(int, half);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, kind);
        QFETCH(int, sora);
        QFETCH(int, aya);
        // The database returns rows in no set order: the result must not depend on it.
        std::vector<LineRow> reversed(halfRows.rbegin(), halfRows.rend());
        // as_const gives both pointers the same const type; without it the braced list has two
        // element types and the loop does not compile.
        for (const std::vector<LineRow> *rows : {&halfRows, &std::as_const(reversed)}) {
            const ClickHit hit = scanClick(*rows, 5, half, x, y);
            QCOMPARE(int(hit.kind), kind);
            QCOMPARE(hit.soranum, sora);
            QCOMPARE(hit.ayanum, aya);
        }
    }

    // Red may reach 2 x ratio inclusive, and green must stay under 2.55 x ratio. At ratio 60 that
    // makes red 120 the last ink value and green 153 the first that is not.
    void inkTest_data()
    {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<bool>("ink");
        QTest::newRow("white never") << 255 << 255 << 100 << false;
        QTest::newRow("black at 60") << 0 << 0 << 60 << true;
        QTest::newRow("red limit at 60") << 120 << 152 << 60 << true;
        QTest::newRow("red above limit at 60") << 121 << 0 << 60 << false;
        QTest::newRow("green limit is strict at 60") << 0 << 153 << 60 << false;
        QTest::newRow("red limit at 100") << 200 << 254 << 100 << true;
        QTest::newRow("red above limit at 100") << 201 << 0 << 100 << false;
        QTest::newRow("green 255 never") << 0 << 255 << 100 << false;
        // Cutting the limit to the whole number 155 would turn this row false, as the comparison
        // is strict; the fraction has to be kept.
        QTest::newRow("green 2.55 x 61 = 155.55") << 0 << 155 << 61 << true;
    }
    void inkTest()
    {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, ratio);
        QFETCH(bool, ink);
        QCOMPARE(isInkPixel(red, green, ratio), ink);
        // The packed colour has red in the lowest byte and green in the next. The 0xAB in the blue
        // byte is there to show that blue does not change the verdict.
        QCOMPARE(isInkColor(std::uint32_t(red) | std::uint32_t(green) << 8 | 0xAB0000u, ratio),
                 ink);
    }
    void inkTestOnColourValues()
    {
        QVERIFY(isInkColor(0x00FF0000, 60));   // pure blue: blue is not examined
        QVERIFY(!isInkColor(0x000000FF, 100)); // pure red
        QVERIFY(!isInkColor(0xFFFFFFFF, 100)); // the invalid colour read outside the view
    }

    void framesAreCounted()
    {
        const auto s = scan(mpegFrames(10));
        QVERIFY(s.ok);
        QCOMPARE(s.audioFrames, std::size_t(10));
        QCOMPARE(s.sampleRate, 44100);
        QCOMPARE(s.channels, 2);
        // An MPEG-1 layer III frame holds 1152 samples, so ten frames last 11520 / 44100 s, about
        // 261.22 ms. The tolerance covers floating-point rounding only.
        QVERIFY(qAbs(s.durationMs() - 10 * 1152 * 1000.0 / 44100) < 1e-6);

        const auto withInfo = scan(mpegFrames(10, true));
        QVERIFY(withInfo.ok);
        QCOMPARE(withInfo.audioFrames, std::size_t(9)); // the encoder's info frame holds no sound
    }

    void tagsAndDamage_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("trailing");

        const Bytes frames = mpegFrames(6);
        // The size in an ID3v2 header leaves out the header's own 10 bytes. A size of 20 therefore
        // makes a tag of 30 bytes, and the first frame starts at offset 30.
        Bytes id3 = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
        id3.resize(30, 0);
        id3.insert(id3.end(), frames.begin(), frames.end());
        Bytes id3v1 = frames;
        id3v1.insert(id3v1.end(), {'T', 'A', 'G'});
        // An ID3v1 tag is a fixed 128 bytes at the end of the file, opening with TAG. It must be
        // recognised as a tag and not counted as trailing bytes.
        id3v1.resize(frames.size() + 128, ' ');
        Bytes cut = frames;
        // Six frames are 2502 bytes, and 2402 remain after the cut. Five whole frames use 2085,
        // which leaves the 317 trailing bytes expected below.
        cut.resize(frames.size() - 100);
        Bytes garbageAfter = frames;
        garbageAfter.insert(garbageAfter.end(), 50, 0x11);
        Bytes junkBefore(333, 0x42);
        junkBefore.insert(junkBefore.end(), frames.begin(), frames.end());
        // Tag sizes carry 7 bits in each byte, so four times 0x7F announces 268435455 bytes in a
        // file of ten. The scanner must not step past the end.
        Bytes badTagSize = {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};

        QTest::newRow("ID3v2 tag first") << id3 << true << 6 << 0;
        QTest::newRow("ID3v1 tag last") << id3v1 << true << 6 << 0;
        QTest::newRow("last frame cut short") << cut << true << 5 << 317;
        QTest::newRow("garbage after the frames") << garbageAfter << true << 6 << 50;
        QTest::newRow("junk before the first frame") << junkBefore << true << 6 << 0;
        QTest::newRow("empty") << Bytes{} << false << 0 << 0;
        QTest::newRow("text") << Bytes(2000, 'x') << false << 0 << 0;
        // The header itself is valid but announces 417 bytes where only four exist, so no frame is
        // counted.
        QTest::newRow("a lone header") << Bytes{0xFF, 0xFB, 0x90, 0x00} << false << 0 << 0;
        QTest::newRow("tag larger than the file") << badTagSize << false << 0 << 0;
        // In 0x9C the two sample rate bits are both set, a value the MPEG standard reserves, so no
        // frame length can be worked out from it.
        QTest::newRow("reserved sample rate")
            << Bytes{0xFF, 0xFB, 0x9C, 0x00, 0, 0, 0, 0} << false << 0 << 0;
    }
    void tagsAndDamage()
    {
        QFETCH(Bytes, bytes);
        QFETCH(bool, ok);
        QFETCH(int, frames);
        QFETCH(int, trailing);
        const auto s = scan(bytes);
        QCOMPARE(s.ok, ok);
        // The frames and trailing columns are compared only for input that parses; for the rest
        // the scanner has to give a reason in error.
        if (ok) {
            QCOMPARE(int(s.audioFrames), frames);
            QCOMPARE(int(s.trailingBytes), trailing);
        } else {
            QVERIFY(!s.error.empty());
        }
    }

    // The encoder's real files: mono 16 kHz MPEG-2 frames, and a length close to the
    // synthesiser's output (checked against the spoken letters' rough pace).
    void encodedSoundsParse()
    {
        const QString folder = fixture::builtFolder();
        QVERIFY(!folder.isEmpty());
        QFile file(folder + QLatin1Char('/') + recitationPath(103, 1, defaultReciter));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const auto s = mp3::scanFrames(
            {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())});
        QVERIFY2(s.ok, s.error.c_str());
        QCOMPARE(s.sampleRate, 16000);
        QCOMPARE(s.channels, 1);
        QCOMPARE(s.trailingBytes, std::size_t(0));
        // The bounds are wide on purpose: they catch a wrong frame length or sample rate, not
        // small changes in the voice.
        QVERIFY(s.durationMs() > 300 && s.durationMs() < 5000);
    }
};

QURAN_TEST(CheckerRulesTest)
#include "tst_checker_rules.moc"
