// The review schedule: the rule as a table over crafted logs (read through the log's own
// parser, damaged lines and all), the order by urgency and the count of surahs due, and the
// schedule's tab of the progress window in both languages with a click on a row.
#include "content/surahfacts.h"
#include "learning/learningtexts.h"
#include "learning/progresswindow.h"
#include "learning/reviewschedule.h"
#include "learning/reviewscheduleview.h"
#include "tests/common/testregistry.h"
#include "tests/learning/learningfixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QTabWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

const QDate today(2024, 5, 31);

// Log lines of surah 98 on the given dates ("yyyy-MM-dd"), each a whole run.
QByteArray reviewsOf98(const QStringList &dates)
{
    QByteArray bytes = "# date\tsurah\tfirst ayah\tlast ayah\tplays\n";
    for (const QString &date : dates)
        bytes += date.toLatin1() + "\t98\t1\t8\t1\n";
    return bytes;
}

} // namespace

class ReviewScheduleTest : public QObject
{
    Q_OBJECT

private slots:
    // One surah's log, and where its schedule stands on `today` (2024-05-31).
    void rule_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("streak");
        QTest::addColumn<QDate>("last");

        QTest::newRow("reviewed today") << reviewsOf98({"2024-05-31"}) << QDate(2024, 6, 1) << 1
                                        << 1 << QDate(2024, 5, 31);
        QTest::newRow("reviewed yesterday: due today")
            << reviewsOf98({"2024-05-30"}) << today << 1 << 1 << QDate(2024, 5, 30);
        QTest::newRow("on time, four times: 1, 3, 7, 14, then 30 days")
            << reviewsOf98({"2024-05-01", "2024-05-02", "2024-05-05", "2024-05-12", "2024-05-26"})
            << QDate(2024, 6, 25) << 30 << 5 << QDate(2024, 5, 26);
        QTest::newRow("late by its interval exactly: still on time")
            << reviewsOf98({"2024-05-01", "2024-05-03"}) << QDate(2024, 5, 6) << 3 << 2
            << QDate(2024, 5, 3);
        QTest::newRow("late by more than its interval: back to one day")
            << reviewsOf98({"2024-05-01", "2024-05-04"}) << QDate(2024, 5, 5) << 1 << 1
            << QDate(2024, 5, 4);
        QTest::newRow("late after a long streak: back to one day")
            << reviewsOf98({"2024-03-01", "2024-03-02", "2024-03-05", "2024-03-12", "2024-04-12"})
            << QDate(2024, 4, 13) << 1 << 1 << QDate(2024, 4, 12);
        QTest::newRow("the same day twice counts once")
            << reviewsOf98({"2024-05-29", "2024-05-30", "2024-05-30"}) << QDate(2024, 6, 2) << 3
            << 2 << QDate(2024, 5, 30);
        QTest::newRow("early: the schedule stands")
            << reviewsOf98({"2024-05-20", "2024-05-21", "2024-05-22"}) << QDate(2024, 5, 24) << 3
            << 2 << QDate(2024, 5, 22);
        QTest::newRow("the longest interval stays 90 days")
            << reviewsOf98({"2023-01-01", "2023-01-02", "2023-01-05", "2023-01-12", "2023-01-26",
                            "2023-02-25", "2023-04-26", "2023-07-25", "2023-10-23"})
            << QDate(2024, 1, 21) << 90 << 9 << QDate(2023, 10, 23);
        QTest::newRow("lines out of date order")
            << reviewsOf98({"2024-05-05", "2024-05-01", "2024-05-02"}) << QDate(2024, 5, 12) << 7
            << 3 << QDate(2024, 5, 5);
        QTest::newRow("a date after today counts as today")
            << reviewsOf98({"2024-06-05"}) << QDate(2024, 6, 1) << 1 << 1 << today;
        QTest::newRow("damaged lines are left out")
            << QByteArray("2024-05-29\t98\t1\t8\t1\n"
                          "\x01garbage\n"
                          "2024-05-30\t98\t1\t9\t1\n"   // ayah 9 of an 8-ayah surah
                          "2024-02-30\t98\t1\t8\t1\n"   // no such date
                          "2024-05-30\t98\t1\t8\n"      // a column short
                          "2024-05-30\t77\t1\t8\t1\n")  // a surah the reader lacks
            << QDate(2024, 5, 30) << 1 << 1 << QDate(2024, 5, 29);
    }
    void rule()
    {
        QFETCH(QByteArray, log);
        QFETCH(QDate, due);
        QFETCH(int, interval);
        QFETCH(int, streak);
        QFETCH(QDate, last);
        const ReviewLogContents contents = parseReviewLog(log);
        const std::vector<SurahSchedule> schedule = reviewSchedule(contents.runs, today);
        QCOMPARE(schedule.size(), std::size_t(1));
        const SurahSchedule &s = schedule.front();
        QCOMPARE(s.sora, 98);
        QCOMPARE(s.due, due);
        QCOMPARE(s.intervalDays, interval);
        QCOMPARE(s.streak, streak);
        QCOMPARE(s.lastReviewed, last);
        QCOMPARE(s.overdueDays, int(due.daysTo(today)));
        QCOMPARE(s.isDue(), due <= today);
    }

    // A surah never reviewed has no entry; an empty or damaged-only log has no schedule.
    void never()
    {
        QVERIFY(reviewSchedule({}, today).empty());
        QVERIFY(reviewSchedule(parseReviewLog("garbage\n\n# comment\n").runs, today).empty());
        const std::vector<ReviewRun> runs = {{QDate(2024, 5, 30), 114, 1, 6, 1}};
        const std::vector<SurahSchedule> schedule = reviewSchedule(runs, today);
        QCOMPARE(schedule.size(), std::size_t(1));
        QCOMPARE(schedule.front().sora, 114);
    }

    // The most overdue first, then due today, then the soonest; equal urgency in the surah
    // list's order (1 before 78..114). The count holds those due today and overdue.
    void urgencyOrder()
    {
        const std::vector<ReviewRun> runs = {
            {QDate(2024, 5, 31), 112, 1, 4, 1}, // due tomorrow
            {QDate(2024, 5, 20), 113, 1, 5, 1}, // 10 days overdue
            {QDate(2024, 5, 30), 114, 1, 6, 1}, // due today
            {QDate(2024, 5, 30), 1, 1, 7, 1},   // due today, first in the list
            {QDate(2024, 5, 25), 78, 1, 40, 1}, // 5 days overdue
            {QDate(2024, 5, 26), 78, 1, 40, 1}, // ... on time: due 05-29, 2 days overdue
            {QDate(2024, 5, 29), 90, 1, 20, 1},
            {QDate(2024, 5, 30), 90, 1, 20, 1}, // on time: due 06-02
        };
        const std::vector<SurahSchedule> schedule = reviewSchedule(runs, today);
        QList<int> order, overdue;
        for (const SurahSchedule &s : schedule) {
            order << s.sora;
            overdue << s.overdueDays;
        }
        QCOMPARE(order, (QList<int>{113, 78, 1, 114, 112, 90}));
        QCOMPARE(overdue, (QList<int>{10, 2, 0, 0, -1, -2}));
        QCOMPARE(dueCount(schedule), 4);
    }

    // The schedule's tab in both languages: a row per entry in the same order, the status as
    // the table says it, and a click on a row asks for its surah and closes the window.
    void scheduleTab_data()
    {
        QTest::addColumn<bool>("russian");
        QTest::newRow("arabic") << false;
        QTest::newRow("russian") << true;
    }
    void scheduleTab()
    {
        QFETCH(bool, russian);
        const InterfaceLanguage language =
            russian ? InterfaceLanguage::Russian : InterfaceLanguage::Arabic;
        const std::vector<ReviewRun> runs = {
            {QDate(2024, 5, 31), 112, 1, 4, 1},
            {QDate(2024, 5, 20), 103, 1, 3, 1},
            {QDate(2024, 5, 30), 114, 1, 6, 1},
        };
        const std::vector<SurahSchedule> schedule = reviewSchedule(runs, today);
        const SurahNames names(learningfixture::names());
        ProgressWindow window({}, names, language, nullptr, schedule);
        window.resize(900, 480);
        window.showSchedule();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("progressTabs"));
        QVERIFY(tabs);
        QCOMPARE(tabs->currentWidget(), window.scheduleView());
        QCOMPARE(tabs->tabText(1), scheduleText(ScheduleText::TabTitle, language));
        // The keyboard turns the tabs from the close button, where the focus starts.
        auto *close = window.findChild<QPushButton *>(QStringLiteral("close_bt"));
        QVERIFY(close);
        close->setFocus();
        QTest::keyClick(close, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 0);
        QTest::keyClick(close, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(tabs->currentWidget(), window.scheduleView());
        QTest::keyClick(close, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 0);
        window.showSchedule();
        QTreeWidget *list = window.scheduleView()->list();
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(list->layoutDirection(), russian ? Qt::LeftToRight : Qt::RightToLeft);
        const QStringList statuses = {
            list->topLevelItem(0)->text(1), list->topLevelItem(1)->text(1),
            list->topLevelItem(2)->text(1)};
        QCOMPARE(statuses.at(0), scheduleText(ScheduleText::Overdue, language).arg(10));
        QCOMPARE(statuses.at(1), scheduleText(ScheduleText::DueToday, language));
        QCOMPARE(statuses.at(2), scheduleText(ScheduleText::Next, language)
                                     .arg(learningDate(QDate(2024, 6, 1), language))
                                     .arg(1));
        QVERIFY(statuses.at(0).contains(russian ? QStringLiteral("просрочено")
                                                : QStringLiteral("متأخرة")));
        QVERIFY(list->topLevelItem(0)->text(0).contains(russian ? QStringLiteral("Al-'Asr")
                                                               : QStringLiteral("العصر")));

        const QString shots = qEnvironmentVariable("QURAN_LEARNING_SHOTS");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            QVERIFY(window.grab().save(QDir(shots).filePath(
                russian ? QStringLiteral("schedule-ru.png") : QStringLiteral("schedule-ar.png"))));
        }

        QSignalSpy chosen(&window, &ProgressWindow::surahChosen);
        const QRect row = list->visualItemRect(list->topLevelItem(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toInt(), 114);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
    }
};

QURAN_TEST(ReviewScheduleTest)
#include "tst_reviewschedule.moc"
