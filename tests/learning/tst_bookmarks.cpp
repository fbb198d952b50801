// Bookmarks: the store across a restart, with damaged files and failed writes; the reference
// text; the menu of an ayah; the bookmarks window's list, jump and delete.
#include "content/jpegdecoder.h"
#include "learning/ayahmenu.h"
#include "learning/bookmarkstore.h"
#include "learning/bookmarkswindow.h"
#include "learning/learnerfiles.h"
#include "learning/learningtexts.h"
#include "shell/resourceids.h"
#include "tests/common/testfiles.h"
#include "tests/common/testregistry.h"
#include "tests/learning/learningfixture.h"
#include "tests/shell/testdll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

QStringList asideFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("bookmarks.json.damaged-*")}, QDir::Files);
}

const QDateTime added(QDate(2024, 3, 10), QTime(8, 30), Qt::UTC);

} // namespace

class BookmarkStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // Bookmarks come back in reading order after a restart, with their page and date; adding
    // twice keeps one; removing writes at once.
    void keptAcrossARestart()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("sub/bookmarks.json"));
        {
            BookmarkStore store(file, InterfaceLanguage::Russian);
            QVERIFY(store.load());
            QSignalSpy changed(&store, &BookmarkStore::changed);
            QVERIFY(store.add({98, 5}, 20, added));
            QVERIFY(store.add({1, 3}, 1, added.addDays(1)));
            QVERIFY(store.add({78, 0}, 2, added.addDays(2)));
            QVERIFY(store.add({98, 5}, 20, added.addDays(3))); // already there
            QCOMPARE(changed.count(), 3);
            QVERIFY(!store.add({2, 5}, 1, added));   // not in the reader
            QVERIFY(!store.add({98, 9}, 20, added)); // no such ayah
            QVERIFY(!store.add({1, 0}, 1, added));   // surah 1 has no opening ayah 0
            QVERIFY(!store.hasMessage());
        }
        BookmarkStore again(file, InterfaceLanguage::Russian);
        QVERIFY(again.load());
        const QList<LearnerBookmark> expected = {
            {{1, 3}, 1, added.addDays(1)}, {{78, 0}, 2, added.addDays(2)}, {{98, 5}, 20, added}};
        QCOMPARE(again.bookmarks(), expected);
        QVERIFY(again.contains({78, 0}));
        QVERIFY(again.remove({78, 0}));
        QVERIFY(!again.contains({78, 0}));
        BookmarkStore third(file, InterfaceLanguage::Russian);
        QVERIFY(third.load());
        QCOMPARE(third.bookmarks().size(), 2);
        QVERIFY(!third.contains({78, 0}));
    }

    // A file that is there but cannot be read (here a folder in its place) is "cannot be
    // read", not "damaged": it is neither set aside nor written over, and the message says so
    // again for each change refused. In Arabic the path stands isolated from the text.
    void unreadableFileIsLeftAlone_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::newRow("Arabic") << InterfaceLanguage::Arabic;
        QTest::newRow("Russian") << InterfaceLanguage::Russian;
    }
    void unreadableFileIsLeftAlone()
    {
        QFETCH(InterfaceLanguage, language);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bookmarks.json"));
        QVERIFY(QDir().mkpath(file + QStringLiteral("/inside")));
        BookmarkStore store(file, language);
        QVERIFY(!store.load());
        const QString unreadable =
            learningText(LearningText::BookmarksUnreadable, language).arg(file);
        QCOMPARE(store.takeMessage(), unreadable);
        QVERIFY(!store.add({98, 5}, 20, added));
        QCOMPARE(store.takeMessage(), unreadable);
        QVERIFY(asideFiles(dir.path()).isEmpty());
        QVERIFY(QFileInfo(file + QStringLiteral("/inside")).isDir());
        if (language == InterfaceLanguage::Arabic)
            QVERIFY2(unreadable.contains(QChar(0x2066) + file + QChar(0x2069)),
                     qPrintable(unreadable));
        else
            QVERIFY(!unreadable.contains(QChar(0x2066)));
    }

    // Two readers running for the same user, each with its own store on the one file: every
    // change lands on what the other has written meanwhile, additions and removals alike, and
    // each store's list becomes what the file holds.
    void twoReadersOnOneFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bookmarks.json"));
        BookmarkStore a(file, InterfaceLanguage::Russian);
        BookmarkStore b(file, InterfaceLanguage::Arabic);
        QVERIFY(a.load());
        QVERIFY(b.load());
        QVERIFY(a.add({98, 5}, 20, added));
        QVERIFY(b.add({100, 3}, 21, added.addDays(1)));
        QVERIFY(a.add({80, 2}, 9, added.addDays(2)));
        auto places = [](const QList<LearnerBookmark> &list) {
            QList<SoraAya> out;
            for (const LearnerBookmark &m : list)
                out << m.place;
            return out;
        };
        const QList<SoraAya> all = {{80, 2}, {98, 5}, {100, 3}};
        BookmarkStore onDisk(file, InterfaceLanguage::Russian);
        QVERIFY(onDisk.load());
        QCOMPARE(places(onDisk.bookmarks()), all);
        QCOMPARE(places(a.bookmarks()), all);
        // B removes one A added; A's next change does not bring it back, and keeps B's.
        QVERIFY(b.remove({100, 3}));
        QVERIFY(b.remove({98, 5})); // known to B only from the file: B re-read it on adding
        QVERIFY(a.add({81, 1}, 10, added.addDays(3)));
        QVERIFY(onDisk.load());
        QCOMPARE(places(onDisk.bookmarks()), (QList<SoraAya>{{80, 2}, {81, 1}}));
        QCOMPARE(places(a.bookmarks()), places(onDisk.bookmarks()));
        // The page and date of an entry are the ones it was added with, whoever wrote last.
        QCOMPARE(onDisk.bookmarks().first(), (LearnerBookmark{{80, 2}, 9, added.addDays(2)}));
        QVERIFY(!a.hasMessage());
        QVERIFY(!b.hasMessage());
        QVERIFY(!QFile::exists(file + QStringLiteral(".lock")));
    }

    // A file damaged by hand while the reader runs is set aside when the next change is
    // written, as on loading; the change and the bookmarks of this run are kept.
    void damagedWhileRunning()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bookmarks.json"));
        BookmarkStore store(file, InterfaceLanguage::Russian);
        QVERIFY(store.load());
        QVERIFY(store.add({98, 5}, 20, added));
        writeFile(file, "{ not json");
        QVERIFY(store.add({100, 3}, 21, added));
        QCOMPARE(asideFiles(dir.path()).size(), 1);
        QCOMPARE(readFile(dir.filePath(asideFiles(dir.path()).first())), QByteArray("{ not json"));
        QVERIFY(store.takeMessage().startsWith(
            learningText(LearningText::BookmarksDamaged, InterfaceLanguage::Russian)
                .section(QLatin1Char('%'), 0, 0)));
        BookmarkStore again(file, InterfaceLanguage::Russian);
        QVERIFY(again.load());
        QCOMPARE(again.bookmarks(), store.bookmarks());
        QCOMPARE(again.bookmarks().size(), 2);
    }

    // A damaged file is set aside byte for byte, its sound entries are kept (and written back),
    // and the message is given once, in the interface language, naming where the file went.
    void damagedFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("kept");
        QTest::newRow("not JSON") << QByteArray("{\"bookmarks\": [ {\"sora\": 98,") << 0;
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12) << 0;
        QTest::newRow("another shape") << QByteArray("[1, 2, 3]") << 0;
        QTest::newRow("unknown version") << QByteArray(R"({"version": 7, "bookmarks": []})") << 0;
        QTest::newRow("one entry damaged") << QByteArray(R"({"version": 1, "bookmarks": [
                   {"sora": 98, "aya": 5, "page": 20, "added": "2024-03-10T08:30:00Z"},
                   {"sora": 98, "aya": 50, "page": 20, "added": "2024-03-10T08:30:00Z"},
                   {"sora": 99, "aya": 1, "page": 20, "added": "yesterday"},
                   {"sora": 99, "aya": 2, "page": 99, "added": "2024-03-10T08:30:00Z"},
                   "98:5",
                   {"sora": 1, "aya": 2, "page": 1, "added": "2024-03-11T08:30:00Z"}]})")
                                           << 2;
    }
    void damagedFileIsSetAside()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, kept);
        for (InterfaceLanguage language : {InterfaceLanguage::Arabic, InterfaceLanguage::Russian}) {
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("bookmarks.json"));
            writeFile(file, contents);
            BookmarkStore store(file, language);
            QSignalSpy queued(&store, &BookmarkStore::messageQueued);
            QVERIFY(!store.load());
            QCOMPARE(store.bookmarks().size(), kept);
            const QStringList aside = asideFiles(dir.path());
            QCOMPARE(aside.size(), 1);
            QCOMPARE(readFile(dir.filePath(aside.first())), contents);

            QCOMPARE(queued.count(), 1);
            const QString message = store.takeMessage();
            const QString expected = learningText(LearningText::BookmarksDamaged, language)
                                         .arg(QDir::toNativeSeparators(dir.filePath(aside.first())))
                                         .arg(kept);
            QCOMPARE(message, expected);
            QVERIFY(store.takeMessage().isEmpty());

            // The sound entries are in the new file; the next start finds nothing to report.
            BookmarkStore restarted(file, language);
            QVERIFY(restarted.load());
            QCOMPARE(restarted.bookmarks(), store.bookmarks());
            QVERIFY(!restarted.hasMessage());
            QVERIFY(restarted.add({100, 1}, 21, added));
            QCOMPARE(asideFiles(dir.path()).size(), 1);
        }
    }

    // A write that fails leaves the list and the file as they were and says why.
    void failedWriteLosesNothing()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("notafolder"));
        writeFile(blocker, "x");
        BookmarkStore store(blocker + QStringLiteral("/bookmarks.json"), InterfaceLanguage::Arabic);
        QVERIFY(store.load());
        QSignalSpy changed(&store, &BookmarkStore::changed);
        QVERIFY(!store.add({98, 5}, 20, added));
        QVERIFY(store.bookmarks().isEmpty());
        QCOMPARE(changed.count(), 0);
        QVERIFY(store.takeMessage().startsWith(
            learningText(LearningText::BookmarksNotSaved, InterfaceLanguage::Arabic)
                .section(QLatin1Char('%'), 0, 0)));
    }

    // A damaged file that cannot be set aside (here: on a read-only file system) is never
    // written over: the store says so on loading and again on every change it cannot keep.
    void damagedFileThatCannotMove()
    {
        const QString file = QStringLiteral("/proc/version");
        const QByteArray before = readFile(file);
        QVERIFY(!before.isEmpty());
        BookmarkStore store(file, InterfaceLanguage::Russian);
        QVERIFY(!store.load());
        const QString stuck =
            learningText(LearningText::BookmarksStuck, InterfaceLanguage::Russian).arg(file);
        QCOMPARE(store.takeMessage(), stuck);
        QVERIFY(!store.add({98, 5}, 20, added));
        QCOMPARE(store.takeMessage(), stuck);
        QVERIFY(store.bookmarks().isEmpty());
        QCOMPARE(readFile(file), before);
    }

    void referenceText_data()
    {
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QString>("text");
        QTest::newRow("arabic") << 98 << 5 << false << QStringLiteral("98:5 البينة");
        QTest::newRow("russian") << 98 << 5 << true << QStringLiteral("98:5 Yasnoe znamenie");
        QTest::newRow("opening formula") << 78 << 0 << true << QStringLiteral("78:0 Vest");
        QTest::newRow("title line") << 78 << -1 << false << QStringLiteral("78 النبإ");
        QTest::newRow("no name") << 80 << 3 << false << QStringLiteral("80:3");
    }
    void referenceText()
    {
        QFETCH(int, sora);
        QFETCH(int, aya);
        QFETCH(bool, russian);
        QFETCH(QString, text);
        const SurahNames names(learningfixture::names());
        QCOMPARE(::referenceText({sora, aya}, names,
                                 russian ? InterfaceLanguage::Russian : InterfaceLanguage::Arabic),
                 text);
    }
};

class AyahMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void entries_data()
    {
        QTest::addColumn<bool>("bookmarked");
        QTest::addColumn<bool>("hiding");
        QTest::addColumn<int>("aya");
        QTest::addColumn<bool>("russian");
        QTest::newRow("add, arabic") << false << false << 5 << false;
        QTest::newRow("remove, russian, hiding") << true << true << 5 << true;
        QTest::newRow("title line") << false << false << -1 << true;
    }
    // The entries in the interface language, each standing for its choice; adding is offered
    // for an ayah without a bookmark and removing for one with it; the toggle shows its state.
    void entries()
    {
        QFETCH(bool, bookmarked);
        QFETCH(bool, hiding);
        QFETCH(int, aya);
        QFETCH(bool, russian);
        const InterfaceLanguage language =
            russian ? InterfaceLanguage::Russian : InterfaceLanguage::Arabic;
        QWidget owner;
        QMenu *menu = makeAyahMenu({{98, aya}, bookmarked, hiding}, language, &owner);
        QList<QAction *> actions;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                actions.append(a);
        QCOMPARE(actions.size(), 3);
        QCOMPARE(ayahMenuChoice(actions[0]),
                 bookmarked ? AyahMenuChoice::RemoveBookmark : AyahMenuChoice::AddBookmark);
        QCOMPARE(actions[0]->text(),
                 learningText(bookmarked ? LearningText::RemoveBookmark : LearningText::AddBookmark,
                              language));
        QCOMPARE(actions[0]->isEnabled(), aya >= 0);
        QCOMPARE(ayahMenuChoice(actions[1]), AyahMenuChoice::CopyReference);
        QCOMPARE(actions[1]->text(), learningText(LearningText::CopyReference, language));
        QCOMPARE(ayahMenuChoice(actions[2]), AyahMenuChoice::ToggleHideFollowing);
        QCOMPARE(actions[2]->text(), learningText(LearningText::HideFollowing, language));
        QVERIFY(actions[2]->isCheckable());
        QCOMPARE(actions[2]->isChecked(), hiding);
        QCOMPARE(menu->layoutDirection(), russian ? Qt::LeftToRight : Qt::RightToLeft);
        QCOMPARE(ayahMenuChoice(nullptr), AyahMenuChoice::None);
        QAction stranger;
        QCOMPARE(ayahMenuChoice(&stranger), AyahMenuChoice::None);
    }
};

class BookmarksWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Rows in reading order with the surah's name picture (its text when the library lacks the
    // picture), ayah, page and date; a click jumps and closes; a delete button removes.
    void listJumpAndDelete()
    {
        QTemporaryDir dir;
        QImage picture(120, 23, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        TestDllSpec spec;
        spec.rcData[resid::surahItem(98)] = encodeJpeg(picture);
        QString error;
        const QString dll = buildTestDll(dir.path(), QStringLiteral("lib.dll"), spec, &error);
        QVERIFY2(!dll.isEmpty(), qPrintable(error));
        const ResLibHandle library = ResourceLibrary::load(dll);
        QVERIFY(library);

        BookmarkStore store(dir.filePath(QStringLiteral("bookmarks.json")),
                            InterfaceLanguage::Russian);
        QVERIFY(store.load());
        QVERIFY(store.add({98, 5}, 20, added));
        QVERIFY(store.add({92, 3}, 12, added));
        const SurahNames names(learningfixture::names());
        BookmarksWindow window(store, names, library, InterfaceLanguage::Russian);
        QCOMPARE(window.bookmarks_lv->topLevelItemCount(), 2);
        QCOMPARE(window.bookmarks_lv->headerItem()->text(0),
                 learningText(LearningText::SurahColumn, InterfaceLanguage::Russian));
        QTreeWidgetItem *first = window.bookmarks_lv->topLevelItem(0);
        QCOMPARE(first->text(0), QStringLiteral("92 Noch"));
        QCOMPARE(first->text(1), QStringLiteral("3"));
        QCOMPARE(first->text(2), QStringLiteral("12"));
        QVERIFY(first->text(3).contains(QStringLiteral("2024")) ||
                first->text(3).contains(QStringLiteral("24")));
        QTreeWidgetItem *second = window.bookmarks_lv->topLevelItem(1);
        QVERIFY(second->text(0).isEmpty());
        QVERIFY(!second->icon(0).isNull());
        QCOMPARE(second->toolTip(0), QStringLiteral("98:5 Yasnoe znamenie"));

        // Delete the first row with its button (queued: the list is rebuilt under it).
        auto *remove = qobject_cast<QPushButton *>(window.bookmarks_lv->itemWidget(first, 4));
        QVERIFY(remove);
        remove->click();
        QTRY_COMPARE(window.bookmarks_lv->topLevelItemCount(), 1);
        QVERIFY(!store.contains({92, 3}));

        QSignalSpy jump(&window, &BookmarksWindow::jumpRequested);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTreeWidgetItem *row = window.bookmarks_lv->topLevelItem(0);
        const QRect cell = window.bookmarks_lv->visualItemRect(row);
        QTest::mouseClick(
            window.bookmarks_lv->viewport(), Qt::LeftButton, {},
            QPoint(window.bookmarks_lv->header()->sectionPosition(2) + 5, cell.center().y()));
        QCOMPARE(jump.count(), 1);
        QCOMPARE(jump.first(), (QList<QVariant>{98, 5}));
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    // With no bookmark the window says how to add one; the Delete key removes the current row.
    void emptyAndDeleteKey()
    {
        QTemporaryDir dir;
        BookmarkStore store(dir.filePath(QStringLiteral("bookmarks.json")),
                            InterfaceLanguage::Arabic);
        QVERIFY(store.load());
        const SurahNames names(learningfixture::names());
        BookmarksWindow window(store, names, nullptr, InterfaceLanguage::Arabic);
        QCOMPARE(window.layoutDirection(), Qt::RightToLeft);
        QVERIFY(window.bookmarks_lv->isHidden());
        QVERIFY(!window.empty_lb->isHidden());
        QCOMPARE(window.empty_lb->text(),
                 learningText(LearningText::NoBookmarks, InterfaceLanguage::Arabic));

        QVERIFY(store.add({114, 6}, 24, added));
        QVERIFY(!window.bookmarks_lv->isHidden());
        QCOMPARE(window.bookmarks_lv->topLevelItem(0)->text(0), QStringLiteral("114 الناس"));
        window.bookmarks_lv->setCurrentItem(window.bookmarks_lv->topLevelItem(0));
        QTest::keyClick(&window, Qt::Key_Delete);
        QVERIFY(store.bookmarks().isEmpty());
        QVERIFY(!window.empty_lb->isHidden());
    }
};

// The learner's two files of a reading window: where they lie, and their messages waiting
// together, each once.
class LearnerFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void filesAndMessages()
    {
        QTemporaryDir folder;
        writeFile(folder.filePath(QStringLiteral("bookmarks.json")), "{ not json");
        writeFile(folder.filePath(QStringLiteral("review-log.tsv")),
                  "# date\tsurah\tfirst ayah\tlast ayah\tplays\nnot a line\n");
        LearnerFiles files(folder.path(), InterfaceLanguage::Russian);
        QCOMPARE(files.bookmarks().file(), folder.filePath(QStringLiteral("bookmarks.json")));
        QCOMPARE(files.reviewLog().file(), folder.filePath(QStringLiteral("review-log.tsv")));
        QSignalSpy waiting(&files, &LearnerFiles::messagesWaiting);
        files.load();
        QCOMPARE(waiting.size(), 2);
        const QStringList messages = files.takeMessages();
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages[0].contains(QStringLiteral("bookmarks.json.damaged-")),
                 qPrintable(messages[0]));
        QVERIFY2(messages[1].contains(QStringLiteral("review-log.tsv.damaged-")),
                 qPrintable(messages[1]));
        QVERIFY(files.takeMessages().isEmpty());

        // Without a folder: a scratch one of this object's own, gone with it.
        QString scratch;
        {
            LearnerFiles own({}, InterfaceLanguage::Arabic);
            own.load();
            QVERIFY(own.bookmarks().add({112, 1}, 23));
            scratch = QFileInfo(own.bookmarks().file()).absolutePath();
            QVERIFY(QFileInfo::exists(own.bookmarks().file()));
            QVERIFY(scratch != folder.path());
        }
        QVERIFY(!QFileInfo::exists(scratch));
    }
};

QURAN_TEST(BookmarkStoreTest)
QURAN_TEST(AyahMenuTest)
QURAN_TEST(BookmarksWindowTest)
QURAN_TEST(LearnerFilesTest)
#include "tst_bookmarks.moc"
