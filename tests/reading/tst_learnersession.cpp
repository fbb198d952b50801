// The learner's tools in the reading session, over fixture tables whose half pages carry every
// segment as a bar of ink, on the virtual-clock device: hiding what follows fades the ink of the
// ayat after the current one on the half on view and follows the current ayah through the
// recitation, clicks, half-page turns, repeat runs and every navigation; the review log gets a
// line for every finished range run and every continuous play of at least one whole ayah, and
// none for a play stopped before an ayah ended; the ayah under a point, and the jump to an ayah.
#include "tests/common/testregistry.h"
#include "reading/keptreading.h"
#include "shell/readersettings.h"
#include "tests/playback/playbackscene.h"

#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(PageHalf)

// A segment of the fixture's line table (the content library has a LineRow of its own).
using Row = fixtures::LineRow;

namespace {

// Pixels of the ink bar of `row` (its edges left out: the JPEG blurs them) that are still ink,
// and that carry the highlight.
struct BarInk
{
    int dark = 0;
    int marked = 0;
    int area = 0;
};

BarInk inkOf(const QImage &image, const Row &row)
{
    const QRect bar = playbackfixture::inkBar(row).adjusted(2, 2, -2, -2);
    BarInk ink;
    for (int y = bar.top(); y <= bar.bottom(); ++y)
        for (int x = bar.left(); x <= bar.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ++ink.area;
            if (c.red() < 100 && c.green() < 100 && c.blue() < 100)
                ++ink.dark;
            else if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++ink.marked;
        }
    return ink;
}

QString label(SoraAya p)
{
    return ayaLabel(p.sora, p.aya);
}

// What the page image shows against the rule, one entry per segment of the half on view that
// breaks it: the title lines and every ayah up to the one shown keep their ink (the current one
// in the highlight), every later ayah has none left.
QStringList hidingFaults(ReadingSession &r, const std::vector<Row> &lines)
{
    QStringList faults;
    const QImage &image = r.pageImage();
    const SoraAya shown = r.shownUpTo();
    for (const Row &row : lines) {
        if (row.page != r.currPage() || row.half != r.currHalf())
            continue;
        const SoraAya place{row.sora, row.aya};
        const BarInk ink = inkOf(image, row);
        const bool hidden = r.hidingFollowing() && row.aya >= 0 && readsBefore(shown, place);
        const QString where =
            QStringLiteral("%1 on %2/%3 (%4 dark, %5 marked)")
                .arg(row.aya < 0 ? QStringLiteral("title %1").arg(row.sora) : label(place))
                .arg(row.page)
                .arg(row.half)
                .arg(ink.dark)
                .arg(ink.marked);
        if (hidden && ink.dark + ink.marked > 0)
            faults << QStringLiteral("visible: ") + where;
        if (!hidden && ink.dark + ink.marked < ink.area * 9 / 10)
            faults << QStringLiteral("hidden: ") + where;
    }
    return faults;
}

// The session's review lines as "78 1..3 x2", each checked to be dated today.
class ReviewLines : public QObject
{
public:
    explicit ReviewLines(ReadingSession &r)
    {
        connect(&r, &ReadingSession::reviewed, this, [this](const ReviewRun &run) {
            lines << QStringLiteral("%1 %2..%3 x%4")
                         .arg(run.sora)
                         .arg(run.firstAya)
                         .arg(run.lastAya)
                         .arg(run.plays);
            datedToday = datedToday && run.date == QDate::currentDate();
        });
    }
    QStringList lines;
    bool datedToday = true;
};

// Range mode with the five fields typed in (from, to, plays of each ayah, passes, pause), then
// the repeat button.
void startRun(PlaybackScene &s, int sora, const QStringList &texts)
{
    ReadingSession &r = s.session();
    s.goTo(sora, 1);
    r.setMode(PlayMode::Range);
    for (int i = 0; i < 5; ++i)
        r.typeOption(repeatFields[std::size_t(i)], texts[i]);
    r.repeat();
}

// Until the recitation of `aya` has started (at most `limit` sounds or pauses).
bool playUntil(PlaybackScene &s, const QString &aya, int limit = 30)
{
    for (int n = 0; n < limit; ++n) {
        if (s.playing() == aya && s.soundPlays() && !s.endedAlready())
            return true;
        if (s.sequencer().playPending())
            s.passThePause();
        else
            s.finishSound();
    }
    return false;
}

// The navigations of the reading window, each as a user does it, from 78:1.
void navigate(PlaybackScene &s, const QString &how)
{
    ReadingSession &r = s.session();
    if (how == QLatin1String("half forward"))
        r.stepHalf(true);
    else if (how == QLatin1String("half back"))
        r.stepHalf(false);
    else if (how == QLatin1String("typed page"))
        r.typePage(QStringLiteral("24"));
    else if (how == QLatin1String("surah list"))
        r.chooseSoraItem(0);
    else if (how == QLatin1String("next surah"))
        r.soraButton(SoraButton::Next);
    else if (how == QLatin1String("typed ayah"))
        r.typeAya(QStringLiteral("0"));
    else if (how == QLatin1String("stepped ayah"))
        r.stepAya(2);
    else if (how == QLatin1String("index jump"))
        s.goTo(114, 1);
    else if (how == QLatin1String("jump"))
        r.jumpTo(79, 40);
    else
        qFatal("no navigation %s", qPrintable(how));
}

// The middle of the ink bar of (sora, aya) on (page, half).
QPoint barCentre(const std::vector<Row> &lines, int page, int half, int sora, int aya)
{
    for (const Row &row : lines)
        if (row.page == page && row.half == half && row.sora == sora && row.aya == aya)
            return playbackfixture::inkBar(row).center();
    qFatal("no segment %d:%d on %d/%d", sora, aya, page, half);
}

} // namespace

