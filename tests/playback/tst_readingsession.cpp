// The reading session's rules over the fixture tables, on the virtual-clock device: after every
// change of the current ayah the half page on view holds a line of it; every navigation ends the
// recitation chain; range options kept from another surah never bring the position to surah 0
// or off the pages; and the spoken translation after a recitation is that of the current ayah
// wherever the view stands.
#include "tests/common/testregistry.h"
#include "tests/playback/playbackscene.h"

#include <QTest>

Q_DECLARE_METATYPE(PageHalf)

namespace {

// Range mode with the five fields typed in, then the repeat button.
void startRun(PlaybackScene &s, int sora, const QStringList &texts, bool translation)
{
    ReadingSession &r = s.session();
    r.setTranslationSound(translation);
    s.goTo(sora, 1);
    r.setMode(PlayMode::Range);
    for (int i = 0; i < 5; ++i)
        r.typeOption(repeatFields[std::size_t(i)], texts[i]);
    r.repeat();
}

// Every recitation that starts, with the current ayah and whether the view holds it then.
class RecitationStarts : public QObject
{
public:
    explicit RecitationStarts(PlaybackScene &s)
    {
        connect(&s.player(), &TaudioPlayer::ayaStarted, this, [this, &s] {
            ReadingSession &r = s.session();
            starts << Start{soundLabel(s.player().fileName()), ayaLabel(r.currSora(), r.currAya()),
                            r.view(), r.viewHoldsCurrentAya()};
        });
    }
    struct Start
    {
        QString sound;
        QString current;
        PageHalf view;
        bool held;
    };
    // The starts whose ayah was not current or not on view, described.
    QStringList faults() const
    {
        QStringList found;
        for (const Start &s : starts)
            if (!s.held || s.sound != s.current)
                found << QStringLiteral("%1 (current %2) on %3/%4")
                             .arg(s.sound, s.current)
                             .arg(s.view.page)
                             .arg(s.view.half);
        return found;
    }
    QList<Start> starts;
};

// The navigations of the reading window, each as a user does it.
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
    else if (how == QLatin1String("first surah"))
        r.soraButton(SoraButton::First);
    else if (how == QLatin1String("previous surah"))
        r.soraButton(SoraButton::Previous);
    else if (how == QLatin1String("next surah"))
        r.soraButton(SoraButton::Next);
    else if (how == QLatin1String("last surah"))
        r.soraButton(SoraButton::Last);
    else if (how == QLatin1String("typed ayah"))
        r.typeAya(QStringLiteral("5"));
    else if (how == QLatin1String("stepped ayah"))
        r.stepAya(4);
    else if (how == QLatin1String("index jump"))
        s.goTo(114, 2);
    else
        qFatal("no navigation %s", qPrintable(how));
}

} // namespace

