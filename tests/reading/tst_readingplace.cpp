// The place and the choices kept between reading windows: what closing a window writes, where
// the next one opens and with which choices, places the installation does not hold, a damaged
// settings file, and the session's own restore, which never leaves it on surah 0 or a page
// outside the book.
#include "content/surahfacts.h"
#include "content/wincolor.h"
#include "reading/keptreading.h"
#include "reading/readingwindow.h"
#include "shell/faulttexts.h"
#include "shell/picturecombobox.h"
#include "shell/readersettings.h"
#include "tests/common/testregistry.h"
#include "tests/reading/readerwindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(SavedPosition)

namespace {

const QRect box11(100, 40, 201, 41);   // 1:1
const QRect box784(10, 0, 181, 31);    // 78:4 on page 2, half 2
const QRect box783(10, 120, 391, 211); // 78:3 on page 2, half 1

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A first run opens on 1:1, page 1, half 1.
void verifyFirstRunPlace(ReadingSession &s)
{
    QCOMPARE(s.currSora(), 1);
    QCOMPARE(s.currAya(), 1);
    QCOMPARE(s.currPage(), 1);
    QCOMPARE(s.currHalf(), 1);
}

} // namespace

class SavedPlaceTest : public QObject
{
    Q_OBJECT

private slots:
    void closingKeepsThePlaceAndTheNextWindowOpensThere()
    {
        QTemporaryDir config;
        const QString file = config.filePath(QStringLiteral("reader.json"));
        {
            Reader first({}, InterfaceLanguage::Arabic, file);
            first.show();
            Tamm_frm &w = *first.window;
            w.session().setCurrSora(78);
            w.session().setCurrAya(4);
            QCOMPARE(w.session().view(), (PageHalf{2, 2}));
            w.telawaBy_cb->setCurrentIndex(3);
            emit w.telawaBy_cb->activated(3);
            w.ayaAya_rb->setChecked(true);
            w.ayaAndTargamaSound_rb->setChecked(false);
            w.TrackBar1->setValue(80);
            first.chosenColour = QColor(0, 0, 255);
            w.color_bt_imClick();
            // Nothing is written before the window closes.
            QVERIFY(!QFile::exists(file));
            w.close();
        }
        highlightColor = 255; // a new run: the colour comes from the file alone

        const ReaderSettings kept = ReaderSettingsStore(file).load();
        QCOMPARE(kept.position, (SavedPosition{78, 4, 2, 2}));
        QCOMPARE(kept.reciter, 4);
        QCOMPARE(kept.playMode, SavedPlayMode::AyaByAya);
        QCOMPARE(kept.translationSound, false);
        QCOMPARE(kept.highlightRatio, 80);
        QCOMPARE(kept.highlightColor, toWinColor(QColor(0, 0, 255)));
        QCOMPARE(kept.zoom, 1.0);

        Reader next({}, InterfaceLanguage::Arabic, file);
        Tamm_frm &w = *next.window;
        QCOMPARE(w.session().currSora(), 78);
        QCOMPARE(w.session().currAya(), 4);
        QCOMPARE(w.session().view(), (PageHalf{2, 2}));
        QCOMPARE(w.sora_cb->currentIndex(), 1);
        QCOMPARE(w.aya_ed->text(), QStringLiteral("4"));
        QCOMPARE(w.pageNum_ed->text(), QStringLiteral("2"));
        QVERIFY(next.inkIn(box784, QColor(0, 0, 255)) > 300);
        QCOMPARE(next.inkIn(box11, QColor(0, 0, 255)), 0);
        // The choices, in the session and on their controls.
        QCOMPARE(w.session().telawaBy(), 4);
        QCOMPARE(w.telawaBy_cb->currentIndex(), 3);
        QCOMPARE(w.session().mode(), PlayMode::AyaByAya);
        QVERIFY(w.ayaAya_rb->isChecked());
        QVERIFY(!w.continuePlay_rb->isChecked());
        QCOMPARE(w.session().translationSound(), false);
        QVERIFY(!w.ayaAndTargamaSound_rb->isChecked());
        QCOMPARE(w.session().highlightRatio(), 80);
        QCOMPARE(w.TrackBar1->value(), 80);
        QCOMPARE(w.highlightFactor_lb->text(), QStringLiteral("80 % "));
        QCOMPARE(w.session().highlightColour(), QColor(0, 0, 255));
        // The restored reciter recites.
        next.show();
        next.device->calls.clear();
        w.session().play();
        QVERIFY(next.device->calls.contains(QStringLiteral("open ") +
                                            ayaSoundPath(78, 4, 4, next.work.path())));
    }

