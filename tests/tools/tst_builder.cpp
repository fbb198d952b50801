// The installation builder: the layout rules of the half pages, the geometry against the
// drawn ink, the timing against the sound files, determinism and incremental builds.
#include "content/linegeometry.h"
#include "content/surahfacts.h"
#include "tests/common/testregistry.h"
#include "tests/tools/tst_builder_fixture.h"
#include "tools/quran-data/mp3frames.h"
#include "tools/quran-data/mushaflayout.h"
#include "tools/quran-data/mushafpages.h"
#include "tools/quran-data/sounds.h"
#include "tools/quran-data/tables.h"
#include "tools/quran-data/translationpicture.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <map>

namespace {

// Copies the geometry out of the layout's segments and keeps their order. The tests below rely on
// that order: neighbouring rows are neighbouring segments, so a change of page or half between
// rows i and i + 1 marks the end of a half.
std::vector<LineRow> rowsOf(const MushafLayout &layout)
{
    std::vector<LineRow> rows;
    for (const SegmentRow &s : layout.segments())
        rows.push_back(s.geometry);
    return rows;
}

// Gives the halves one running number. Page 1 is 0 whichever half is passed; page 2 gives 1 and 2,
// page 3 gives 3 and 4, and page 24 ends at 2 * 24 - 4 + 2 = 46. From page 2 on, an odd number is
// therefore a first half and an even one a second half.
int halfOrder(int page, int half)
{
    return page == 1 ? 0 : 2 * page - 4 + half;
}

// A file that cannot be opened reads as empty, so callers cannot tell a missing file from an empty
// one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Measures a sound from its own MPEG frames, in milliseconds, independently of the lengths the
// builder worked out. A failed scan gives -1, which fails both the check for a positive length and
// the comparison between voices.
double mp3Length(const QString &path)
{
    const QByteArray bytes = readAll(path);
    const auto s = mp3::scanFrames(
        {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())});
    return s.ok ? s.durationMs() : -1;
}

// Keys the bytes by path relative to the folder, so two builds in different places compare equal
// when their files do. Hidden files are included, which lets a comparison catch stray ones too; a
// folder without files leaves no trace in the map.
std::map<QString, QByteArray> folderContents(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = readAll(path);
    }
    return files;
}

} // namespace

