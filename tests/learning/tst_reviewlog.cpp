// The review log: its lines as a table, appends across a restart, a damaged log, the per-surah
// summary, and the progress chart drawn from a generated log (saved as PNG files when
// QURAN_LEARNING_SHOTS names a folder, to be looked at).
#include "learning/learningtexts.h"
#include "learning/progresswindow.h"
#include "learning/reviewlog.h"
#include "shell/readerstyle.h"
#include "tests/common/testfiles.h"
#include "tests/common/testregistry.h"
#include "tests/learning/learningfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate today(2024, 5, 31);

// A log of a learner who reviews the last surahs often, the middle ones now and then, and has
// not yet come to the first ones of the part.
std::vector<ReviewRun> generatedLog()
{
    std::vector<ReviewRun> runs;
    QRandomGenerator random(18);
    for (int day = 120; day >= 0; --day) {
        const QDate date = today.addDays(-day);
        for (int sora = 93; sora <= 114; ++sora) {
            // The shorter the surah (the later), the more often it comes up.
            if (int(random.bounded(100)) < (sora - 88) * 3)
                runs.push_back({date, sora, 1, ayaCount(sora), 1 + int(random.bounded(3))});
        }
        if (day % 9 == 0)
            runs.push_back({date, 1, 1, 7, 3});
        if (day > 40 && day % 20 == 0)
            runs.push_back({date, 88, 1, 26, 1});
        if (day == 45)
            runs.push_back({date, 86, 1, 17, 1});
        if (day == 12 || day == 25)
            runs.push_back({date, 91, 1, 15, 1});
        if (day == 20)
            runs.push_back({date, 92, 1, 21, 2});
        if (day < 6)
            runs.push_back({date, 90, 1, 10, 2});
    }
    return runs;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<ReviewRun>)
Q_DECLARE_METATYPE(QList<ReviewRun>)