    void rangeModeComesBackWithItsFields()
    {
        QTemporaryDir config;
        const QString file = config.filePath(QStringLiteral("reader.json"));
        ReaderSettings saved;
        saved.position = SavedPosition{78, 3, 2, 1};
        saved.playMode = SavedPlayMode::Range;
        QVERIFY(ReaderSettingsStore(file).save(saved));
        Reader r({}, InterfaceLanguage::Arabic, file);
        Tamm_frm &w = *r.window;
        QCOMPARE(w.session().mode(), PlayMode::Range);
        QVERIFY(w.continueAya_rb->isChecked());
        QVERIFY(w.repeatAya_bt_im->isEnabled());
        QVERIFY(!w.fromAya_ed->isReadOnly());
        QCOMPARE(w.session().currSora(), 78);
        QCOMPARE(w.session().currAya(), 3);
    }

    // The repeat numbers come back with range mode, for the surah they were set for, and the
    // place stays where it was kept although the from field chooses its ayah; on another surah
    // the fields open at 1 as range mode sets them.
    void repeatNumbersComeBackForTheirSurah()
    {
        QTemporaryDir config;
        const QString file = config.filePath(QStringLiteral("reader.json"));
        {
            ReaderSettings saved;
            saved.position = SavedPosition{78, 3, 2, 1};
            saved.playMode = SavedPlayMode::Range;
            QVERIFY(ReaderSettingsStore(file).save(saved));
            Reader r({}, InterfaceLanguage::Arabic, file);
            Tamm_frm &w = *r.window;
            ReadingSession &s = w.session();
            s.typeOption(RepeatField::FromAya, QStringLiteral("2"));
            s.typeOption(RepeatField::ToAya, QStringLiteral("5"));
            s.typeOption(RepeatField::NoOfAyaRepeat, QStringLiteral("2"));
            s.typeOption(RepeatField::Times, QStringLiteral("3"));
            s.typeOption(RepeatField::Delay, QStringLiteral("7"));
            s.setCurrAya(4);
            QCOMPARE(s.view(), (PageHalf{2, 2}));
            w.close();
        }
        ReaderSettings kept = ReaderSettingsStore(file).load();
        QVERIFY(kept.repeat);
        QCOMPARE(*kept.repeat, (SavedRepeat{78, 2, 5, 2, 3, 7}));
        QCOMPARE(kept.position, (SavedPosition{78, 4, 2, 2}));
        {
            Reader r({}, InterfaceLanguage::Arabic, file);
            Tamm_frm &w = *r.window;
            QCOMPARE(w.session().mode(), PlayMode::Range);
            const QStringList shown{w.fromAya_ed->text(), w.toAya_ed->text(),
                                    w.NoOfAyaRepeat_ed->text(), w.times_ed->text(),
                                    w.delay_ed->text()};
            QCOMPARE(shown, (QStringList{"2", "5", "2", "3", "7"}));
            QCOMPARE(w.session().currSora(), 78);
            QCOMPARE(w.session().currAya(), 4);
            QCOMPARE(w.session().view(), (PageHalf{2, 2}));
            // A run starts with those numbers.
            RepeatRun run;
            QVERIFY(w.session().repeatOptions().validateRepeatOptions(run));
            QCOMPARE(run.rangeFromAya, 2);
            QCOMPARE(run.rangeToAya, 5);
            QCOMPARE(run.rangeRepeatLeft, 3);
            QCOMPARE(run.repeatPause, 7);
            w.close();
        }
        // Kept for surah 79, opened on 78: the numbers wait for their surah.
        kept = ReaderSettingsStore(file).load();
        kept.repeat->sora = 79;
        QVERIFY(ReaderSettingsStore(file).save(kept));
        Reader r({}, InterfaceLanguage::Arabic, file);
        Tamm_frm &w = *r.window;
        QCOMPARE(w.fromAya_ed->text(), QStringLiteral("1"));
        QCOMPARE(w.times_ed->text(), QStringLiteral("1"));
        QCOMPARE(w.session().currAya(), 4);
        w.close();
        // And stay kept for it while another surah's range is not set.
        QCOMPARE(ReaderSettingsStore(file).load().repeat->sora, 78);
    }