// Qt Test runs each private slot as a test of its own. The slots share the built folder and the
// layout through the fixture, which creates both on first use, so a slot can also be run alone. A
// test that needs changed inputs works on a copy or in a temporary folder.
class BuilderTest : public QObject
{
    Q_OBJECT
private slots:
    void halfPagesFollowTheMushafRules()
    {
        const MushafLayout &layout = fixture::sharedContext().layout();
        const auto rows = rowsOf(layout);

        std::set<int> usedHalves;
        std::map<std::pair<int, int>, std::set<int>> halvesOfAya;
        for (const LineRow &r : rows) {
            QVERIFY(r.x1aya < r.x2aya);
            QVERIFY(r.x1aya >= 0 && r.x2aya < halfPageWidth && r.ylinefromtop < halfPageHeight);
            usedHalves.insert(halfOrder(r.pagenum, r.halfnum));
            // Rows with a negative ayah number belong to no ayah and stay out of the map. Number 0
            // is let in: the checks below expect it for surah 78 but not for surah 1.
            if (r.ayanum >= 0)
                halvesOfAya[{r.soranum, r.ayanum}].insert(halfOrder(r.pagenum, r.halfnum));
            if (r.pagenum == 1)
                QCOMPARE(r.soranum, 1);
            else
                QVERIFY(r.soranum >= 78);
        }
        // The set holds order numbers, so the total is 1 + 2 * 23 = 47, with page 1 counted once.
        QCOMPARE(int(usedHalves.size()), 47); // page 1 half 1 and all 46 halves of pages 2..24
        QVERIFY(!halvesOfAya.count({1, 0}));
        QVERIFY(halvesOfAya.count({1, 1}) && halvesOfAya.count({78, 0}));

        // Ayat split between two halves stay on one page: the printed pages end with an ayah.
        int withinPage = 0, ontoNextPage = 0;
        for (const auto &[aya, halves] : halvesOfAya) {
            QVERIFY2(halves.size() <= 2,
                     qPrintable(QStringLiteral("%1:%2").arg(aya.first).arg(aya.second)));
            if (halves.size() == 2) {
                // Two halves must follow each other directly. An ayah on halves 3 and 4 starts on
                // an odd number and stays within page 3; one on halves 4 and 5 would start on an
                // even number and run from page 3 to page 4, which the check after the loop
                // forbids.
                QCOMPARE(*halves.rbegin() - *halves.begin(), 1);
                (*halves.begin() % 2 == 1 ? withinPage : ontoNextPage)++;
            }
        }
        QCOMPARE(ontoNextPage, 0);
        // Halves that end exactly with an ayah (the next line starts a new ayah or surah).
        int endsExactly = 0;
        // Looks at the last row before each change of half. If its ayah occurs on one half in
        // total, the half ended together with the ayah; if it occurs on two, the ayah runs on.
        // Writing the limit as i + 1 < size keeps the unsigned index from wrapping when there are
        // no rows. The last half has no following row and is not counted.
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            if (rows[i].pagenum != rows[i + 1].pagenum || rows[i].halfnum != rows[i + 1].halfnum)
                endsExactly += halvesOfAya[{rows[i].soranum, rows[i].ayanum}].size() == 1 ? 1 : 0;
        }
        qInfo("%d halves; ayat running over from half 1 to half 2: %d; halves ending with an "
              "ayah: %d",
              int(usedHalves.size()), withinPage, endsExactly);
        // The lower limits prove that both cases really occur. Without them, a layout that split
        // no ayah at all would also satisfy the rule about page ends.
        QVERIFY2(withinPage >= 3, qPrintable(QString::number(withinPage)));
        QVERIFY2(endsExactly >= 3, qPrintable(QString::number(endsExactly)));
        // Goes by the reader's own list of surahs and ayat, so an ayah that the layout dropped is
        // named here instead of going unnoticed in the loops over existing rows.
        for (int s : readerSoras()) {
            for (int a : readerAyat(s))
                QVERIFY2(halvesOfAya.count({s, a}),
                         qPrintable(QStringLiteral("%1:%2").arg(s).arg(a)));
        }
    }

    // Every ayah of surahs 78..114 on the page of the printed Mushaf, and what the reader relies
    // on around the surah titles.
    void pagesBreakWhereThePrintedPagesBreak()
    {
        BuildContext &context = fixture::sharedContext();
        const MushafLayout &layout = context.layout();
        const MushafPages &print = context.inputs().mushafPages;
        const auto rows = rowsOf(layout);

        std::map<std::pair<int, int>, std::set<int>> pagesOfAya;
        std::map<int, std::vector<LineKind>> kindsOfHalf; // by half order, top to bottom
        std::set<int> halvesWithAyat;
        for (const LineRow &r : rows) {
            if (r.ayanum >= 1)
                pagesOfAya[{r.soranum, r.ayanum}].insert(r.pagenum);
            // Collects the halves that carry a numbered ayah. The count of 46 further down thus
            // means that no half of pages 2 to 24 consists of titles and basmalas alone.
            if (r.ayanum >= 1 && r.pagenum >= 2)
                halvesWithAyat.insert(halfOrder(r.pagenum, r.halfnum));
            // The last surah has to sit entirely on the second half of the last page, its title
            // rows included.
            if (r.soranum == lastSora)
                QVERIFY(r.pagenum == lastPage && r.halfnum == 2);
        }
        int onPage = 0, total = 0;
        QStringList astray;
        for (int s = firstPartSora; s <= lastSora; ++s) {
            for (int a = 1; a <= ayaCount(s); ++a, ++total) {
                // Comparing whole sets covers three faults at once: an ayah on the wrong page, an
                // ayah spread over two pages, and an ayah without rows, for which the map yields
                // an empty set.
                if (pagesOfAya[{s, a}] == std::set<int>{print.readerPage(s, a)})
                    ++onPage;
                else
                    astray << QStringLiteral("%1:%2").arg(s).arg(a);
            }
        }
        qInfo("%d/%d ayat on their Mushaf page", onPage, total);
        QVERIFY2(astray.isEmpty(), qPrintable(astray.join(QLatin1Char(' '))));
        // Guards the loop itself: if the surah range or the ayah counts shrank, fewer ayat would
        // be compared and the list of strays could be empty for the wrong reason.
        QCOMPARE(total, 564);
        QCOMPARE(int(halvesWithAyat.size()), 46);

        // A title band, its basmala and a line of text share a half; a page that starts inside
        // a surah starts with text.
        for (const LayoutLine &line : layout.lines())
            kindsOfHalf[halfOrder(line.page, line.half)].push_back(line.kind);
        for (const auto &[half, kinds] : kindsOfHalf) {
            // The condition half > 0 leaves out page 1, since surah 1 has the basmala as its first
            // ayah and no separate line for it. The size test comes first in the check below, so a
            // title on one of the last two lines of a half fails instead of reading past the end.
            for (std::size_t k = 0; k < kinds.size() && half > 0; ++k) {
                if (kinds[k] == LineKind::Title)
                    QVERIFY2(k + 2 < kinds.size() && kinds[k + 1] == LineKind::Basmala &&
                                 kinds[k + 2] == LineKind::Text,
                             qPrintable(QStringLiteral("half %1 line %2").arg(half).arg(k)));
            }
        }
        std::map<int, std::pair<int, int>> firstAyaOfPage;
        // Surahs and ayat are visited in ascending order and emplace keeps an entry that already
        // exists, so each page retains the first ayah that starts on it.
        for (int s = firstPartSora; s <= lastSora; ++s) {
            for (int a = 1; a <= ayaCount(s); ++a)
                firstAyaOfPage.emplace(print.readerPage(s, a), std::pair{s, a});
        }
        for (int page = 2; page <= lastPage; ++page) {
            const bool opensSurah = firstAyaOfPage.at(page).second == 1;
            // The equality works in both directions: a page whose first ayah is number 1 must open
            // with a title band, and a page that starts inside a surah must not.
            QCOMPARE(kindsOfHalf[halfOrder(page, 1)].front() == LineKind::Title, opensSurah);
            QVERIFY(layout.pixelSize(page) >= MushafLayout::smallestPixelSize() &&
                    layout.pixelSize(page) <= MushafLayout::largestPixelSize());
        }
    }

    // A page table the pages cannot follow stops the layout with a message that names it.
    void pageTableThatSkipsAPageIsRefused()
    {
        // Taken by value, so that the planted page table does not reach the shared context used by
        // the other tests.
        QuranInputs inputs = fixture::sharedContext().inputs();
        QFile file(defaultMushafPagesPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // 78:31 jumps from the print's page 583 to 585, past reader pages 3 and 4.
        QByteArray text = file.readAll();
        // The newlines and tabs around the values tie the replacement to the single row of 78:31.
        // Should the table no longer contain that row in this form, nothing is replaced, the
        // layout succeeds and QFAIL reports it.
        text.replace("\n78\t31\t583\n", "\n78\t31\t585\n");
        inputs.mushafPages = MushafPages::fromText(text, QStringLiteral("planted"));
        try {
            MushafLayout::build(inputs);
            QFAIL("a page table that jumps from page 2 to page 5 was laid out");
        } catch (const InputError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("78:31")), e.what());
        }
    }

    // Each ayah's ink, drawn alone, lies inside its own boxes and inside no other ayah's box;
    // a click on its ink finds it.
    void geometryMatchesTheInk()
    {
        const MushafLayout &layout = fixture::sharedContext().layout();
        const auto rows = rowsOf(layout);
        int checkedAyat = 0;
        for (const auto &[page, half] : layout.halves()) {
            std::set<std::pair<int, int>> ayat;
            for (const LineRow &r : rows) {
                if (r.pagenum == page && r.halfnum == half && r.ayanum >= 0)
                    ayat.insert({r.soranum, r.ayanum});
            }
            // Holds the boxes of all the ayat on this half, not just of the one being drawn, so
            // that ink reaching into a neighbour's box can be recognised.
            std::vector<std::pair<std::pair<int, int>, SegmentBox>> boxes;
            for (const LineRow &r : rows) {
                if (r.pagenum == page && r.halfnum == half && r.ayanum >= 0)
                    boxes.push_back({{r.soranum, r.ayanum}, ayaSegmentRect(rows, r)});
            }
            for (const auto &aya : ayat) {
                // With the decoration off and a single ayah drawn, the owner of every ink pixel is
                // known without guessing from its position.
                MushafLayout::RenderOptions only;
                only.decoration = false;
                only.onlySora = aya.first;
                only.onlyAya = aya.second;
                const QImage image = layout.renderHalf(page, half, only);
                int ink = 0, clicksFound = 0, clicks = 0;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        const QRgb c = image.pixel(x, y);
                        if (!isInkPixel(qRed(c), qGreen(c), 100))
                            continue;
                        ++ink;
                        bool own = false;
                        // The loop does not stop at the first box that contains the pixel. Going
                        // through them all is what finds a pixel that lies in its own box and in
                        // another ayah's box as well.
                        for (const auto &[who, box] : boxes) {
                            if (!box.contains(x, y))
                                continue;
                            QVERIFY2(who == aya,
                                     qPrintable(QStringLiteral("ink of %1:%2 at %3,%4 on page %5 "
                                                               "half %6 lies in the box of %7:%8")
                                                    .arg(aya.first)
                                                    .arg(aya.second)
                                                    .arg(x)
                                                    .arg(y)
                                                    .arg(page)
                                                    .arg(half)
                                                    .arg(who.first)
                                                    .arg(who.second)));
                            own = true;
                        }
                        QVERIFY2(own, qPrintable(QStringLiteral("ink of %1:%2 at %3,%4 on page %5 "
                                                                "half %6 lies outside its boxes")
                                                     .arg(aya.first)
                                                     .arg(aya.second)
                                                     .arg(x)
                                                     .arg(y)
                                                     .arg(page)
                                                     .arg(half)));
                        // Samples one pixel in seven along diagonals, for example (3,4) but not
                        // (3,5), which spreads the clicks over the whole ayah and keeps the number
                        // of scans down. The second ratio narrows the sample further. The click is
                        // looked up in the rows of the complete layout, as page and half are
                        // passed along.
                        if (isInkPixel(qRed(c), qGreen(c), 60) && (x + y) % 7 == 0) {
                            ++clicks;
                            const ClickHit hit = scanClick(rows, page, half, x, y);
                            clicksFound += hit.kind == ClickHit::Aya && hit.soranum == aya.first &&
                                           hit.ayanum == aya.second;
                        }
                    }
                }
                // An ayah that drew nothing would pass the pixel loop without a single check, so a
                // minimum of ink is required.
                QVERIFY2(
                    ink > 20,
                    qPrintable(QStringLiteral("%1:%2 has no ink").arg(aya.first).arg(aya.second)));
                // Clicks exactly on a span's edge belong to no ayah; all others find it.
                QVERIFY2(clicksFound >= clicks * 0.97,
                         qPrintable(QStringLiteral("%1:%2: %3 of %4 clicks")
                                        .arg(aya.first)
                                        .arg(aya.second)
                                        .arg(clicksFound)
                                        .arg(clicks)));
                ++checkedAyat;
            }
        }
        // An ayah split between two halves is drawn and counted once on each, so the total may
        // exceed the 608 texts of the reader but must not fall below them.
        QVERIFY(checkedAyat >= 608);
    }

    // The decorated page: paper and ornament never count as ink; the text does at ratio 60.
    void paperIsNeverInk()
    {
        const MushafLayout &layout = fixture::sharedContext().layout();
        const QImage image = layout.renderHalf(2, 1);
        int ink60 = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                // The bool adds 1 for a pixel that counts as ink and 0 otherwise.
                ink60 += isInkPixel(qRed(c), qGreen(c), 60);
            }
        }
        QVERIFY(ink60 > 2000);
        QVERIFY(!isInkPixel(paperColor().red(), paperColor().green(), 100));
        QVERIFY(isInkPixel(inkColor().red(), inkColor().green(), 60));
    }

    // Computes the timed rows from the lengths found in the built folder, then measures the same
    // sound files again through mp3Length. The two ways have to meet within a millisecond.
    void timingFollowsTheSoundFiles()
    {
        const QString folder = fixture::builtFolder();
        QVERIFY(!folder.isEmpty());
        const auto lengths = recitationLengths(folder);
        const auto rows = timedLineRows(fixture::sharedContext().layout(), lengths);
        int compared = 0;
        for (const TimedRow &r : rows) {
            // Rows that belong to no ayah carry no time. They are left out before the checks
            // below, which demand a positive one.
            if (r.ayanum < 0) {
                QCOMPARE(r.totalAyaTime, 0.0);
                continue;
            }
            QVERIFY(r.totalAyaTime > 0);
            // The delay until the turn lies inside the ayah's time; one equal to the whole time
            // would already be too late.
            QVERIFY(r.timedelay >= 0 && r.timedelay < r.totalAyaTime);
            // The fixture builds sounds for surahs 103 and 108 alone, so there is no file to
            // measure for the others. Their times have still passed the range checks above.
            if (!fixture::soundSoras().count(r.soranum))
                continue;
            const double length = mp3Length(folder + QLatin1Char('/') +
                                            recitationPath(r.soranum, r.ayanum, defaultReciter));
            QVERIFY(length > 0);
            QVERIFY(qAbs(r.totalAyaTime - length) <= 1.0);
            // A row has one time, checked above against the default reciter, so the other voices
            // must stay close to that length. At 5000 ms, a voice may take between 4600 and 5400
            // ms.
            for (const ReciterVoice &voice : reciterVoices()) {
                const double other = mp3Length(folder + QLatin1Char('/') +
                                               recitationPath(r.soranum, r.ayanum, voice.telawaBy));
                QVERIFY2(qAbs(other - length) <= 0.08 * length,
                         qPrintable(QStringLiteral("%1:%2 %3: %4 ms against %5 ms")
                                        .arg(r.soranum)
                                        .arg(r.ayanum)
                                        .arg(voice.folder)
                                        .arg(other)
                                        .arg(length)));
            }
            ++compared;
        }
        // Surahs 103 and 108 have three ayat each, and number 0 is compared as well, which makes
        // at least 2 * 4 = 8 rows.
        QVERIFY(compared >= 8);
        // A turn inside an ayah comes at the share of its letters on the first half.
        int turns = 0;
        for (const TimedRow &r : rows)
            turns += r.lastaya == 1 && r.timedelay > 0;
        QVERIFY(turns >= 6);
    }

    // Covers two promises: building again into a finished folder leaves the same paths and bytes,
    // and a build elsewhere produces identical files. The first snapshot is taken before the
    // second run and serves for both comparisons.
    void secondBuildWritesNothingAndTwoBuildsAgree()
    {
        const QString folder = fixture::builtFolder();
        QVERIFY(!folder.isEmpty());
        const auto before = folderContents(folder);
        QCOMPARE(runBuild(fixture::buildOptions(folder)), 0);
        QCOMPARE(folderContents(folder), before);

        // Another process (other hash seeds, fresh caches) on one thread makes the same bytes.
        QTemporaryDir other;
        // The program must get the same surahs as the fixture, here --sounds=103,108, or the two
        // folders would hold different sets of sound files.
        QStringList soras;
        for (int s : fixture::soundSoras())
            soras << QString::number(s);
        QProcess program;
        program.start(QStringLiteral(QURAN_DATA_PROGRAM),
                      {QStringLiteral("build"),
                       QStringLiteral("--sounds=") + soras.join(QLatin1Char(',')),
                       QStringLiteral("--jobs"), QStringLiteral("1"), other.path()});
        // Waits up to ten minutes, since this process does a complete build on one thread.
        QVERIFY(program.waitForFinished(600000));
        QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
        const auto again = folderContents(other.path());
        // Equal sizes together with every earlier path being found again mean that neither folder
        // has a file the other lacks. Comparing file by file lets the failure name the path that
        // differs.
        QCOMPARE(again.size(), before.size());
        for (const auto &[path, bytes] : before)
            QVERIFY2(again.count(path) && again.at(path) == bytes,
                     qPrintable(path + QStringLiteral(" differs between two builds")));
    }

    // The Arabic voice spells out signs it does not know ("letter six five three"); none of
    // the recited texts may contain one.
    void recitedTextsAreSpeakable()
    {
        const QuranInputs &inputs = fixture::sharedContext().inputs();
        QByteArray all;
        int count = 0;
        for (int s : readerSoras()) {
            for (int a : readerAyat(s)) {
                const QString text = speakableArabic(inputs.arabic(s, a));
                // U+06D6 to U+06ED is the Unicode range of the Quranic annotation signs. None may
                // be left after the conversion.
                for (const QChar c : text)
                    QVERIFY(c.unicode() < 0x06D6 || c.unicode() > 0x06ED);
                // One text per line, so the lines that come back can be set against the number of
                // texts sent.
                all += text.toUtf8() + '\n';
                ++count;
            }
        }
        // The 608 texts are the 564 ayat of surahs 78 to 114, the 7 of surah 1, and one text
        // numbered 0 for each of those 37 surahs.
        QCOMPARE(count, 608);
        QProcess espeak;
        // The options select the Arabic voice, keep it silent and print the phonemes instead, so
        // the test needs no sound device.
        espeak.start(requireProgram(QStringLiteral("espeak-ng"), QStringLiteral("espeak-ng")),
                     {QStringLiteral("-v"), QStringLiteral("ar"), QStringLiteral("-q"),
                      QStringLiteral("-x")});
        QVERIFY(espeak.waitForStarted());
        espeak.write(all);
        // Closing the channel tells the program that its input has ended. Without this it would go
        // on waiting for more text and the wait below would time out.
        espeak.closeWriteChannel();
        QVERIFY(espeak.waitForFinished(120000));
        const QByteArray phonemes = espeak.readAllStandardOutput();
        // Requires at least 304 lines for the 608 texts. Empty output would otherwise pass the
        // search for the spelled-out sign.
        QVERIFY(phonemes.count('\n') >= count / 2);
        QVERIFY2(!phonemes.contains("l'et@"),
                 phonemes.mid(phonemes.indexOf("l'et@") - 80, 160).constData());

        // The alef wasla U+0671 becomes a plain alef U+0627 and the trailing sign U+06DF is
        // dropped, while shadda and fatha stay in place.
        QCOMPARE(speakableArabic(QStringLiteral("\u0671\u0644\u0644\u0651\u064E\u0647\u06DF")),
                 QStringLiteral("\u0627\u0644\u0644\u0651\u064E\u0647"));
        // An alef followed by the combining madda U+0653 turns into the single letter U+0622.
        QCOMPARE(speakableArabic(QStringLiteral("\u0625\u0650\u0646\u0651\u064E\u0627\u0653")),
                 QStringLiteral("\u0625\u0650\u0646\u0651\u064E\u0622"));
    }

    // A translation of one or two lines fits the reading window's strip without scrolling,
    // with room between its last line and the strip's bottom.
    void twoLineTranslationFitsTheStrip()
    {
        const QString family = loadTranslationFont(fixture::sharedContext().inputs().cyrillicFont);
        const QImage one = renderTranslation(family, 1, QStringLiteral("Во имя Аллаха"));
        const QImage two = renderTranslation(
            family, 35,
            QStringLiteral("и на ложах созерцать райские блага и то ужасное положение, в котором "
                           "окажутся грешники"));
        QVERIFY(two.height() > one.height()); // it did take two lines
        for (const QImage &picture : {one, two}) {
            QVERIFY2(picture.height() <= translationStripHeight,
                     qPrintable(QString::number(picture.height())));
            // The lowest dark (text) pixel stands at least 6 pixels above the picture's bottom.
            int lowestInk = -1;
            // Rows are visited from top to bottom, so the last one stored is the lowest with text.
            // In a picture 60 pixels high, text may reach row 53 at most, because 60 - 1 - 53 = 6.
            for (int y = 0; y < picture.height() - 2; ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (qGray(picture.pixel(x, y)) < 100)
                        lowestInk = y;
            QVERIFY2(picture.height() - 1 - lowestInk >= 6,
                     qPrintable(QStringLiteral("%1 of %2").arg(lowestInk).arg(picture.height())));
        }
    }

    // Points the inputs at an empty folder. The build must stop with an InputError that names the
    // missing input, and it must do so before creating the table folder in the output.
    void missingInputStopsTheBuild()
    {
        QTemporaryDir empty, out;
        BuildOptions options = fixture::buildOptions(out.path());
        options.inputs.inputsDir = empty.path();
        try {
            runBuild(options);
            QFAIL("the build went on without its inputs");
        } catch (const InputError &e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("quran-json")));
        }
        QVERIFY(!QFileInfo::exists(out.path() + QStringLiteral("/DB_ama")));
    }
};

QURAN_TEST(BuilderTest)
#include "tst_builder.moc"