class LearnerSessionTest : public QObject
{
    Q_OBJECT

private slots:
    // On 1:3 of page 1: the ayat after it lose their ink, the title line and the ayat before it
    // keep theirs; turned off, the page is drawn exactly as a session that never hid anything
    // draws it.
    void hidingFadesWhatFollows()
    {
        const std::vector<Row> lines = playbackfixture::small();
        PlaybackScene s(lines, {}, true, true);
        ReadingSession &r = s.session();
        s.goTo(1, 3);
        const QImage before = r.pageImage().copy();
        QVERIFY(!before.isNull());
        QVERIFY(!r.hidingFollowing());

        QSignalSpy changed(&r, &ReadingSession::hideFollowingChanged);
        r.setHideFollowing(true);
        QCOMPARE(changed.size(), 1);
        QVERIFY(r.hidingFollowing());
        QCOMPARE(label(r.shownUpTo()), QStringLiteral("1:3"));
        QVERIFY2(hidingFaults(r, lines).isEmpty(), qPrintable(hidingFaults(r, lines).join(", ")));
        QVERIFY(r.pageImage() != before);
        for (int aya : {4, 5, 6, 7})
            QCOMPARE(inkOf(r.pageImage(), Row{1, 1, 1, aya, 10, 400, 40 + 40 * aya}).dark, 0);
        QVERIFY(inkOf(r.pageImage(), Row{1, 1, 1, 3, 10, 400, 160}).marked > 0);

        r.setHideFollowing(false);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(r.pageImage(), before);

        PlaybackScene never(lines, {}, true, true);
        never.goTo(1, 3);
        QCOMPARE(never.session().pageImage(), before);
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // By night every bar of ink is light on a dark page, the current ayah keeps the highlight's
    // colour and the hiding still takes the ink of what follows; the choice goes with the
    // settings, and by day again the page is what it was.
    void nightReading()
    {
        const std::vector<Row> lines = playbackfixture::small();
        PlaybackScene s(lines, {}, true, true);
        ReadingSession &r = s.session();
        s.goTo(1, 3);
        const QImage day = r.pageImage().copy();
        QSignalSpy changed(&r, &ReadingSession::nightChanged);
        r.setNight(true);
        QCOMPARE(changed.size(), 1);
        QVERIFY(r.night());
        const QImage &night = r.pageImage();
        auto lit = [&night, &r](const Row &row) {
            const QRect bar = playbackfixture::inkBar(row).adjusted(2, 2, -2, -2);
            int light = 0, marked = 0;
            for (int y = bar.top(); y <= bar.bottom(); ++y)
                for (int x = bar.left(); x <= bar.right(); ++x) {
                    const QColor c = night.pixelColor(x, y);
                    light += c.lightness() > 150 ? 1 : 0;
                    marked += c == r.highlightColour() ? 1 : 0;
                }
            return std::pair{light * 10 >= bar.width() * bar.height() * 9,
                             marked * 10 >= bar.width() * bar.height() * 9};
        };
        QCOMPARE(lit(Row{1, 1, 1, 2, 10, 400, 120}), std::pair(true, false));
        QCOMPARE(lit(Row{1, 1, 1, 3, 10, 400, 160}), std::pair(false, true));
        QCOMPARE(lit(Row{1, 1, 1, 5, 10, 400, 240}), std::pair(true, false));
        QVERIFY(night.pixelColor(405, 5).lightness() < 40); // the paper

        r.setHideFollowing(true);
        QCOMPARE(lit(Row{1, 1, 1, 5, 10, 400, 240}), std::pair(false, false));
        QCOMPARE(lit(Row{1, 1, 1, 3, 10, 400, 160}), std::pair(false, true));
        r.setHideFollowing(false);

        ReaderSettings kept;
        keptreading::keep(r, kept);
        QVERIFY(kept.night);
        PlaybackScene again(lines, {}, true, true);
        again.goTo(1, 3);
        keptreading::restore(again.session(), kept);
        QVERIFY(again.session().night());
        QCOMPARE(again.session().pageImage(), night);

        r.setNight(false);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(r.pageImage(), day);
        r.setNight(false);
        QCOMPARE(changed.size(), 2);
    }

    // The night forms made while idle draw what a turn makes by itself, with the hiding on and
    // off, a step forward and back.
    void nightFormsMadeAheadDrawTheSame_data()
    {
        QTest::addColumn<bool>("hiding");
        QTest::newRow("page as printed") << false;
        QTest::newRow("hiding what follows") << true;
    }
    void nightFormsMadeAheadDrawTheSame()
    {
        QFETCH(bool, hiding);
        const std::vector<Row> lines = playbackfixture::small();
        PlaybackScene idle(lines, {}, true, true), busy(lines, {}, true, true);
        for (PlaybackScene *s : {&idle, &busy}) {
            s->goTo(1, 3);
            s->session().setHideFollowing(hiding);
            s->session().setNight(true);
        }
        for (const bool forward : {true, false}) {
            // The busy one has no night forms ready: it turns night on just before the step.
            busy.session().setNight(false);
            QCoreApplication::processEvents();
            QVERIFY(idle.session().nightViewsAhead() > 0);
            QCOMPARE(busy.session().nightViewsAhead(), 0);
            busy.session().setNight(true);
            idle.session().stepHalf(forward);
            busy.session().stepHalf(forward);
            QCOMPARE(idle.session().view(), busy.session().view());
            QCOMPARE(idle.session().pageImage(), busy.session().pageImage());
        }
    }

    // A continuous recitation reveals each ayah when it reaches it: with the spoken translation
    // after each ayah, the next ayah stays hidden while the translation plays.
    void recitationRevealsAyahByAyah_data()
    {
        QTest::addColumn<bool>("translation");
        QTest::newRow("recitations only") << false;
        QTest::newRow("each with its translation") << true;
    }
    void recitationRevealsAyahByAyah()
    {
        QFETCH(bool, translation);
        const std::vector<Row> lines = playbackfixture::small();
        PlaybackScene s(lines, {}, true, true);
        ReadingSession &r = s.session();
        r.setTranslationSound(translation);
        s.goTo(1, 2);
        r.setHideFollowing(true);
        r.play();
        for (int aya = 2; aya <= 5; ++aya) {
            QCOMPARE(s.playing(), ayaLabel(1, aya));
            QCOMPARE(label(r.shownUpTo()), ayaLabel(1, aya));
            QVERIFY2(hidingFaults(r, lines).isEmpty(),
                     qPrintable(hidingFaults(r, lines).join(", ")));
            QCOMPARE(inkOf(r.pageImage(), Row{1, 1, 1, aya + 1, 10, 400, 80 + 40 * aya}).dark, 0);
            s.finishSound();
            if (translation) {
                QCOMPARE(s.playing(), QLatin1Char('t') + ayaLabel(1, aya));
                QCOMPARE(label(r.shownUpTo()), ayaLabel(1, aya));
                QVERIFY(hidingFaults(r, lines).isEmpty());
                s.finishSound();
            }
        }
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // A left click on a hidden ayah shows it and the ones before it, and nothing else: the
    // recitation of 1:2 goes on, the position stays. A click on an ayah on view acts as always.
    void clickRevealsWithoutReciting()
    {
        const std::vector<Row> lines = playbackfixture::small();
        PlaybackScene s(lines, {}, true, true);
        ReadingSession &r = s.session();
        r.setTranslationSound(false);
        s.goTo(1, 2);
        r.setHideFollowing(true);
        r.play();
        s.device->advance(500);
        const int opened = int(s.opened().size());

        const QPoint fourth = barCentre(lines, 1, 1, 1, 4);
        r.clickPage(Qt::LeftButton, fourth.x(), fourth.y());
        QCOMPARE(label(r.shownUpTo()), QStringLiteral("1:4"));
        QCOMPARE(ayaLabel(r.currSora(), r.currAya()), QStringLiteral("1:2"));
        QCOMPARE(s.playing(), QStringLiteral("1:2"));
        QVERIFY(s.soundPlays());
        QCOMPARE(s.opened().size(), opened);
        QVERIFY2(hidingFaults(r, lines).isEmpty(), qPrintable(hidingFaults(r, lines).join(", ")));
        QVERIFY(inkOf(r.pageImage(), Row{1, 1, 1, 3, 10, 400, 160}).dark > 0);
        QVERIFY(inkOf(r.pageImage(), Row{1, 1, 1, 4, 10, 400, 200}).dark > 0);
        QCOMPARE(inkOf(r.pageImage(), Row{1, 1, 1, 5, 10, 400, 240}).dark, 0);

        // The recitation moving on to 1:3 hides again what follows it.
        s.finishSound();
        QCOMPARE(s.playing(), QStringLiteral("1:3"));
        QCOMPARE(label(r.shownUpTo()), QStringLiteral("1:3"));
        QVERIFY(hidingFaults(r, lines).isEmpty());

        // 1:5 is hidden: revealed. Then it is shown: a click on it makes it current and
        // recites it.
        const QPoint fifth = barCentre(lines, 1, 1, 1, 5);
        r.clickPage(Qt::LeftButton, fifth.x(), fifth.y());
        QCOMPARE(label(r.shownUpTo()), QStringLiteral("1:5"));
        QCOMPARE(s.playing(), QStringLiteral("1:3"));
        QVERIFY(hidingFaults(r, lines).isEmpty());
        r.clickPage(Qt::LeftButton, fifth.x(), fifth.y());
        QCOMPARE(ayaLabel(r.currSora(), r.currAya()), QStringLiteral("1:5"));
        QCOMPARE(s.playing(), QStringLiteral("1:5"));
        QCOMPARE(label(r.shownUpTo()), QStringLiteral("1:5"));
        QVERIFY(hidingFaults(r, lines).isEmpty());

        // Without the hiding a click never reveals: it recites.
        r.setHideFollowing(false);
        const QPoint second = barCentre(lines, 1, 1, 1, 2);
        r.clickPage(Qt::LeftButton, second.x(), second.y());
        QCOMPARE(s.playing(), QStringLiteral("1:2"));
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // 78:3 runs from page 2, half 1 into half 2, where the view turns at a quarter of it: on
    // half 2 its continuation is shown and 78:4 and 78:5 hidden, until the recitation reaches
    // 78:4.
    void hidingFollowsTheHalfPageTurn()
    {
        const std::vector<Row> lines = playbackfixture::small();
        PlaybackScene s(lines, {}, true, true);
        ReadingSession &r = s.session();
        r.setTranslationSound(false);
        s.goTo(78, 3);
        r.setHideFollowing(true);
        r.play();
        QCOMPARE(r.view(), (PageHalf{2, 1}));
        QVERIFY(hidingFaults(r, lines).isEmpty());
        QVERIFY(s.follower().delayTimerEnabled());
        s.device->advance(s.player().length() / 4 + 10);
        s.follower().delayAya_tmTimer();
        QCOMPARE(r.view(), (PageHalf{2, 2}));
        QCOMPARE(label(r.shownUpTo()), QStringLiteral("78:3"));
        QVERIFY2(hidingFaults(r, lines).isEmpty(), qPrintable(hidingFaults(r, lines).join(", ")));
        QCOMPARE(inkOf(r.pageImage(), Row{2, 2, 78, 4, 10, 190, 30}).dark, 0);
        QVERIFY(inkOf(r.pageImage(), Row{2, 2, 78, 3, 200, 400, 30}).marked > 0);

        s.finishSound();
        QCOMPARE(s.playing(), QStringLiteral("78:4"));
        QCOMPARE(r.view(), (PageHalf{2, 2}));
        QVERIFY(inkOf(r.pageImage(), Row{2, 2, 78, 4, 10, 190, 30}).marked > 0);
        QCOMPARE(inkOf(r.pageImage(), Row{2, 2, 78, 5, 10, 400, 330}).dark, 0);
        QVERIFY(hidingFaults(r, lines).isEmpty());
    }

    // The hidden pictures made ahead while idle are those a turn would make itself: a step
    // forward and the recitation running over to the next half draw the same page either way.
    void hiddenPicturesMadeAheadDrawTheSame_data()
    {
        QTest::addColumn<bool>("reciting");
        QTest::newRow("step forward from 78:1") << false;
        QTest::newRow("recitation of 78:3 turning over") << true;
    }
    void hiddenPicturesMadeAheadDrawTheSame()
    {
        QFETCH(bool, reciting);
        const std::vector<Row> lines = playbackfixture::small();
        const auto turned = [&](bool idle, int *madeAhead) {
            PlaybackScene s(lines, {}, true, true);
            ReadingSession &r = s.session();
            r.setTranslationSound(false);
            s.goTo(78, reciting ? 3 : 1);
            r.setHideFollowing(true);
            if (reciting)
                r.play();
            if (idle)
                QCoreApplication::processEvents();
            *madeAhead = r.hiddenViewsAhead();
            if (reciting) {
                s.device->advance(s.player().length() / 4 + 10);
                s.follower().delayAya_tmTimer();
            } else {
                r.stepHalf(true);
            }
            [&] { QVERIFY2(hidingFaults(r, lines).isEmpty(),
                           qPrintable(hidingFaults(r, lines).join(", "))); }();
            return std::make_pair(r.view(), r.pageImage().copy());
        };
        int ahead = 0;
        int none = 0;
        const auto [prepared, preparedImage] = turned(true, &ahead);
        const auto [fresh, freshImage] = turned(false, &none);
        QVERIFY(ahead > 0);
        QCOMPARE(none, 0);
        QCOMPARE(prepared, (PageHalf{2, 2}));
        QCOMPARE(prepared, fresh);
        QCOMPARE(preparedImage, freshImage);
    }

    // A repeat run over 78:0..78:2, two passes: each ayah is revealed as it is recited, and the
    // second pass hides them again from its first ayah on.
    void hidingFollowsARepeatRun()
    {
        const std::vector<Row> lines = playbackfixture::small();
        PlaybackScene s(lines, {}, true, true);
        ReadingSession &r = s.session();
        r.setTranslationSound(false);
        r.setHideFollowing(true);
        startRun(s, 78, {"0", "2", "1", "2", "1"});
        QStringList seen;
        for (int n = 0; n < 40 && s.soundPlays(); ++n) {
            if (!s.endedAlready()) {
                seen << QStringLiteral("%1 shows %2").arg(s.playing(), label(r.shownUpTo()));
                const QStringList faults = hidingFaults(r, lines);
                QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
            }
            if (s.sequencer().playPending())
                s.passThePause();
            else
                s.finishSound();
            if (s.sequencer().playPending())
                s.passThePause();
        }
        QCOMPARE(seen, (QStringList{"78:0 shows 78:0", "78:1 shows 78:1", "78:2 shows 78:2",
                                    "78:0 shows 78:0", "78:1 shows 78:1", "78:2 shows 78:2"}));
    }

    // Every navigation moves the hiding to the new current ayah and forgets what a click had
    // revealed. Each starts on 78:1 with 78:2 revealed by a click.
    void hidingFollowsNavigation_data()
    {
        QTest::addColumn<QString>("navigation");
        QTest::addColumn<QString>("current");
        QTest::addColumn<PageHalf>("view");
        QTest::newRow("half forward") << "half forward"
                                      << "78:3" << PageHalf{2, 2};
        QTest::newRow("half back") << "half back"
                                   << "1:1" << PageHalf{1, 1};
        QTest::newRow("typed page") << "typed page"
                                    << "114:0" << PageHalf{24, 1};
        QTest::newRow("surah list") << "surah list"
                                    << "1:1" << PageHalf{1, 1};
        QTest::newRow("next surah") << "next surah"
                                    << "79:0" << PageHalf{3, 2};
        QTest::newRow("typed ayah") << "typed ayah"
                                    << "78:0" << PageHalf{2, 1};
        QTest::newRow("stepped ayah") << "stepped ayah"
                                      << "78:2" << PageHalf{2, 1};
        QTest::newRow("index jump") << "index jump"
                                    << "114:1" << PageHalf{24, 1};
        QTest::newRow("jump to an ayah") << "jump"
                                         << "79:40" << PageHalf{4, 1};
    }
    void hidingFollowsNavigation()
    {
        QFETCH(QString, navigation);
        QFETCH(QString, current);
        QFETCH(PageHalf, view);
        const std::vector<Row> lines = playbackfixture::small();
        PlaybackScene s(lines, {}, true, true);
        ReadingSession &r = s.session();
        s.goTo(78, 1);
        r.setHideFollowing(true);
        const QPoint second = barCentre(lines, 2, 1, 78, 2);
        r.clickPage(Qt::LeftButton, second.x(), second.y());
        QCOMPARE(label(r.shownUpTo()), QStringLiteral("78:2"));

        navigate(s, navigation);

        QCOMPARE(ayaLabel(r.currSora(), r.currAya()), current);
        QCOMPARE(r.view(), view);
        QCOMPARE(label(r.shownUpTo()), current);
        QVERIFY(r.hidingFollowing());
        const QStringList faults = hidingFaults(r, lines);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // The lines the review log gets: a finished range run with its passes, a continuous play
    // for the whole ayat it recited of each surah; nothing for a run cut off, for a play
    // stopped before an ayah ended, or for the other modes.
    void reviewLines_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("finished range run") << "range run" << QStringList{"78 1..3 x2"};
        QTest::newRow("finished range run with translations")
            << "range run, translations" << QStringList{"78 1..3 x2"};
        QTest::newRow("range run stopped") << "range run stopped" << QStringList{};
        QTest::newRow("range run cut off by navigation") << "range run navigated" << QStringList{};
        QTest::newRow("continuous, two ayat, stopped")
            << "continuous 2" << QStringList{"78 1..2 x1"};
        QTest::newRow("continuous with translations, navigation ends it")
            << "continuous translations" << QStringList{"78 1..2 x1"};
        QTest::newRow("continuous stopped before one ayah ended")
            << "continuous 0" << QStringList{};
        QTest::newRow("continuous, paused and resumed")
            << "continuous paused" << QStringList{"78 1..2 x1"};
        QTest::newRow("continuous across surahs")
            << "continuous across" << QStringList{"1 6..7 x1", "78 1..1 x1"};
        QTest::newRow("continuous to the end of the book")
            << "continuous end" << QStringList{"114 4..6 x1"};
        QTest::newRow("continuous, then a click elsewhere")
            << "continuous click" << QStringList{"78 1..1 x1", "1 2..2 x1"};
        QTest::newRow("ayah by ayah") << "ayah by ayah" << QStringList{};
        QTest::newRow("range mode, play button") << "range play" << QStringList{};
    }
    void reviewLines()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, expected);
        const std::vector<Row> lines = playbackfixture::small();
        PlaybackScene s(lines, {}, true, true);
        ReadingSession &r = s.session();
        ReviewLines review(r);
        r.setTranslationSound(how.contains(QLatin1String("translations")));
        if (how.startsWith(QLatin1String("range run"))) {
            startRun(s, 78, {"1", "3", "1", "2", "1"});
            if (how == QLatin1String("range run stopped")) {
                QVERIFY(playUntil(s, QStringLiteral("78:3")));
                r.stop();
            } else if (how == QLatin1String("range run navigated")) {
                QVERIFY(playUntil(s, QStringLiteral("78:3")));
                r.stepHalf(true);
            }
            QVERIFY(s.runToEnd());
        } else if (how.startsWith(QLatin1String("continuous"))) {
            if (how == QLatin1String("continuous across"))
                s.goTo(1, 6);
            else if (how == QLatin1String("continuous end"))
                s.goTo(114, 4);
            else
                s.goTo(78, 1);
            r.play();
            if (how == QLatin1String("continuous 0")) {
                s.device->advance(500);
                r.stop();
            } else if (how == QLatin1String("continuous 2") ||
                       how == QLatin1String("continuous translations")) {
                QVERIFY(playUntil(s, QStringLiteral("78:3")));
                s.device->advance(500);
                if (how == QLatin1String("continuous 2"))
                    r.stop();
                else
                    r.stepHalf(true);
            } else if (how == QLatin1String("continuous paused")) {
                s.finishSound();
                s.device->advance(500);
                r.pause();
                r.play(); // goes on
                s.finishSound();
                QCOMPARE(s.playing(), QStringLiteral("78:3"));
                QVERIFY(review.lines.isEmpty());
                r.stop();
            } else if (how == QLatin1String("continuous across")) {
                // Surah 1 is told once its last ayah has been recited.
                QVERIFY(playUntil(s, QStringLiteral("78:0")));
                QCOMPARE(review.lines, QStringList{QStringLiteral("1 6..7 x1")});
                QVERIFY(playUntil(s, QStringLiteral("78:2")));
                r.stop();
            } else if (how == QLatin1String("continuous end")) {
                QVERIFY(s.runToEnd());
            } else if (how == QLatin1String("continuous click")) {
                s.finishSound();
                const QPoint at = barCentre(lines, 2, 1, 78, 0);
                s.device->advance(100);
                // 78:0 clicked while 78:2 plays: a new play; the index's jump then ends the
                // play with what it had recited to its end, and a play on 1:2 starts afresh.
                r.clickPage(Qt::LeftButton, at.x(), at.y());
                s.goTo(1, 2);
                r.play();
                s.finishSound();
                r.stop();
            }
        } else if (how == QLatin1String("ayah by ayah")) {
            r.setMode(PlayMode::AyaByAya);
            s.goTo(78, 1);
            r.play();
            QVERIFY(s.runToEnd());
            r.stop();
        } else if (how == QLatin1String("range play")) {
            r.setMode(PlayMode::Range);
            s.goTo(78, 1);
            r.play();
            QVERIFY(s.runToEnd());
            r.stop();
        }
        // Told when the play or the run ended, not later.
        QCOMPARE(review.lines, expected);
        r.close();
        QCOMPARE(review.lines, expected);
        QVERIFY(review.datedToday);
        QVERIFY2(s.dialogs.shown.isEmpty(), qPrintable(s.dialogs.texts().join('\n')));
    }

    // The ayah under a point is the one a left click there would make current.
    void ayaAtFindsWhatAClickFinds_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("found"); // "" for nothing
        QTest::newRow("78:1") << QPoint(300, 110) << "78:1";
        QTest::newRow("78:2") << QPoint(100, 110) << "78:2";
        QTest::newRow("between the two") << QPoint(245, 110) << "";
        QTest::newRow("the title line") << QPoint(200, 30) << "78:-1";
        QTest::newRow("below the last line") << QPoint(200, 340) << "";
    }
    void ayaAtFindsWhatAClickFinds()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, found);
        PlaybackScene s(playbackfixture::small(), {}, true, true);
        ReadingSession &r = s.session();
        s.goTo(78, 0);
        const std::optional<SoraAya> place = r.ayaAt(at.x(), at.y());
        QCOMPARE(place ? label(*place) : QString(), found);
        r.setTranslationSound(false);
        r.clickPage(Qt::LeftButton, at.x(), at.y());
        if (!found.isEmpty())
            QCOMPARE(ayaLabel(r.currSora(), r.currAya()), found);
        else
            QCOMPARE(ayaLabel(r.currSora(), r.currAya()), QStringLiteral("78:0"));
    }

    // A jump ends the chain as navigation does and marks the ayah on its first half page;
    // a place the reader does not hold leaves everything as it was.
    void jumpTo_data()
    {
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<PageHalf>("view");
        QTest::newRow("79:41") << 79 << 41 << true << PageHalf{4, 1};
        QTest::newRow("78:3, begun on half 1") << 78 << 3 << true << PageHalf{2, 1};
        QTest::newRow("78:0, the opening") << 78 << 0 << true << PageHalf{2, 1};
        QTest::newRow("surah 2") << 2 << 1 << false << PageHalf{1, 1};
        QTest::newRow("1:0") << 1 << 0 << false << PageHalf{1, 1};
        QTest::newRow("78:41, beyond the count") << 78 << 41 << false << PageHalf{1, 1};
        QTest::newRow("80:1, no line in the tables") << 80 << 1 << false << PageHalf{1, 1};
    }
    void jumpTo()
    {
        QFETCH(int, sora);
        QFETCH(int, aya);
        QFETCH(bool, taken);
        QFETCH(PageHalf, view);
        PlaybackScene s(playbackfixture::small(), {}, true, true);
        ReadingSession &r = s.session();
        r.setTranslationSound(false);
        s.goTo(1, 2);
        r.play();
        QVERIFY(s.soundPlays());
        QCOMPARE(r.jumpTo(sora, aya), taken);
        QCOMPARE(r.view(), view);
        if (!taken) {
            QCOMPARE(ayaLabel(r.currSora(), r.currAya()), QStringLiteral("1:2"));
            QVERIFY(s.soundPlays());
            return;
        }
        QCOMPARE(ayaLabel(r.currSora(), r.currAya()), ayaLabel(sora, aya));
        QVERIFY(!s.player().opened());
        s.finishSound();
        QVERIFY(!s.player().opened());
        QVERIFY(r.viewHoldsCurrentAya());
        for (const Row &row : playbackfixture::small())
            if (row.sora == sora && row.aya == aya && row.page == view.page &&
                row.half == view.half && aya > 0)
                QVERIFY(inkOf(r.pageImage(), row).marked > 0);
    }
};

QURAN_TEST(LearnerSessionTest)
#include "tst_learnersession.moc"
