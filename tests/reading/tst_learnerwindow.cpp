// The learner's tools on the reading window: a right click on an ayah opens its menu, whose
// bookmark is there after a restart, and the bookmarks window jumps to it and marks it; a
// damaged bookmarks file is reported once and set aside; a continuous play's line in the review
// log is read by the next window's progress chart; each of the tools' keys opens what it stands
// for, named in the interface language with its key.
#include "learning/bookmarkstore.h"
#include "learning/bookmarkswindow.h"
#include "learning/findwindow.h"
#include "learning/jumpbox.h"
#include "learning/progresswindow.h"
#include "learning/reviewlog.h"
#include "reading/bookmarkmarks.h"
#include "reading/readingkeys.h"
#include "reading/readingtexts.h"
#include "shell/boxdialogs.h"
#include "shell/readerstyle.h"
#include "tests/common/languagerows.h"
#include "tests/common/testregistry.h"
#include "tests/reading/readerwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QTreeWidget>

namespace {

// The ink of 78:3 on page 2, half 1 of the reading fixture, and a point on it.
const QRect aya78_3(13, 318, 384, 9);
const QPoint on78_3(200, 322);

// What the window asked of the learner's menu and windows.
struct LearnerRecord
{
    QList<AyahMenuState> menus;
    QStringList menuWords; // accessible name | description of each menu
    QString hideTip;       // the tooltip of the menu's hiding entry
    QStringList windows;   // object name | accessible name | description of each window
    AyahMenuChoice pick = AyahMenuChoice::None;
    std::function<void(QDialog *)> act; // what is done in a learner window before it closes
};

// The setup of a reader whose learner's files are in `folder`, with the menu and windows
// answered by `record`.
std::function<void(ReadingWindowSetup &)> learnerSetup(const QString &folder, LearnerRecord &record)
{
    return [folder, &record](ReadingWindowSetup &setup) {
        setup.learner.folder = folder;
        setup.learner.chooseFromMenu = [&record](QMenu *menu, QPoint) {
            record.menuWords << menu->accessibleName() + QLatin1Char('|') +
                                    menu->accessibleDescription();
            for (QAction *action : menu->actions()) {
                if (ayahMenuChoice(action) == AyahMenuChoice::ToggleHideFollowing)
                    record.hideTip = action->toolTip();
            }
            AyahMenuState state;
            for (QAction *action : menu->actions()) {
                switch (ayahMenuChoice(action)) {
                case AyahMenuChoice::RemoveBookmark:
                    state.bookmarked = true;
                    break;
                case AyahMenuChoice::ToggleHideFollowing:
                    state.hidingFollowing = action->isChecked();
                    break;
                default:
                    break;
                }
            }
            record.menus << state;
            return record.pick;
        };
        setup.learner.runWindow = [&record](QDialog *window) {
            record.windows << QStringList{window->objectName(), window->accessibleName(),
                                          window->accessibleDescription()}
                                  .join(QLatin1Char('|'));
            if (record.act)
                record.act(window);
        };
    };
}

// The reader shown and active, so that its keys reach it.
bool activate(Reader &r)
{
    r.show();
    r.window->activateWindow();
    if (!QTest::qWaitForWindowActive(r.window.get()))
        return false;
    r.window->PaintBox1->setFocus();
    return true;
}

void pressKey(Reader &r, const QKeySequence &key)
{
    const QKeyCombination combination = key[0];
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : r.window.get(), combination.key(),
                    combination.keyboardModifiers());
    QCoreApplication::processEvents();
}

QString ayaLabel(ReadingSession &s)
{
    return QStringLiteral("%1:%2").arg(s.currSora()).arg(s.currAya());
}

// What the window said about the learner's files (a fixture without interface libraries also
// says that they are missing).
QStringList learnerMessages(const Reader &r)
{
    QStringList said;
    for (const QString &text : r.dialogs.texts())
        if (text.contains(QLatin1String("bookmarks.json")) ||
            text.contains(QLatin1String("review-log.tsv")))
            said << text;
    return said;
}

// The words of a learner tool in `language`.
ControlWords toolWords(const char *tool, InterfaceLanguage language)
{
    return controlWords(ReadingTexts::learnerTools(), QLatin1String(tool), language);
}

} // namespace

class LearnerWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // A bookmark added from the menu of a right click on 78:3 is kept in the learner's folder;
    // the next reading window lists it, and a click on it jumps there as navigation does: the
    // recitation stops, and 78:3 is current and marked on page 2, half 1.
    void bookmarkAcrossARestart()
    {
        QTemporaryDir folder;
        LearnerRecord first;
        first.pick = AyahMenuChoice::AddBookmark;
        {
            Reader r({}, InterfaceLanguage::Arabic, {}, false, learnerSetup(folder.path(), first));
            r.show();
            ReadingSession &s = r.window->session();
            QVERIFY(s.jumpTo(78, 1));
            r.click(on78_3.x(), on78_3.y(), Qt::RightButton);
            QCOMPARE(first.menus.size(), 1);
            QCOMPARE(first.menus[0].bookmarked, false);
            // The right click neither moves the position nor recites.
            QCOMPARE(ayaLabel(s), QStringLiteral("78:1"));
            QVERIFY(!r.window->player()->opened());
            QCOMPARE(r.window->bookmarks().bookmarks().size(), 1);
            QCOMPARE(r.window->bookmarks().bookmarks()[0].place, (SoraAya{78, 3}));
            QCOMPARE(r.window->bookmarks().bookmarks()[0].page, 2);
        }
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("bookmarks.json"))));

        LearnerRecord second;
        int rows = -1;
        second.act = [&rows](QDialog *window) {
            auto *list = qobject_cast<BookmarksWindow *>(window);
            QVERIFY(list);
            rows = list->bookmarks_lv->topLevelItemCount();
            list->openRow(0);
        };
        Reader r({}, InterfaceLanguage::Arabic, {}, false, learnerSetup(folder.path(), second));
        QVERIFY(activate(r));
        ReadingSession &s = r.window->session();
        s.setTranslationSound(false);
        s.play();
        QVERIFY(r.window->player()->opened());
        pressKey(r, QKeySequence(Qt::CTRL | Qt::Key_B));
        QCOMPARE(second.windows.size(), 1);
        QCOMPARE(rows, 1);
        QCOMPARE(ayaLabel(s), QStringLiteral("78:3"));
        QCOMPARE(s.view(), (PageHalf{2, 1}));
        QVERIFY(!r.window->player()->opened());
        QVERIFY(r.inkIn(aya78_3) > 100);

        // Its menu now offers to remove it, and removing it is kept as well.
        second.pick = AyahMenuChoice::RemoveBookmark;
        r.click(on78_3.x(), on78_3.y(), Qt::RightButton);
        QCOMPARE(second.menus.size(), 1);
        QVERIFY(second.menus[0].bookmarked);
        QVERIFY(r.window->bookmarks().bookmarks().isEmpty());
        BookmarkStore reread(folder.filePath(QStringLiteral("bookmarks.json")),
                             InterfaceLanguage::Arabic);
        QVERIFY(reread.load());
        QVERIFY(reread.bookmarks().isEmpty());
        QVERIFY2(learnerMessages(r).isEmpty(), qPrintable(learnerMessages(r).join('\n')));
    }

    // A damaged bookmarks file is set aside and reported once, in the interface language,
    // when the window is on screen; the next window says nothing more.
    void damagedBookmarksReportedOnce_data()
    {
        addInterfaceLanguageRows();
    }
    void damagedBookmarksReportedOnce()
    {
        QFETCH(InterfaceLanguage, language);
        QTemporaryDir folder;
        {
            QFile file(folder.filePath(QStringLiteral("bookmarks.json")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"bookmarks\": [ {\"surah\": 98, \"ayah\"");
        }
        LearnerRecord record;
        {
            Reader r({}, language, {}, false, learnerSetup(folder.path(), record));
            QVERIFY(learnerMessages(r).isEmpty()); // not before the window shows
            r.show();
            QTRY_COMPARE(learnerMessages(r).size(), 1);
            QCOMPARE(r.dialogs.texts(RecordingDialogs::Kind::Message).count(learnerMessages(r)[0]),
                     1);
            const QString text = learnerMessages(r).first();
            QVERIFY2(text.contains(QStringLiteral("bookmarks.json.damaged-")), qPrintable(text));
            QVERIFY(text.contains(QRegularExpression(language == InterfaceLanguage::Russian
                                                         ? QStringLiteral("[А-Яа-я]")
                                                         : QStringLiteral("[\u0621-\u064A]"))));
            QCoreApplication::processEvents();
            QCOMPARE(learnerMessages(r).size(), 1);
        }
        const QStringList aside =
            QDir(folder.path()).entryList({QStringLiteral("bookmarks.json.damaged-*")});
        QCOMPARE(aside.size(), 1);
        Reader again({}, language, {}, false, learnerSetup(folder.path(), record));
        again.show();
        QCoreApplication::processEvents();
        QVERIFY2(learnerMessages(again).isEmpty(), qPrintable(learnerMessages(again).join('\n')));
    }

    // A continuous play of 1:1 to its end, stopped in 1:2, is a line of the review log; the
    // next window's progress chart (Ctrl+R) shows surah 1 reviewed today, once.
    void reviewLogAcrossARestart()
    {
        QTemporaryDir folder;
        LearnerRecord record;
        {
            Reader r({}, InterfaceLanguage::Arabic, {}, false, learnerSetup(folder.path(), record));
            r.show();
            ReadingSession &s = r.window->session();
            s.setTranslationSound(false);
            s.play();
            r.device->advance(2500);
            QTRY_COMPARE(ayaLabel(s), QStringLiteral("1:2"));
            r.device->advance(500);
            s.stop();
            QCOMPARE(r.window->reviewLog().runs().size(), std::size_t(1));
        }
        QFile log(folder.filePath(QStringLiteral("review-log.tsv")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toLatin1();
        QVERIFY2(log.readAll().contains(today + "\t1\t1\t1\t1\n"), qPrintable(log.fileName()));

        std::vector<SurahReview> summary;
        record.act = [&summary](QDialog *window) {
            auto *progress = qobject_cast<ProgressWindow *>(window);
            QVERIFY(progress);
            summary = progress->chart()->summary();
        };
        Reader r({}, InterfaceLanguage::Arabic, {}, false, learnerSetup(folder.path(), record));
        QVERIFY(activate(r));
        pressKey(r, QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(record.windows.size(), 1);
        QCOMPARE(summary.size(), std::size_t(soraItemCount));
        QCOMPARE(summary[0].sora, 1);
        QCOMPARE(summary[0].runsIn30Days, 1);
        QCOMPARE(summary[0].daysSince, 0);
        QCOMPARE(summary[1].daysSince, -1);
    }

    // Each key of the learner's tools: Ctrl+D the menu of the current ayah, Ctrl+H the hiding on
    // and off, Ctrl+B the bookmarks, Ctrl+G the jump box (which jumps), Ctrl+R the progress
    // chart; each named with its key in the interface language.
    void keysOpenTheirTools_data()
    {
        addInterfaceLanguageRows();
    }
    void keysOpenTheirTools()
    {
        QFETCH(InterfaceLanguage, language);
        QTemporaryDir folder;
        LearnerRecord record;
        record.pick = AyahMenuChoice::CopyReference;
        Reader r({}, language, {}, false, learnerSetup(folder.path(), record));
        QVERIFY(activate(r));
        ReadingSession &s = r.window->session();
        QVERIFY(s.jumpTo(78, 3));

        pressKey(r, QKeySequence(Qt::CTRL | Qt::Key_D));
        QCOMPARE(record.menus.size(), 1);
        const ControlWords menu = toolWords("ayahMenu", language);
        QCOMPARE(record.menuWords.value(0), menu.name + QLatin1Char('|') + menu.description);
        QCOMPARE(record.hideTip, toolWords("hideFollowing", language).description);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("78:3"));
        QVERIFY(!record.menus[0].hidingFollowing);

        pressKey(r, QKeySequence(Qt::CTRL | Qt::Key_H));
        QVERIFY(s.hidingFollowing());
        record.pick = AyahMenuChoice::ToggleHideFollowing;
        pressKey(r, QKeySequence(Qt::CTRL | Qt::Key_D));
        QVERIFY(record.menus[1].hidingFollowing);
        QVERIFY(!s.hidingFollowing()); // the menu's entry turned it off
        pressKey(r, QKeySequence(Qt::CTRL | Qt::Key_H));
        QVERIFY(s.hidingFollowing());
        pressKey(r, QKeySequence(Qt::CTRL | Qt::Key_H));
        QVERIFY(!s.hidingFollowing());

        record.act = [](QDialog *window) {
            if (auto *jump = qobject_cast<JumpDialog *>(window)) {
                jump->jump_ed->setText(QStringLiteral("78:5"));
                jump->tryJump();
            }
        };
        const std::pair<const char *, QKeySequence> windows[] = {
            {"bookmarks_frm", QKeySequence(Qt::CTRL | Qt::Key_B)},
            {"jump_frm", QKeySequence(Qt::CTRL | Qt::Key_G)},
            {"progress", QKeySequence(Qt::CTRL | Qt::Key_R)}};
        for (const auto &[tool, key] : windows) {
            record.windows.clear();
            pressKey(r, key);
            const ControlWords words = toolWords(tool, language);
            QCOMPARE(record.windows.value(0),
                     QStringList({QLatin1String(tool), words.name, words.description})
                         .join(QLatin1Char('|')));
        }
        QCOMPARE(ayaLabel(s), QStringLiteral("78:5"));
        QCOMPARE(s.view(), (PageHalf{2, 2}));
        QVERIFY2(learnerMessages(r).isEmpty(), qPrintable(learnerMessages(r).join('\n')));
    }

    // Ctrl+F opens the find window, named in the interface language; a found ayah is
    // navigation: the recitation ends and the ayah is current with its first half on view.
    void findKeyGoesToAFoundAyah_data() { addInterfaceLanguageRows(); }
    void findKeyGoesToAFoundAyah()
    {
        QFETCH(InterfaceLanguage, language);
        QTemporaryDir folder;
        const QString index = folder.filePath(QLatin1String(ayahIndexFileName));
        writeAyahIndex(index, {{78, 1, 2, QStringLiteral("عَمَّ يَتَسَآءَلُونَ"),
                                QStringLiteral("О чем они расспрашивают друг друга?")},
                               {78, 5, 2, QStringLiteral("ثُمَّ كَلَّا سَيَعۡلَمُونَ"),
                                QStringLiteral("Но нет! Скоро они узнают!")}});
        LearnerRecord record;
        const auto learner = learnerSetup(folder.path(), record);
        Reader r({}, language, {}, false, [&](ReadingWindowSetup &setup) {
            learner(setup);
            setup.learner.findIndex = index;
        });
        QVERIFY(activate(r));
        ReadingSession &s = r.window->session();
        QVERIFY(s.jumpTo(78, 3));
        s.play();
        int found = -1;
        record.act = [&found](QDialog *window) {
            auto *find = qobject_cast<FindWindow *>(window);
            QVERIFY(find);
            find->find_ed->insert(QStringLiteral("سيعلمون"));
            found = find->results_lb->count();
            QTest::keyClick(find->find_ed, Qt::Key_Return);
        };
        pressKey(r, QKeySequence(Qt::CTRL | Qt::Key_F));
        const ControlWords words = toolWords("find_frm", language);
        QCOMPARE(record.windows.value(0),
                 QStringList({QStringLiteral("find_frm"), words.name, words.description})
                     .join(QLatin1Char('|')));
        QCOMPARE(found, 1);
        QCOMPARE(ayaLabel(s), QStringLiteral("78:5"));
        QCOMPARE(s.view(), (PageHalf{2, 2}));
        QVERIFY(!s.reciting());
    }

    // The menu of a right click is the clicked ayah's: its title names it, and "hide what
    // follows" hides what follows that ayah (which becomes current), not the current one; on
    // the ayah hiding already follows, the entry is checked and shows everything again.
    void menuActsOnTheClickedAyah()
    {
        QTemporaryDir folder;
        QStringList titles;
        QList<bool> checked;
        AyahMenuChoice pick = AyahMenuChoice::ToggleHideFollowing;
        Reader r({}, InterfaceLanguage::Russian, {}, false,
                 [&](ReadingWindowSetup &setup) {
                     setup.learner.folder = folder.path();
                     setup.learner.chooseFromMenu = [&](QMenu *menu, QPoint) {
                         const auto *title = menu->findChild<QLabel *>(QStringLiteral("ayahMenuTitle"));
                         titles << (title ? title->text() : QString());
                         for (QAction *action : menu->actions())
                             if (ayahMenuChoice(action) == AyahMenuChoice::ToggleHideFollowing)
                                 checked << action->isChecked();
                         return pick;
                     };
                 });
        QVERIFY(activate(r));
        ReadingSession &s = r.window->session();
        QVERIFY(s.jumpTo(78, 1));
        r.click(on78_3.x(), on78_3.y(), Qt::RightButton);
        QCOMPARE(titles.size(), 1);
        QVERIFY2(titles[0].startsWith(QLatin1String("78:3")), qPrintable(titles[0]));
        QCOMPARE(checked, QList<bool>{false});
        QVERIFY(s.hidingFollowing());
        QCOMPARE(ayaLabel(s), QStringLiteral("78:3"));
        QCOMPARE(s.view(), (PageHalf{2, 1}));

        // Hiding follows 78:3 now: its menu's entry is checked and turns the hiding off.
        r.click(on78_3.x(), on78_3.y(), Qt::RightButton);
        QCOMPARE(checked.value(1), true);
        QVERIFY(!s.hidingFollowing());
        QCOMPARE(ayaLabel(s), QStringLiteral("78:3"));

        // While hiding follows another ayah, the clicked one's entry moves it there.
        QVERIFY(s.jumpTo(78, 1));
        s.setHideFollowing(true);
        QCOMPARE(s.view(), (PageHalf{2, 1}));
        r.click(on78_3.x(), on78_3.y(), Qt::RightButton);
        QCOMPARE(checked.value(2), false);
        QVERIFY(s.hidingFollowing());
        QCOMPARE(ayaLabel(s), QStringLiteral("78:3"));

        // The other entries act on the clicked ayah as well.
        QVERIFY(s.jumpTo(78, 1));
        pick = AyahMenuChoice::AddBookmark;
        r.click(on78_3.x(), on78_3.y(), Qt::RightButton);
        QCOMPARE(r.window->bookmarks().bookmarks().size(), 1);
        QCOMPARE(r.window->bookmarks().bookmarks()[0].place, (SoraAya{78, 3}));
        pick = AyahMenuChoice::CopyReference;
        r.click(on78_3.x(), on78_3.y(), Qt::RightButton);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QLatin1String("78:3")));
        QCOMPARE(ayaLabel(s), QStringLiteral("78:1"));
    }

    // A bookmark added leaves a mark beside its ayah's line on the page, drawn over the page in
    // the artwork's green, and "bookmarked" is said for a moment; other halves have no mark.
    void bookmarkMarkedOnThePage_data()
    {
        addInterfaceLanguageRows();
    }
    void bookmarkMarkedOnThePage()
    {
        QFETCH(InterfaceLanguage, language);
        QTemporaryDir folder;
        LearnerRecord record;
        record.pick = AyahMenuChoice::AddBookmark;
        Reader r({}, language, {}, false, learnerSetup(folder.path(), record));
        QVERIFY(activate(r));
        ReadingSession &s = r.window->session();
        QVERIFY(s.jumpTo(78, 1));
        BookmarkMarks *marks = r.window->bookmarkMarks();
        QVERIFY(marks);
        QVERIFY(marks->marks().empty());
        r.click(on78_3.x(), on78_3.y(), Qt::RightButton);
        QCOMPARE(r.window->bookmarks().bookmarks().size(), 1);
        QCOMPARE(marks->marks().size(), std::size_t(1));
        const QRect mark = marks->marks().front();
        // Beside the ayah's first line, inside the page.
        QVERIFY2(mark.top() <= aya78_3.bottom() && mark.bottom() >= aya78_3.top(),
                 qPrintable(QStringLiteral("%1,%2").arg(mark.top()).arg(mark.bottom())));
        QVERIFY(mark.left() >= aya78_3.right());
        QVERIFY(r.window->PaintBox1->rect().contains(mark));
        QVERIFY(marks->notice()->isVisible());
        QCOMPARE(marks->notice()->text(), ReadingTexts::bookmarkAdded(language));
        QTRY_VERIFY_WITH_TIMEOUT(!marks->notice()->isVisible(), 3000);
        // Drawn over the page.
        const QImage shown = r.window->PaintBox1->grab().toImage();
        int green = 0;
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x)
                green += shown.pixelColor(x, y) == QColor(24, 96, 56) ? 1 : 0;
        QVERIFY2(green > 40, qPrintable(QString::number(green)));
        // Another half has no mark; back on the half, the mark is back.
        QVERIFY(s.jumpTo(1, 1));
        QVERIFY(marks->marks().empty());
        QVERIFY(s.jumpTo(78, 3));
        QCOMPARE(marks->marks().size(), std::size_t(1));
        r.window->bookmarks().remove({78, 3});
        QVERIFY(marks->marks().empty());
    }

    // The learner's windows, the ayah menu and the message boxes wear the one style sheet of
    // the reader's look.
    void learnerWindowsWearTheReadersLook()
    {
        QTemporaryDir folder;
        QStringList sheets;
        Reader r({}, InterfaceLanguage::Arabic, {}, false, [&](ReadingWindowSetup &setup) {
            setup.learner.folder = folder.path();
            setup.learner.chooseFromMenu = [&](QMenu *menu, QPoint) {
                sheets << menu->styleSheet();
                return AyahMenuChoice::None;
            };
            setup.learner.runWindow = [&](QDialog *window) { sheets << window->styleSheet(); };
        });
        QVERIFY(activate(r));
        for (const QKeySequence &key :
             {QKeySequence(Qt::CTRL | Qt::Key_D), QKeySequence(Qt::CTRL | Qt::Key_B),
              QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::CTRL | Qt::Key_R)})
            pressKey(r, key);
        QCOMPARE(sheets.size(), 4);
        for (const QString &sheet : sheets)
            QCOMPARE(sheet, readerstyle::styleSheet());
        const auto box = makeReportBox(QMessageBox::NoIcon, QStringLiteral("Quran"),
                                       QStringLiteral("text"), r.window.get());
        QCOMPARE(box->styleSheet(), readerstyle::styleSheet());
        QVERIFY(readerstyle::styleSheet().contains(readerstyle::green.name()));
        QVERIFY(readerstyle::styleSheet().contains(readerstyle::paper.name()));

        // Night reading (Ctrl+N) turns the page and the translation strip dark, and the
        // windows opened from then on wear the night sheet: dark paper, light words, every
        // colour named; Ctrl+N again brings the day back.
        QVERIFY(!r.window->session().night());
        pressKey(r, QKeySequence(Qt::CTRL | Qt::Key_N));
        QVERIFY(r.window->session().night());
        QVERIFY(r.window->session().pageImage().pixelColor(5, 5).lightness() < 60);
        QVERIFY(r.window->ScrollBox1->viewport()->palette().color(QPalette::Window).lightness() <
                60);
        const QString night = readerstyle::styleSheet(true);
        QVERIFY(!night.contains(QLatin1Char('@')));
        QVERIFY(night.contains(QStringLiteral("QDialog, QMessageBox { background: #181e1b;")));
        QVERIFY(readerstyle::styleSheet(false).contains(
            QStringLiteral("QDialog, QMessageBox { background: #fefff1;")));
        pressKey(r, QKeySequence(Qt::CTRL | Qt::Key_B));
        QCOMPARE(sheets.size(), 5);
        QCOMPARE(sheets.last(), night);
        pressKey(r, QKeySequence(Qt::CTRL | Qt::Key_N));
        QVERIFY(!r.window->session().night());
        QVERIFY(r.window->ScrollBox1->viewport()->palette().color(QPalette::Window).lightness() >
                200);
        pressKey(r, QKeySequence(Qt::CTRL | Qt::Key_B));
        QCOMPARE(sheets.last(), readerstyle::styleSheet(false));
        QCOMPARE(readerstyle::styleSheet(false), readerstyle::styleSheet());
    }

    // The keys of the learner's tools take no key the window already answers, and each is told
    // in both languages: in the words of the tool it opens and in the page view's description.
    void learnerKeysAreNamed()
    {
        QSet<QString> taken;
        for (const ReadingKey &k : readingKeys())
            taken.insert(k.key.toString());
        for (const QKeySequence &k : zoomInKeys() + zoomOutKeys())
            taken.insert(k.toString());
        QSet<QString> tools;
        for (const LearnerKey &k : learnerKeys()) {
            const QString key = k.key.toString(QKeySequence::PortableText);
            QVERIFY2(!taken.contains(k.key.toString()), qPrintable(key));
            taken.insert(k.key.toString());
            tools.insert(QLatin1String(k.tool));
            for (InterfaceLanguage language :
                 {InterfaceLanguage::Arabic, InterfaceLanguage::Russian}) {
                const ControlWords words = toolWords(k.tool, language);
                QVERIFY2(!words.name.isEmpty(), k.tool);
                QVERIFY2(words.description.contains(key), qPrintable(words.description));
                const ControlWords page =
                    controlWords(ReadingTexts::controls(), QStringLiteral("PaintBox1"), language);
                QVERIFY2(page.description.contains(key), qPrintable(key));
            }
        }
        QCOMPARE(tools.size(), qsizetype(ReadingTexts::learnerTools().size()));
    }
};

QURAN_TEST(LearnerWindowTest)
#include "tst_learnerwindow.moc"