    // Each saved place as the next window shows it: where the view lands and which ayah is
    // current, or the first run's place when the installation lacks it. The fixture has the
    // pictures of pages 1 and 2 and lines on page 24 without a picture.
    void savedPlaces_data()
    {
        QTest::addColumn<SavedPosition>("saved");
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("half");

        QTest::newRow("first half of its ayah") << SavedPosition{78, 3, 2, 1} << 78 << 3 << 2 << 1;
        // The recitation had turned to the ayah's second half: the view comes back there.
        QTest::newRow("turned half") << SavedPosition{78, 3, 2, 2} << 78 << 3 << 2 << 2;
        QTest::newRow("opening formula") << SavedPosition{78, 0, 2, 1} << 78 << 0 << 2 << 1;
        // A title line's surah opens at its beginning.
        QTest::newRow("title line") << SavedPosition{78, -1, 2, 1} << 78 << 0 << 2 << 1;
        QTest::newRow("title line of 1") << SavedPosition{1, -1, 1, 1} << 1 << 1 << 1 << 1;
        // A half that does not hold the ayah gives way to the ayah's own first half.
        QTest::newRow("view without the ayah") << SavedPosition{78, 3, 1, 1} << 78 << 3 << 2 << 1;
        QTest::newRow("half without a picture") << SavedPosition{114, 1, 24, 2} << 1 << 1 << 1 << 1;
        QTest::newRow("ayah without a line") << SavedPosition{78, 30, 2, 2} << 1 << 1 << 1 << 1;
        QTest::newRow("surah without lines") << SavedPosition{90, 2, 2, 1} << 1 << 1 << 1 << 1;
    }
    void savedPlaces()
    {
        QFETCH(SavedPosition, saved);
        QTemporaryDir config;
        const QString file = config.filePath(QStringLiteral("reader.json"));
        ReaderSettings settings;
        settings.position = saved;
        QVERIFY(ReaderSettingsStore(file).save(settings));
        Reader r({}, InterfaceLanguage::Arabic, file);
        ReadingSession &s = r.window->session();
        QTEST(s.currSora(), "sora");
        QTEST(s.currAya(), "aya");
        QTEST(s.currPage(), "page");
        QTEST(s.currHalf(), "half");
        QCOMPARE(r.window->pageNum_ed->text(), QString::number(s.currPage()));
        // The page on view has its picture, and a place taken holds its ayah.
        QVERIFY(!s.pagePicture().isNull());
        if (s.currSora() == 78 && s.currAya() == 3 && s.currHalf() == 1)
            QVERIFY(r.inkIn(box783) > 1000);
        QVERIFY(r.dialogs.texts(RecordingDialogs::Kind::Exception).isEmpty());
    }

    // The session's restore on its own: no saved value, however odd, leaves it on a surah it
    // does not hold or a page outside the book.
    void restoreKeepsTheSessionInTheBook_data()
    {
        QTest::addColumn<SavedPosition>("saved");
        QTest::newRow("surah 0") << SavedPosition{0, 0, 1, 1};
        QTest::newRow("surah 2") << SavedPosition{2, 1, 1, 1};
        QTest::newRow("page 0") << SavedPosition{78, 1, 0, 1};
        QTest::newRow("page 25") << SavedPosition{114, 1, 25, 1};
        QTest::newRow("half 3") << SavedPosition{78, 1, 2, 3};
        QTest::newRow("ayah past the surah") << SavedPosition{78, 41, 2, 1};
        QTest::newRow("negative ayah") << SavedPosition{78, -5, 2, 1};
    }
    void restoreKeepsTheSessionInTheBook()
    {
        QFETCH(SavedPosition, saved);
        Reader r;
        ReadingSession &s = r.window->session();
        QVERIFY(!keptreading::holdsPlace(s, saved));
        ReaderSettings settings;
        settings.position = saved;
        QVERIFY(!keptreading::restore(s, settings));
        verifyFirstRunPlace(s);
        QVERIFY(isReaderSora(s.currSora()));
    }