class ReviewLogTest : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("valid");
        QTest::newRow("a run") << QByteArray("2024-05-01\t98\t1\t8\t3") << true;
        QTest::newRow("opening formula") << QByteArray("2024-05-01\t78\t0\t40\t1") << true;
        QTest::newRow("surah 1") << QByteArray("2024-05-01\t1\t1\t7\t1") << true;
        QTest::newRow("carriage return") << QByteArray("2024-05-01\t98\t5\t5\t1\r") << true;
        QTest::newRow("no such day") << QByteArray("2024-02-30\t98\t1\t8\t1") << false;
        QTest::newRow("short date") << QByteArray("2024-5-1\t98\t1\t8\t1") << false;
        QTest::newRow("missing plays") << QByteArray("2024-05-01\t98\t1\t8") << false;
        QTest::newRow("extra field") << QByteArray("2024-05-01\t98\t1\t8\t1\t9") << false;
        QTest::newRow("letters") << QByteArray("2024-05-01\t98\tone\t8\t1") << false;
        QTest::newRow("negative") << QByteArray("2024-05-01\t98\t-1\t8\t1") << false;
        QTest::newRow("blanks for tabs") << QByteArray("2024-05-01 98 1 8 1") << false;
        QTest::newRow("surah outside") << QByteArray("2024-05-01\t2\t1\t8\t1") << false;
        QTest::newRow("surah 1 ayah 0") << QByteArray("2024-05-01\t1\t0\t7\t1") << false;
        QTest::newRow("past the last ayah") << QByteArray("2024-05-01\t98\t1\t9\t1") << false;
        QTest::newRow("reversed") << QByteArray("2024-05-01\t98\t5\t4\t1") << false;
        QTest::newRow("no plays") << QByteArray("2024-05-01\t98\t1\t8\t0") << false;
        QTest::newRow("huge number") << QByteArray("2024-05-01\t98\t1\t8\t99999999999") << false;
    }
    // Each line alone, and between a comment, a blank line and a good line: only the line
    // itself is judged.
    void lines()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, valid);
        const QByteArray bytes = "# comment\n\n" + line + "\n2024-05-02\t112\t1\t4\t2\n";
        const ReviewLogContents contents = parseReviewLog(bytes);
        QCOMPARE(contents.damagedLines, valid ? 0 : 1);
        QCOMPARE(contents.runs.size(), std::size_t(valid ? 2 : 1));
        QCOMPARE(contents.runs.back(), (ReviewRun{QDate(2024, 5, 2), 112, 1, 4, 2}));
        if (valid) {
            // Written back, a run reads the same.
            const ReviewRun run = contents.runs.front();
            QCOMPARE(parseReviewLog(reviewLine(run)).runs.front(), run);
        }
    }

    // A continuous play's line: ayat recited to their end one after another make one run; a
    // skip, the surah's last ayah and the end of the play each tell it; the opening formula
    // (ayah 0) counts for nothing.
    void continuousPlay_data()
    {
        QTest::addColumn<QList<QPoint>>("recited"); // (surah, ayah) in order
        QTest::addColumn<QList<ReviewRun>>("told");
        const QDate d = today;
        QTest::newRow("three ayat, then the end") << QList<QPoint>{{98, 1}, {98, 2}, {98, 3}}
                                                  << QList<ReviewRun>{{d, 98, 1, 3, 1}};
        QTest::newRow("a skip ends the run") << QList<QPoint>{{98, 1}, {98, 2}, {98, 5}, {98, 6}}
                                             << QList<ReviewRun>{{d, 98, 1, 2, 1}, {d, 98, 5, 6, 1}};
        QTest::newRow("the surah's end") << QList<QPoint>{{112, 3}, {112, 4}, {113, 1}}
                                         << QList<ReviewRun>{{d, 112, 3, 4, 1}, {d, 113, 1, 1, 1}};
        QTest::newRow("another surah") << QList<QPoint>{{99, 2}, {100, 3}}
                                       << QList<ReviewRun>{{d, 99, 2, 2, 1}, {d, 100, 3, 3, 1}};
        QTest::newRow("a skip onto a last ayah") << QList<QPoint>{{114, 1}, {112, 4}}
                                                 << QList<ReviewRun>{{d, 114, 1, 1, 1}, {d, 112, 4, 4, 1}};
        QTest::newRow("the opening formula") << QList<QPoint>{{1, 0}, {1, 1}, {1, 2}}
                                             << QList<ReviewRun>{{d, 1, 1, 2, 1}};
        QTest::newRow("nothing recited") << QList<QPoint>{{98, 0}} << QList<ReviewRun>{};
    }
    void continuousPlay()
    {
        QFETCH(QList<QPoint>, recited);
        QFETCH(QList<ReviewRun>, told);
        ContinuousReview review;
        QList<ReviewRun> runs;
        for (const QPoint &aya : recited)
            for (const ReviewRun &run : review.recited(aya.x(), aya.y(), today))
                runs << run;
        if (const std::optional<ReviewRun> last = review.end())
            runs << *last;
        QCOMPARE(runs, told);
        QVERIFY(!review.end()); // told once
    }

    // A last line without its line break still counts.
    void lastLineWithoutBreak()
    {
        const ReviewLogContents contents = parseReviewLog("2024-05-01\t98\t1\t8\t3");
        QCOMPARE(contents.runs.size(), std::size_t(1));
        QCOMPARE(contents.damagedLines, 0);
    }

    // Appended runs come back after a restart; an invalid one is refused; the file has a
    // comment line saying what the columns are.
    void appendAcrossARestart()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("data/review-log.tsv"));
        const ReviewRun first{QDate(2024, 5, 1), 98, 1, 8, 3};
        const ReviewRun second{QDate(2024, 5, 2), 78, 0, 40, 1};
        {
            ReviewLog log(file, InterfaceLanguage::Arabic);
            QVERIFY(log.load());
            QVERIFY(log.append(first));
            QVERIFY(log.append(second));
            QVERIFY(!log.append({QDate(2024, 5, 2), 78, 5, 4, 1}));
            QCOMPARE(log.runs().size(), std::size_t(2));
        }
        QVERIFY(readFile(file).startsWith("# date\t"));
        ReviewLog again(file, InterfaceLanguage::Arabic);
        QVERIFY(again.load());
        QCOMPARE(again.runs(), (std::vector<ReviewRun>{first, second}));
        QVERIFY(!again.hasMessage());
        // A line added by someone else meanwhile stays when this log appends.
        writeFile(file, readFile(file) + "2024-05-03\t100\t1\t11\t1");
        QVERIFY(again.append({QDate(2024, 5, 4), 101, 1, 11, 1}));
        QCOMPARE(parseReviewLog(readFile(file)).runs.size(), std::size_t(4));
    }

    // A log that cannot be read (a folder in its place) is neither set aside nor written
    // over; the message says it cannot be read.
    void unreadableLogIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("review-log.tsv"));
        QVERIFY(QDir().mkpath(file));
        ReviewLog log(file, InterfaceLanguage::Arabic);
        QVERIFY(!log.load());
        const QString unreadable =
            learningText(LearningText::LogUnreadable, InterfaceLanguage::Arabic).arg(file);
        QVERIFY(unreadable.contains(QChar(0x2066) + file + QChar(0x2069)));
        QCOMPARE(log.takeMessage(), unreadable);
        QVERIFY(!log.append({QDate(2024, 5, 4), 100, 1, 11, 1}));
        QCOMPARE(log.takeMessage(), unreadable);
        QVERIFY(QFileInfo(file).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("review-log.tsv")});
    }

    // Two readers appending to one log: every run of both stays, and each log's runs become
    // what the file holds, so the chart of either shows both.
    void twoReadersOnOneLog()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("review-log.tsv"));
        ReviewLog a(file, InterfaceLanguage::Arabic);
        ReviewLog b(file, InterfaceLanguage::Russian);
        QVERIFY(a.load());
        QVERIFY(b.load());
        const ReviewRun one{QDate(2024, 5, 1), 98, 1, 8, 3};
        const ReviewRun two{QDate(2024, 5, 1), 100, 1, 11, 1};
        const ReviewRun three{QDate(2024, 5, 2), 78, 0, 40, 2};
        QVERIFY(a.append(one));
        QVERIFY(b.append(two));
        QVERIFY(a.append(three));
        const std::vector<ReviewRun> all{one, two, three};
        QCOMPARE(a.runs(), all);
        QCOMPARE(parseReviewLog(readFile(file)).runs, all);
        QVERIFY(!QFile::exists(file + QStringLiteral(".lock")));
    }

    // Damaged lines: the file is set aside as it was, the sound lines are written back, the
    // message comes once in the interface language; appending goes on in the new file.
    void damagedLog()
    {
        for (InterfaceLanguage language : {InterfaceLanguage::Arabic, InterfaceLanguage::Russian}) {
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("review-log.tsv"));
            const QByteArray damaged = "2024-05-01\t98\t1\t8\t3\n\x01\x02garbage\n"
                                       "2024-05-02\t99\t1\t8\n2024-05-03\t99\t1\t8\t2\n";
            writeFile(file, damaged);
            ReviewLog log(file, language);
            QSignalSpy queued(&log, &ReviewLog::messageQueued);
            QVERIFY(!log.load());
            QCOMPARE(log.runs().size(), std::size_t(2));
            const QStringList aside =
                QDir(dir.path()).entryList({QStringLiteral("review-log.tsv.damaged-*")});
            QCOMPARE(aside.size(), 1);
            QCOMPARE(readFile(dir.filePath(aside.first())), damaged);
            QCOMPARE(queued.count(), 1);
            QCOMPARE(log.takeMessage(),
                     learningText(LearningText::LogDamaged, language)
                         .arg(QDir::toNativeSeparators(dir.filePath(aside.first())))
                         .arg(2));
            QVERIFY(!log.hasMessage());
            QVERIFY(log.append({QDate(2024, 5, 4), 100, 1, 11, 1}));

            ReviewLog restarted(file, language);
            QVERIFY(restarted.load());
            QCOMPARE(restarted.runs().size(), std::size_t(3));
            QVERIFY(!restarted.hasMessage());
        }
    }

    // A failed write keeps the log as it was and says so.
    void failedAppend()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("file")), "x");
        ReviewLog log(dir.filePath(QStringLiteral("file/review-log.tsv")),
                      InterfaceLanguage::Russian);
        QVERIFY(log.load());
        QVERIFY(!log.append({QDate(2024, 5, 4), 100, 1, 11, 1}));
        QVERIFY(log.runs().empty());
        QVERIFY(log.takeMessage().startsWith(QStringLiteral("Не удалось записать журнал")));
    }

    // The last 30 days are today and the 29 before; the last review is the latest date; the
    // summary holds every surah of the reader in the list's order.
    void summary()
    {
        const std::vector<ReviewRun> runs = {
            {today, 98, 1, 8, 2},
            {today.addDays(-29), 98, 1, 4, 1},
            {today.addDays(-30), 98, 1, 8, 5},
            {today.addDays(-3), 1, 1, 7, 1},
            {today.addDays(-40), 114, 1, 6, 1},
            {today.addDays(2), 113, 1, 5, 1}, // a clock set wrong: counts as today
        };
        const std::vector<SurahReview> summary = summarizeReviews(runs, today);
        QCOMPARE(summary.size(), std::size_t(38));
        QCOMPARE(summary.front().sora, 1);
        QCOMPARE(summary[1].sora, 78);
        QCOMPARE(summary.back().sora, 114);
        auto of = [&](int sora) { return summary[std::size_t(soraItemIndex(sora))]; };
        QCOMPARE(of(98).lastReviewed, today);
        QCOMPARE(of(98).runsIn30Days, 2);
        QCOMPARE(of(98).playsIn30Days, 3);
        QCOMPARE(of(98).daysSince, 0);
        QCOMPARE(of(1).daysSince, 3);
        QCOMPARE(of(114).runsIn30Days, 0);
        QCOMPARE(of(114).daysSince, 40);
        QCOMPARE(of(113).daysSince, 0);
        QCOMPARE(of(80).daysSince, -1);
        QVERIFY(!of(80).lastReviewed.isValid());
    }

    // What a bar counts, from a crafted log: the whole passes over a surah in a day, however
    // the day's runs cut it; a day that leaves an ayah out is no review.
    void reviewsCountWholePasses_data()
    {
        QTest::addColumn<std::vector<ReviewRun>>("runs");
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("reviews");
        QTest::addColumn<int>("ayat");
        QTest::addColumn<int>("daysSince");
        using R = std::vector<ReviewRun>;
        QTest::newRow("112 repeated for 3 passes") << R{{today, 112, 1, 4, 3}} << 112 << 3 << 4 << 0;
        QTest::newRow("98 heard in two pieces")
            << R{{today, 98, 1, 4, 1}, {today, 98, 5, 8, 1}} << 98 << 1 << 8 << 0;
        QTest::newRow("98 in two pieces on two days")
            << R{{today.addDays(-1), 98, 1, 4, 1}, {today, 98, 5, 8, 1}} << 98 << 0 << 8 << 0;
        QTest::newRow("ayah by ayah, every ayah")
            << R{{today, 112, 1, 1, 1}, {today, 112, 2, 2, 1}, {today, 112, 3, 3, 1},
                 {today, 112, 4, 4, 1}}
            << 112 << 1 << 4 << 0;
        QTest::newRow("a pass and a half")
            << R{{today, 112, 1, 4, 1}, {today, 112, 1, 2, 1}} << 112 << 1 << 4 << 0;
        QTest::newRow("two passes of one part and one of the rest")
            << R{{today, 98, 1, 4, 2}, {today, 98, 5, 8, 1}} << 98 << 1 << 8 << 0;
        QTest::newRow("the opening formula and the ayat")
            << R{{today, 112, 0, 4, 2}} << 112 << 2 << 4 << 0;
        QTest::newRow("one ayah short") << R{{today.addDays(-2), 112, 1, 3, 5}} << 112 << 0 << 3 << 2;
        QTest::newRow("whole days over a week")
            << R{{today.addDays(-6), 1, 1, 7, 1}, {today.addDays(-3), 1, 1, 7, 2},
                 {today.addDays(-3), 1, 1, 3, 1}}
            << 1 << 3 << 7 << 3;
        QTest::newRow("a review before the 30 days is not counted")
            << R{{today.addDays(-31), 114, 1, 6, 1}, {today.addDays(-4), 114, 1, 3, 1}} << 114
            << 0 << 3 << 4;
        QTest::newRow("never recited") << R{} << 80 << 0 << 0 << -1;
    }
    void reviewsCountWholePasses()
    {
        QFETCH(std::vector<ReviewRun>, runs);
        QFETCH(int, sora);
        QFETCH(int, reviews);
        QFETCH(int, ayat);
        QFETCH(int, daysSince);
        const std::vector<SurahReview> summary = summarizeReviews(runs, today);
        const SurahReview &s = summary[std::size_t(soraItemIndex(sora))];
        QCOMPARE(s.reviewsIn30Days, reviews);
        QCOMPARE(s.ayatIn30Days, ayat);
        QCOMPARE(s.daysSince, daysSince);
        QCOMPARE(s.lastReviewed.isValid(), daysSince >= 0);
        // No other surah is touched.
        for (const SurahReview &other : summary)
            if (other.sora != sora)
                QCOMPARE(other.reviewsIn30Days + other.ayatIn30Days + other.runsIn30Days, 0);
    }
};