class ReadingSessionTest : public QObject
{
    Q_OBJECT
private slots:
    // Every path that changes the current ayah leaves on view a half page that holds a line of
    // it: the page and the half, not the half number alone. 78:0..78:3 lie on page 2, half 1,
    // 78:6 on page 3, half 1; 114 on page 24.
    void viewHoldsTheCurrentAyah_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::addColumn<PageHalf>("view");
        QTest::newRow("repeat pass 2 over a page break")
            << "repeat pass 2" << 78 << 1 << PageHalf{2, 1};
        QTest::newRow("repeat pass 2 over a page break, with translations")
            << "repeat pass 2, translations" << 78 << 1 << PageHalf{2, 1};
        QTest::newRow("typed ayah on another page") << "typed ayah" << 78 << 1 << PageHalf{2, 1};
        QTest::newRow("stepped ayah on another page")
            << "stepped ayah" << 78 << 2 << PageHalf{2, 1};
        QTest::newRow("advance across surahs") << "advance" << 78 << 0 << PageHalf{2, 1};
        QTest::newRow("index jump within the surah")
            << "index jump 78:1" << 78 << 1 << PageHalf{2, 1};
        QTest::newRow("index jump to another surah")
            << "index jump 114:1" << 114 << 1 << PageHalf{24, 1};
        QTest::newRow("typed from field") << "from field" << 78 << 2 << PageHalf{2, 1};
        QTest::newRow("from field arrow") << "from arrow" << 78 << 2 << PageHalf{2, 1};
    }
    void viewHoldsTheCurrentAyah()
    {
        QFETCH(QString, path);
        QFETCH(int, sora);
        QFETCH(int, aya);
        QFETCH(PageHalf, view);
        PlaybackScene s;
        ReadingSession &r = s.session();
        RecitationStarts starts(s);
        if (path.startsWith(QLatin1String("repeat pass 2"))) {
            const bool translations = path.endsWith(QLatin1String("translations"));
            startRun(s, 78, {"1", "6", "1", "2", "1"}, translations);
            // Until 78:1 starts again, in the second pass.
            for (int n = 0; n < 40 && s.opened().count(QStringLiteral("78:1")) < 2; ++n) {
                if (s.sequencer().playPending())
                    s.passThePause();
                else
                    s.finishSound();
            }
            QCOMPARE(s.opened().count(QStringLiteral("78:1")), 2);
            QCOMPARE(s.playing(), QStringLiteral("78:1"));
        } else {
            s.goTo(78, 6);
            QCOMPARE(r.view(), (PageHalf{3, 1}));
            if (path == QLatin1String("typed ayah")) {
                r.typeAya(QStringLiteral("1"));
            } else if (path == QLatin1String("stepped ayah")) {
                r.stepAya(2);
            } else if (path == QLatin1String("advance")) {
                r.setTranslationSound(false);
                s.goTo(1, 7);
                r.play();
                s.finishSound();
                QCOMPARE(s.playing(), QStringLiteral("78:0"));
            } else if (path == QLatin1String("index jump 78:1")) {
                s.goTo(78, 1);
            } else if (path == QLatin1String("index jump 114:1")) {
                s.goTo(78, 1);
                s.goTo(114, 1);
            } else if (path == QLatin1String("from field")) {
                r.setMode(PlayMode::Range);
                r.typeOption(RepeatField::FromAya, QStringLiteral("2"));
            } else if (path == QLatin1String("from arrow")) {
                r.setMode(PlayMode::Range);
                r.clickOptionArrow(RepeatField::FromAya, 2);
            }
        }
        QCOMPARE(ayaLabel(r.currSora(), r.currAya()), ayaLabel(sora, aya));
        QVERIFY(r.viewHoldsCurrentAya());
        QCOMPARE(r.view(), view);
        QVERIFY2(starts.faults().isEmpty(), qPrintable(starts.faults().join(", ")));
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // Every navigation, during a continuous recitation and during the pause of a range run,
    // ends the chain: the player closed, the turn timer stopped, the pending play dropped, the
    // run disarmed; nothing plays by itself afterwards, and the next play starts from the new
    // current ayah. Each starts from 78:3, which runs over into half 2 (its turn timer runs).
    void navigationEndsTheChain_data()
    {
        QTest::addColumn<QString>("navigation");
        QTest::addColumn<bool>("inPause");
        QTest::addColumn<QString>("current"); // afterwards
        const std::pair<const char *, const char *> navigations[] = {
            // The half steps go from the half on view: 78:3 runs over into half 2.
            {"half forward", "78:3"}, {"half back", "1:1"},    {"typed page", "114:0"},
            {"surah list", "1:1"},    {"first surah", "1:1"},  {"previous surah", "1:1"},
            {"next surah", "79:0"},   {"last surah", "114:0"}, {"typed ayah", "78:5"},
            {"stepped ayah", "78:4"}, {"index jump", "114:2"}};
        for (bool inPause : {false, true})
            for (const auto &[how, current] : navigations)
                QTest::addRow("%s, %s", how, inPause ? "range pause" : "recitation")
                    << QString::fromLatin1(how) << inPause << QString::fromLatin1(current);
    }
    void navigationEndsTheChain()
    {
        QFETCH(QString, navigation);
        QFETCH(bool, inPause);
        QFETCH(QString, current);
        PlaybackScene s;
        ReadingSession &r = s.session();
        if (inPause) {
            startRun(s, 78, {"3", "4", "1", "1", "60"}, false);
            s.finishSound();
            QVERIFY(s.sequencer().playPending());
            QVERIFY(s.sequencer().repeatRun() != RepeatRun{});
        } else {
            r.setTranslationSound(false);
            s.goTo(78, 3);
            r.play();
            QVERIFY(s.follower().delayTimerEnabled());
        }
        QCOMPARE(ayaLabel(r.currSora(), r.currAya()), QStringLiteral("78:3"));
        QVERIFY(s.player().opened());
        const int openedBefore = int(s.opened().size());

        navigate(s, navigation);

        QCOMPARE(ayaLabel(r.currSora(), r.currAya()), current);
        QVERIFY(!s.player().opened());
        QVERIFY(!s.follower().delayTimerEnabled());
        QVERIFY(!s.sequencer().playPending());
        QCOMPARE(s.sequencer().repeatRun(), RepeatRun{});
        // Neither the dropped play nor anything else plays by itself.
        s.passThePause();
        s.finishSound();
        QCOMPARE(s.opened().size(), openedBefore);
        QVERIFY(!s.player().opened());

        r.play();
        QCOMPARE(s.opened().size(), openedBefore + 1);
        QCOMPARE(s.playing(), current);
        QVERIFY(s.soundPlays());
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // Range options typed in surah 79 (from 40 to 46) kept into another surah, the repeat
    // button there, a half step, and range mode left and entered again: the position never
    // reads surah 0 or a page outside 1..24, no correction of the option fields loops, and the
    // reader goes on with a half page on view.
    void rangeOptionsFromAnotherSurah_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("forward");
        QTest::newRow("last surah, a half back") << int(SoraButton::Last) << false;
        QTest::newRow("last surah, a half forward") << int(SoraButton::Last) << true;
        QTest::newRow("first surah, a half forward") << int(SoraButton::First) << true;
        QTest::newRow("next surah, a half back") << int(SoraButton::Next) << false;
        QTest::newRow("previous surah, a half back") << int(SoraButton::Previous) << false;
    }
    void rangeOptionsFromAnotherSurah()
    {
        QFETCH(int, button);
        QFETCH(bool, forward);
        PlaybackScene s;
        ReadingSession &r = s.session();
        QStringList wrong;
        int fieldChanges = 0;
        QObject watch;
        const auto check = [&](const char *where) {
            if (!isReaderSora(r.currSora()) || r.currPage() < firstPage ||
                r.currPage() > lastPage || !isReaderHalf(r.view()))
                wrong << QStringLiteral("%1: %2:%3 on %4/%5")
                             .arg(QLatin1String(where))
                             .arg(r.currSora())
                             .arg(r.currAya())
                             .arg(r.currPage())
                             .arg(r.currHalf());
        };
        QObject::connect(&r, &ReadingSession::placeChanged, &watch, [&] { check("position"); });
        QObject::connect(&r, &ReadingSession::pageLabelsChanged, &watch, [&](int, int viewPage) {
            if (viewPage < firstPage || viewPage > lastPage)
                wrong << QStringLiteral("page label %1").arg(viewPage);
        });
        QObject::connect(&r, &ReadingSession::placeChanged, &watch, [&](const ReadingPlace &p) {
            if (placeControls(p).soraItem < 0)
                wrong << QStringLiteral("no surah item");
        });
        QObject::connect(&r, &ReadingSession::optionFieldChanged, &watch, [&] { ++fieldChanges; });
        constexpr int fewChanges = 100; // a correction that loops makes far more, or never ends

        r.chooseSoraItem(2);
        QCOMPARE(r.currSora(), 79);
        r.setMode(PlayMode::Range);
        r.typeOption(RepeatField::FromAya, QStringLiteral("40"));
        r.typeOption(RepeatField::ToAya, QStringLiteral("46"));
        QCOMPARE(ayaLabel(r.currSora(), r.currAya()), QStringLiteral("79:40"));
        QCOMPARE(r.view(), (PageHalf{4, 1}));
        check("options typed");

        const std::pair<const char *, std::function<void()>> steps[] = {
            {"surah button", [&] { r.soraButton(SoraButton(button)); }},
            {"repeat", [&] { r.repeat(); }},
            {"half step", [&] { r.stepHalf(forward); }},
            {"continuous mode", [&] { r.setMode(PlayMode::Continuous); }},
            {"range mode", [&] { r.setMode(PlayMode::Range); }},
        };
        for (const auto &[name, step] : steps) {
            fieldChanges = 0;
            step();
            QCoreApplication::processEvents();
            check(name);
            QVERIFY2(
                fieldChanges < fewChanges,
                qPrintable(QStringLiteral("%1: %2 field changes").arg(name).arg(fieldChanges)));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
        // The kept range names ayat the new surah lacks: the repeat is refused with the
        // invalid-entry window, and no sound is looked for.
        QVERIFY(s.log->contains(QStringLiteral("invalid entry")));
        QVERIFY(s.dialogs.shown.isEmpty());
        // The reader goes on: a half page on view, range mode with its fields editable.
        QVERIFY(isReaderHalf(r.view()));
        QVERIFY(r.repeatEnabled());
        QVERIFY(!s.field(RepeatField::FromAya).readOnly);
        QVERIFY(!s.sequencer().playPending());
    }

    // The spoken translation after a recitation is that of the current ayah, found by its
    // surah and ayah, even when the half on view no longer holds it: no missing file is
    // reported for a file that is there.
    void translationFoundByTheCurrentAyah_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("aya"); // of surah 78
        QTest::addColumn<PageHalf>("turnedTo");
        QTest::newRow("continuous") << "continuous" << 2 << PageHalf{2, 2};
        QTest::newRow("ayah by ayah") << "ayah by ayah" << 2 << PageHalf{2, 2};
        QTest::newRow("range mode, play button") << "range play" << 2 << PageHalf{2, 2};
        QTest::newRow("range run") << "range run" << 2 << PageHalf{2, 2};
        QTest::newRow("an ayah that ends its half, next page on view")
            << "ayah by ayah" << 5 << PageHalf{3, 1};
        QTest::newRow("translation button") << "button" << 2 << PageHalf{2, 2};
    }
    void translationFoundByTheCurrentAyah()
    {
        QFETCH(QString, how);
        QFETCH(int, aya);
        QFETCH(PageHalf, turnedTo);
        PlaybackScene s;
        ReadingSession &r = s.session();
        if (how == QLatin1String("range run")) {
            startRun(s, 78, {QString::number(aya), QString::number(aya), "1", "1", "1"}, true);
        } else {
            r.setTranslationSound(how != QLatin1String("button"));
            r.setMode(how == QLatin1String("continuous")   ? PlayMode::Continuous
                      : how == QLatin1String("range play") ? PlayMode::Range
                                                           : PlayMode::AyaByAya);
            s.goTo(78, aya);
            r.play();
        }
        QCOMPARE(s.playing(), ayaLabel(78, aya));
        // The view turns on while the ayah plays, as the turn timer does.
        s.follower().turnHalfInAya();
        QCOMPARE(r.view(), turnedTo);
        QVERIFY(!r.viewHoldsCurrentAya());
        s.finishSound();
        if (s.sequencer().playPending())
            s.passThePause();
        if (how == QLatin1String("button"))
            r.playTranslation();
        QCOMPARE(s.opened(),
                 (QStringList{ayaLabel(78, aya), QLatin1Char('t') + ayaLabel(78, aya)}));
        QCOMPARE(s.player().fileName(), playbackfixture::translationPath(s.work.path(), 78, aya));
        QVERIFY(s.soundPlays());
        QVERIFY2(s.dialogs.shown.isEmpty(), qPrintable(s.dialogs.texts().join('\n')));
    }

    // Faults met in use, each on the path a user takes.

    // A repeat run of an ayah that ends its half page, switched to continuous mode while it
    // plays: the view stays on the ayah while it repeats, and after the run.
    void continuousChosenDuringARunKeepsTheView()
    {
        PlaybackScene s;
        ReadingSession &r = s.session();
        startRun(s, 78, {"5", "5", "2", "2", "1"}, false);
        QCOMPARE(s.playing(), QStringLiteral("78:5"));
        QCOMPARE(r.view(), (PageHalf{2, 2}));
        r.setMode(PlayMode::Continuous);
        QVERIFY(s.runToEnd());
        QCOMPARE(s.opened(), (QStringList{"78:5", "78:5", "78:5", "78:5"}));
        QCOMPARE(ayaLabel(r.currSora(), r.currAya()), QStringLiteral("78:5"));
        QCOMPARE(r.view(), (PageHalf{2, 2}));
        QVERIFY(!s.log->contains(QStringLiteral("follow show 3/1")));
    }

    // A click on a title line leaves no ayah current; play then recites the surah's first.
    void playAfterATitleLine_data()
    {
        QTest::addColumn<int>("sora");
        QTest::addColumn<QString>("first");
        QTest::newRow("a surah with an opening") << 79 << "79:0";
        QTest::newRow("surah 1") << 1 << "1:1";
    }
    void playAfterATitleLine()
    {
        QFETCH(int, sora);
        QFETCH(QString, first);
        PlaybackScene s;
        ReadingSession &r = s.session();
        r.setTranslationSound(false);
        r.setMode(PlayMode::AyaByAya);
        r.go(navigation::titleLine(sora, r.place()), How::Navigate);
        QCOMPARE(r.currAya(), -1);
        r.play();
        QCOMPARE(s.opened(), QStringList{first});
        QCOMPARE(ayaLabel(r.currSora(), r.currAya()), first);
        QVERIFY(r.viewHoldsCurrentAya());
        QVERIFY2(s.dialogs.shown.isEmpty(), qPrintable(s.dialogs.texts().join('\n')));
    }

    // A recitation that has ended by itself is no recitation going on: Space plays again.
    void anEndedSoundIsNotReciting()
    {
        PlaybackScene s;
        ReadingSession &r = s.session();
        r.setTranslationSound(false);
        r.setMode(PlayMode::AyaByAya);
        QVERIFY(!r.reciting());
        QVERIFY(!r.soundOpen());
        s.goTo(1, 2);
        r.play();
        QVERIFY(r.reciting());
        s.finishSound();
        QVERIFY(s.endedAlready());
        QVERIFY(!r.reciting());
        r.play();
        QCOMPARE(s.opened(), (QStringList{"1:2", "1:2"}));
        QVERIFY(r.reciting());
        r.pause();
        QVERIFY(!r.reciting());
        QVERIFY(r.soundOpen());
    }

    // The right button opens the ayah's menu: the view goes on following the reciter.
    void rightClickKeepsFollowing()
    {
        PlaybackScene s;
        ReadingSession &r = s.session();
        r.setTranslationSound(false);
        s.goTo(78, 3);
        r.play();
        QVERIFY(s.follower().delayTimerEnabled());
        r.clickPage(Qt::RightButton, 100, 330);
        QVERIFY(s.follower().delayTimerEnabled());
        r.clickPage(Qt::LeftButton, 5000, 5000); // beside every line
        QVERIFY(!s.follower().delayTimerEnabled());
    }

    // A run whose sound cannot start is over: nothing goes on from it, and it is not logged.
    void aRunBrokenByAMissingSoundIsOver()
    {
        PlaybackScene s(playbackfixture::small(), {}, false);
        s.startAudio();
        s.device->removeFile(ayaSoundPath(1, 3, 2, s.work.path()));
        QList<ReviewRun> logged;
        QObject::connect(&s.session(), &ReadingSession::reviewed, &s.session(),
                         [&](const ReviewRun &run) { logged << run; });
        ReadingSession &r = s.session();
        startRun(s, 1, {"2", "4", "1", "1", "1"}, false);
        QCOMPARE(s.playing(), QStringLiteral("1:2"));
        s.finishSound();
        s.passThePause();
        QCOMPARE(s.dialogs.shown.size(), 1); // the box for a3
        QVERIFY(!s.player().opened());
        QCOMPARE(s.sequencer().repeatRun().rangeRepeatLeft, 0);
        // The translation button recites the translation of 1:3, and nothing after it.
        r.playTranslation();
        QVERIFY(s.runToEnd());
        QVERIFY(!s.opened().contains(QStringLiteral("1:4")));
        QCOMPARE(s.opened().last(), QStringLiteral("t1:3"));
        QVERIFY(logged.isEmpty());
    }

    // An ayah that runs from half 2 of one page onto the next page is recited from where it
    // begins, whatever half it was made current on, and the view turns onto the next page.
    void anAyahOntoTheNextPage()
    {
        std::vector<fixtures::LineRow> lines = playbackfixture::small();
        for (fixtures::LineRow &row : lines) {
            if (row.sora == 78 && row.aya == 5)
                row = {2, 2, 78, 5, 10, 400, 300};
            if (row.sora == 78 && row.aya == 6)
                row = {3, 1, 78, 6, 10, 400, 40, 1, 30, 120};
        }
        lines.push_back({2, 2, 78, 6, 10, 400, 340, 1, 30, 120});
        PlaybackScene s(lines);
        ReadingSession &r = s.session();
        r.setTranslationSound(false);
        r.setMode(PlayMode::AyaByAya);
        s.goTo(78, 4);
        r.stepHalf(true);
        QCOMPARE(ayaLabel(r.currSora(), r.currAya()), QStringLiteral("78:6"));
        QCOMPARE(r.view(), (PageHalf{3, 1}));
        r.play();
        QCOMPARE(s.playing(), QStringLiteral("78:6"));
        QCOMPARE(r.view(), (PageHalf{2, 2}));
        s.device->advance(s.player().length() / 2);
        s.follower().delayAya_tmTimer();
        QCOMPARE(r.view(), (PageHalf{3, 1}));
        QVERIFY(r.viewHoldsCurrentAya());
        QVERIFY2(s.dialogs.shown.isEmpty(), qPrintable(s.dialogs.texts().join('\n')));
    }
};

QURAN_TEST(ReadingSessionTest)
#include "tst_readingsession.moc"