    void damagedSettingsFileOpensAsAFirstRun_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not JSON") << QByteArray("{\"position\": {\"surah\": 78,");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12);
        QTest::newRow("wrong types")
            << QByteArray("{\"position\": \"78:3\", \"reciter\": \"four\", \"playMode\": 7,"
                          " \"highlightRatio\": 500, \"highlightColor\": \"blue\"}");
        QTest::newRow("place outside the book")
            << QByteArray("{\"position\": {\"surah\": 0, \"ayah\": 0, \"page\": 31, \"half\": 1}}");
    }
    void damagedSettingsFileOpensAsAFirstRun()
    {
        QFETCH(QByteArray, text);
        QTemporaryDir config;
        const QString file = config.filePath(QStringLiteral("reader.json"));
        QVERIFY(writeFile(file, text));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("reader\\.json")));
        {
            Reader r({}, InterfaceLanguage::Arabic, file);
            Tamm_frm &w = *r.window;
            verifyFirstRunPlace(w.session());
            QCOMPARE(w.session().telawaBy(), 2);
            QCOMPARE(w.telawaBy_cb->currentIndex(), 1);
            QCOMPARE(w.session().mode(), PlayMode::Continuous);
            QCOMPARE(w.TrackBar1->value(), 60);
            QVERIFY(r.inkIn(box11) > 500);
            QVERIFY(r.dialogs.texts(RecordingDialogs::Kind::Exception).isEmpty());
            w.session().setCurrSora(78);
            w.session().setCurrAya(3);
            w.close();
        }
        // Closing writes a sound file in its place, with the place of this window.
        QString problem;
        const ReaderSettings kept = ReaderSettingsStore(file).load(&problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(kept.position, (SavedPosition{78, 3, 2, 1}));
    }

    void closingKeepsTheZoom()
    {
        QTemporaryDir config;
        const QString file = config.filePath(QStringLiteral("reader.json"));
        ReaderSettings saved;
        saved.zoom = 1.5;
        QVERIFY(ReaderSettingsStore(file).save(saved));
        {
            Reader r({}, InterfaceLanguage::Arabic, file);
            r.window->session().goToPage(2);
            r.window->close();
        }
        const ReaderSettings kept = ReaderSettingsStore(file).load();
        QCOMPARE(kept.zoom, 1.5);
        QCOMPARE(kept.position, (SavedPosition{78, 0, 2, 1}));
    }

    // A settings file that cannot be written (a folder in its place) loses the place: the
    // user is told so once, at closing, in the interface language, the path isolated from
    // the text around it; the zoom keys say the same.
    void unwritableSettingsAreReported_data()
    {
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::addColumn<QString>("pathRun"); // %1: the path
        QTest::newRow("Arabic") << InterfaceLanguage::Arabic << QStringLiteral("\u2066%1\u2069");
        QTest::newRow("Russian") << InterfaceLanguage::Russian << QStringLiteral("«%1»");
    }
    void unwritableSettingsAreReported()
    {
        QFETCH(InterfaceLanguage, language);
        QFETCH(QString, pathRun);
        QTemporaryDir config;
        const QString file = config.filePath(QStringLiteral("reader.json"));
        QVERIFY(QDir().mkpath(file));
        QStringList said;
        {
            Reader r({}, language, file);
            r.window->session().goToPage(2);
            r.dialogs.clear();
            r.window->close();
            r.window->close(); // a second close says nothing more
            said = r.dialogs.texts();
        }
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0], faulttext::settingsNotWritable(language, file));
        QVERIFY2(said[0].contains(pathRun.arg(file)), qPrintable(said[0]));
        QVERIFY(!said[0].contains(QLatin1String("Cannot write")));
        QVERIFY(QFileInfo(file).isDir());
    }

    void windowWithoutASettingsFileKeepsNothing()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        {
            Reader r;
            r.window->session().goToPage(2);
            r.window->close();
        }
        qunsetenv("XDG_CONFIG_HOME");
        QVERIFY(QDir(config.path()).isEmpty());
    }

    void sessionWithoutTablesKeepsTheEarlierPlace()
    {
        ReadingSession s(ReadingSessionSetup{});
        ReaderSettings settings;
        settings.position = SavedPosition{98, 2, 18, 2};
        keptreading::keep(s, settings);
        QCOMPARE(settings.position, (SavedPosition{98, 2, 18, 2}));
        QVERIFY(!keptreading::restore(s, settings));
        QCOMPARE(s.currSora(), 1);
    }
};

QURAN_TEST(SavedPlaceTest)
#include "tst_readingplace.moc"