class ProgressChartTest : public QObject
{
    Q_OBJECT

private slots:
    void colours_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("band"); // 0 today .. 3 longer, 4 never
        QTest::newRow("today") << 0 << 0;
        QTest::newRow("yesterday") << 1 << 0;
        QTest::newRow("two days") << 2 << 1;
        QTest::newRow("a week") << 7 << 1;
        QTest::newRow("eight days") << 8 << 2;
        QTest::newRow("thirty days") << 30 << 2;
        QTest::newRow("thirty-one") << 31 << 3;
        QTest::newRow("never") << -1 << 4;
    }
    // Each band of days has its own colour.
    void colours()
    {
        QFETCH(int, days);
        QFETCH(int, band);
        const int representative[] = {0, 5, 20, 100, -1};
        for (int b = 0; b < 5; ++b)
            QCOMPARE(reviewColour(days) == reviewColour(representative[b]), b == band);
    }

    // The chart of a generated log in both languages: a bar per surah in the list's order (right
    // to left in Arabic), bars as high as their counts and in their colours, the texts of a bar.
    void chartOfAGeneratedLog_data()
    {
        QTest::addColumn<bool>("russian");
        QTest::newRow("arabic") << false;
        QTest::newRow("russian") << true;
    }
    void chartOfAGeneratedLog()
    {
        QFETCH(bool, russian);
        const InterfaceLanguage language =
            russian ? InterfaceLanguage::Russian : InterfaceLanguage::Arabic;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("review-log.tsv"));
        QByteArray bytes;
        for (const ReviewRun &run : generatedLog())
            bytes += reviewLine(run);
        writeFile(file, bytes);
        ReviewLog log(file, language);
        QVERIFY(log.load());
        const std::vector<SurahReview> summary = summarizeReviews(log.runs(), today);

        const SurahNames names(learningfixture::names());
        ProgressWindow window(summary, names, language);
        window.resize(900, 480);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ProgressChart *chart = window.chart();
        QCOMPARE(window.objectName(), QStringLiteral("progress"));
        QCOMPARE(window.windowTitle(), learningText(LearningText::ProgressTitle, language));
        const QImage picture = chart->grab().toImage();

        const int of1 = soraItemIndex(1), of78 = soraItemIndex(78), of114 = soraItemIndex(114);
        // Surah 1 is the first bar in reading direction.
        if (russian)
            QVERIFY(chart->barSlot(of1).right() < chart->barSlot(of78).left());
        else
            QVERIFY(chart->barSlot(of1).left() > chart->barSlot(of78).right());
        std::vector<int> heights;
        for (int i = 0; i < int(summary.size()); ++i) {
            const SurahReview &s = summary[std::size_t(i)];
            const QRect slot = chart->barSlot(i);
            // The bar's colour just above the base line, in the middle of its slot.
            const QColor base = picture.pixelColor(slot.center().x(), slot.bottom() - 1);
            QCOMPARE(base, reviewColour(s.daysSince));
            // Its top: the highest row of that colour in the middle column.
            int top = slot.bottom() - 1;
            while (top > slot.top() && picture.pixelColor(slot.center().x(), top - 1) == base)
                --top;
            heights.push_back(slot.bottom() - top + 1);
            QVERIFY(heights.back() >= 3);
            if (s.reviewsIn30Days == 0)
                QVERIFY(heights.back() <= 4);
            QCOMPARE(chart->barAt(slot.center()), i);
        }
        // More reviews, a taller bar.
        for (std::size_t i = 0; i < summary.size(); ++i)
            for (std::size_t j = 0; j < summary.size(); ++j)
                if (summary[i].reviewsIn30Days > summary[j].reviewsIn30Days)
                    QVERIFY(heights[i] >= heights[j]);
        const auto tallest =
            std::size_t(std::max_element(heights.begin(), heights.end()) - heights.begin());
        QVERIFY(summary[tallest].reviewsIn30Days > 10);
        // By night the chart's paper is dark and its bars keep their colours.
        {
            const QPoint paper(chart->plotArea().center().x(), 3);
            QVERIFY(picture.pixelColor(paper).lightness() > 230);
            readerstyle::setNight(true);
            const QImage night = chart->grab().toImage();
            readerstyle::setNight(false);
            QVERIFY(night.pixelColor(paper).lightness() < 40);
            const QRect slot = chart->barSlot(int(tallest));
            QCOMPARE(night.pixelColor(slot.center().x(), slot.bottom() - 1),
                     reviewColour(summary[tallest].daysSince));
        }
        QVERIFY(summary[std::size_t(of114)].reviewsIn30Days >
                summary[std::size_t(of1)].reviewsIn30Days);
        QCOMPARE(summary[std::size_t(of78)].daysSince, -1);
        QVERIFY(chart->barText(of78).contains(
            learningText(LearningText::ProgressNeverTip, language).section(QLatin1Char('\n'), 1)));
        QVERIFY(chart->barText(of114).contains(russian ? QStringLiteral("Lyudi")
                                                       : QStringLiteral("الناس")));
        QVERIFY(chart->barText(int(tallest))
                    .contains(QString::number(summary[tallest].reviewsIn30Days)));
        // Every surah number shows apart from its neighbours', and every legend text whole.
        for (int i = 0; i + 1 < int(summary.size()); ++i) {
            QVERIFY(chart->rect().contains(chart->labelRect(i)));
            QVERIFY2(!chart->labelRect(i).intersects(chart->labelRect(i + 1)),
                     qPrintable(QString::number(summary[std::size_t(i)].sora)));
            QVERIFY(!chart->labelRect(i).intersects(chart->labelRect(i + 2)) ||
                    i + 2 >= int(summary.size()));
        }
        const auto legend = chart->legendPlaces();
        QCOMPARE(legend.size(), std::size_t(5));
        for (std::size_t i = 0; i < legend.size(); ++i) {
            QVERIFY2(chart->rect().contains(legend[i].label), qPrintable(legend[i].text));
            QVERIFY(legend[i].label.width() >
                    chart->fontMetrics().horizontalAdvance(legend[i].text));
            for (std::size_t j = i + 1; j < legend.size(); ++j)
                QVERIFY(!legend[i].label.intersects(legend[j].label) &&
                        !legend[i].label.intersects(legend[j].swatch));
        }

        const QString shots = qEnvironmentVariable("QURAN_LEARNING_SHOTS");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            QVERIFY(window.grab().save(QDir(shots).filePath(
                russian ? QStringLiteral("progress-ru.png") : QStringLiteral("progress-ar.png"))));
        }
    }
};

QURAN_TEST(ReviewLogTest)
QURAN_TEST(ProgressChartTest)
#include "tst_reviewlog.moc"
