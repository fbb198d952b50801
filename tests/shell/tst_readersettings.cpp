// The settings kept between runs: the round trip through the file, damaged and partial files
// read as defaults, the checks of a saved position, the zoom steps and the zoom at start.
#include "shell/readersettings.h"
#include "tests/common/testregistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

// Tests ReaderSettingsStore and the free functions beside it against real files in temporary
// folders, so nothing touches the user's own settings. Most tests come in pairs: a function ending
// in _data fills a table of rows, and its partner fetches one row at a time, writes or saves a
// file, loads it and compares the result with the expected ReaderSettings. The metatype
// declarations let whole settings and positions travel as table columns. Tests that change the
// process environment hold an EnvironmentGuard, so no change leaks into later tests.
Q_DECLARE_METATYPE(ReaderSettings)
Q_DECLARE_METATYPE(SavedPosition)

namespace {

// Makes the parent folder first, so a test can name a file in a folder that does not exist yet.
// WriteOnly truncates an existing file, and a short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller that must
// tell the two apart has to check existence itself.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A settings file every value of which differs from the defaults.
ReaderSettings unusualSettings()
{
    // The language and the repeat numbers are not set here and keep their default-constructed
    // state. Rows below with a bad language or repeat rely on this: they expect this object back
    // unchanged.
    ReaderSettings s;
    // The order is surah, ayah, page, half. Each value here has to pass the checks on loading, or
    // the round trip would come back with defaults: surah 103 has three ayat, so ayah 2 is inside
    // it.
    s.position = SavedPosition{103, 2, 23, 2};
    s.reciter = 4;
    s.playMode = SavedPlayMode::Range;
    s.translationSound = false;
    s.highlightColor = 0x00FF8000; // blue 255, green 128, red 0
    s.highlightRatio = 87;
    s.zoom = 1.5;
    s.tempo = 0.75;
    s.night = true;
    return s;
}

// Restores an environment variable at the end of a test.
class EnvironmentGuard
{
public:
    // Whether the variable was set is recorded apart from its value, because a variable set to
    // nothing and one not set at all must be restored differently. The name is kept as a pointer,
    // so it must outlive the guard, as a string literal does.
    explicit EnvironmentGuard(const char *name)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name))
    {}
    // Runs on every way out of a test function, including the early return QCOMPARE and QVERIFY
    // make when they fail.
    ~EnvironmentGuard()
    {
        if (m_wasSet)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_value;
};

} // namespace

// QTest calls the private slots by name through the meta-object, which is why the class needs
// Q_OBJECT and the moc output is included at the end of this source file.
class ReaderSettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void defaultFileFollowsXdgConfigHome()
    {
        QTemporaryDir dir;
        // The guard has to exist before the variable is changed, since it records the value found
        // at its construction.
        EnvironmentGuard guard("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        QCOMPARE(ReaderSettingsStore::defaultFile(), dir.path() + "/QuranReader/reader.json");
    }

    void missingFileGivesFirstRun()
    {
        QTemporaryDir dir;
        // Starting from a non-empty text shows that load clears the report itself when there is
        // nothing to say, instead of leaving the caller's old text.
        QString problem = "stale";
        const ReaderSettings settings =
            ReaderSettingsStore(dir.filePath("none/reader.json")).load(&problem);
        // This alone would pass whatever the defaults are, so the lines below spell them out. A
        // changed default has to be changed here too.
        QCOMPARE(settings, ReaderSettings());
        QVERIFY(!settings.position);
        QCOMPARE(settings.reciter, 2);
        QCOMPARE(settings.playMode, SavedPlayMode::Continuous);
        QVERIFY(settings.translationSound);
        // The lowest byte is red, as in unusualSettings, so 255 is pure red.
        QCOMPARE(settings.highlightColor, 255u);
        QCOMPARE(settings.highlightRatio, 60);
        QCOMPARE(settings.zoom, 1.0);
        QVERIFY(problem.isEmpty());
    }

    void roundTrip_data()
    {
        QTest::addColumn<ReaderSettings>("settings");
        QTest::newRow("defaults") << ReaderSettings();
        QTest::newRow("every value changed") << unusualSettings();
        // One object is changed from row to row, and each row takes a copy of it as it stands.
        // Later rows therefore carry earlier changes: the Russian row still has the title line's
        // position and zoom 1.25.
        ReaderSettings s;
        s.position = SavedPosition{1, 7, 1, 1};
        s.playMode = SavedPlayMode::AyaByAya;
        s.highlightColor = 0x00F1FFFE;
        s.zoom = 2.0;
        QTest::newRow("al-Fatiha's last ayah, ayah by ayah") << s;
        // Ayah 0 stands for the opening formula before a surah's first ayah, and ayah -1 for its
        // title line. Both must survive the file as they are, not be turned into ayah 1.
        s.position = SavedPosition{114, 0, 24, 2};
        s.zoom = 1.25;
        QTest::newRow("an opening formula") << s;
        s.position = SavedPosition{78, -1, 1, 1};
        s.playMode = SavedPlayMode::Continuous;
        QTest::newRow("a title line") << s;
        s.language = InterfaceLanguage::Russian;
        QTest::newRow("Russian chosen last") << s;
        s.language = InterfaceLanguage::Arabic;
        QTest::newRow("Arabic chosen last") << s;
        // The order is surah, from, to, plays, passes, pause. Surah 98 has eight ayat, so this
        // range covers it to its end.
        s.repeat = SavedRepeat{98, 1, 8, 2, 3, 0};
        QTest::newRow("repeat numbers of surah 98") << s;
        // From 4 to 1 comes back exactly so: neither save nor load swaps the ends or refuses the
        // range. Twenty plays, twenty passes and a pause of 60 are accepted, while 21 passes are
        // refused further down.
        s.repeat = SavedRepeat{112, 4, 1, 20, 20, 60};
        QTest::newRow("a reversed range at the fields' limits") << s;
    }
    void roundTrip()
    {
        QFETCH(ReaderSettings, settings);
        QTemporaryDir dir;
        // The folder does not exist yet: the first save creates it.
        const ReaderSettingsStore store(dir.filePath("config/QuranReader/reader.json"));
        // As with the problem text, a successful save must empty the error it is handed.
        QString error = "stale";
        QVERIFY2(store.save(settings, &error), qPrintable(error));
        QVERIFY(error.isEmpty());
        QString problem;
        QCOMPARE(store.load(&problem), settings);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The write went through a file beside it that no longer exists.
        QCOMPARE(QDir(dir.filePath("config/QuranReader")).entryList(QDir::Files),
                 QStringList{"reader.json"});
    }

    void savedFileIsReadable()
    {
        QTemporaryDir dir;
        const ReaderSettingsStore store(dir.filePath("reader.json"));
        QVERIFY(store.save(unusualSettings()));
        // The raw JSON is read here instead of calling load, because a round trip would also pass
        // if save and load shared the same mistake in a key or a format.
        const QJsonObject object = QJsonDocument::fromJson(readFile(store.file())).object();
        // The text is in the order red, green, blue, while the number holds blue highest:
        // 0x00FF8000 has red 00, green 80 and blue ff, which gives #0080ff.
        QCOMPARE(object.value("highlightColor").toString(), "#0080ff");
        QCOMPARE(object.value("playMode").toString(), "range");
        QCOMPARE(object.value("position").toObject().value("surah").toInt(), 103);
    }

    void saveReplacesTheWholeFile()
    {
        QTemporaryDir dir;
        const ReaderSettingsStore store(dir.filePath("reader.json"));
        // An old file longer than the new one: nothing of it may survive.
        QVERIFY(writeFile(store.file(),
                          "{\"reciter\": 3, \"padding\": \"" + QByteArray(4000, 'x') + "\"}"));
        // Shows first that the long file is itself readable, so the defaults found after the save
        // come from the new content and not from a failed read.
        QCOMPARE(store.load().reciter, 3);
        QVERIFY(store.save(ReaderSettings()));
        QVERIFY(!readFile(store.file()).contains("padding"));
        QCOMPARE(store.load(), ReaderSettings());
    }

    void saveFailureIsReported()
    {
        QTemporaryDir dir;
        // The settings folder's place is taken by a file.
        QVERIFY(writeFile(dir.filePath("QuranReader"), "not a folder"));
        // The path runs through a regular file, so the folder cannot be created and the save has
        // to fail whatever the user's rights are.
        const ReaderSettingsStore store(dir.filePath("QuranReader/reader.json"));
        QString error;
        QVERIFY(!store.save(unusualSettings(), &error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(store.file())), qPrintable(error));
        // The file in the way keeps its bytes: a failed save must not remove or overwrite it to
        // make room.
        QCOMPARE(readFile(dir.filePath("QuranReader")), QByteArray("not a folder"));
    }

    void updateKeepsOtherValues()
    {
        QTemporaryDir dir;
        const ReaderSettingsStore store(dir.filePath("reader.json"));
        QVERIFY(store.save(unusualSettings()));
        // The function given to update gets the stored settings to change in place, and the result
        // is written back. A caller therefore changes one value without having to load the others.
        QVERIFY(store.update([](ReaderSettings &s) { s.zoom = 2.0; }));
        ReaderSettings expected = unusualSettings();
        expected.zoom = 2.0;
        QCOMPARE(store.load(), expected);
    }

    // Keys this version does not read (a later version's) survive an update, and an update
    // leaves no lock file behind.
    void updateKeepsUnknownKeys()
    {
        QTemporaryDir dir;
        const ReaderSettingsStore store(dir.filePath("reader.json"));
        QVERIFY(writeFile(store.file(), "{\"reciter\": 3, \"reviewPlan\": {\"days\": [1, 3, 7]}}"));
        QVERIFY(store.update([](ReaderSettings &s) { s.zoom = 1.5; }));
        // Read as raw JSON, since ReaderSettings has no field in which the unknown key could show
        // up. The known key the update did not touch, reciter 3, must be there as well.
        const QJsonObject object = QJsonDocument::fromJson(readFile(store.file())).object();
        QCOMPARE(object.value("reviewPlan").toObject().value("days").toArray().size(), 3);
        QCOMPARE(object.value("reciter").toInt(), 3);
        QCOMPARE(object.value("zoom").toDouble(), 1.5);
        QVERIFY(!QFile::exists(store.file() + ".lock"));
    }

    void damagedFileGivesDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        // This folder serves only to produce the bytes of a real saved file, from which the cut
        // rows are made. Each row's run writes its content into a folder of its own.
        QTemporaryDir dir;
        const ReaderSettingsStore store(dir.filePath("reader.json"));
        store.save(unusualSettings());
        const QByteArray whole = readFile(store.file());
        // An empty file is not a first run: it gives defaults as a missing file does, but it must
        // also report a problem.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut in half") << whole.left(whole.size() / 2);
        // All values are still there and only the closing brace is gone. The expected result is
        // still the defaults, so nothing is salvaged from a document that does not parse.
        QTest::newRow("cut before the last brace") << whole.left(whole.lastIndexOf('}'));
        QTest::newRow("not JSON") << QByteArray("reciter=4\nzoom=2\n");
        // Valid JSON, as is the number below, but the top level is not an object. Parsing without
        // an error is thus not enough for a file to count as good.
        QTest::newRow("an array") << QByteArray("[4, 1.5]");
        QTest::newRow("a number") << QByteArray("2");
        // The length is given because the first byte is zero, where a plain C string would end. It
        // is three raw bytes plus the 13 characters of the object.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe{\"reciter\":4}", 16);
    }
    void damagedFileGivesDefaults()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const ReaderSettingsStore store(dir.filePath("reader.json"));
        QVERIFY(writeFile(store.file(), content));
        QString problem;
        QCOMPARE(store.load(&problem), ReaderSettings());
        // The report must name the file in the platform's own path form, so the user can find it.
        QVERIFY(problem.contains(QDir::toNativeSeparators(store.file())));
        // Reading changed nothing on disk.
        QCOMPARE(readFile(store.file()), content);
    }

    // Each value that is missing or out of range falls back on its own; the rest are kept.
    void partialFileKeepsWhatIsGood_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<ReaderSettings>("expected");
        // True where load has to report something. Only the presence of a report is compared, not
        // its wording.
        QTest::addColumn<bool>("problem");

        // Keys that are absent take their defaults without a report, so a file with one value is a
        // good file.
        ReaderSettings only;
        only.reciter = 3;
        QTest::newRow("one value") << QByteArray(R"({"reciter": 3})") << only << false;
        QTest::newRow("unknown keys ignored")
            << QByteArray(R"({"reciter": 3, "window": [1, 2]})") << only << false;

        // Builds the expected settings: all unusual values kept, with the one named by the row
        // changed. As the kept values differ from the defaults, a load that dropped everything
        // would not pass.
        auto withDefault = [](auto change) {
            ReaderSettings s = unusualSettings();
            change(s);
            return s;
        };
        // A real saved file as an object, the base for the damaged rows. The inner function reads
        // the bytes before its temporary folder is removed on return.
        const QJsonObject good = QJsonDocument::fromJson([] {
                                     QTemporaryDir dir;
                                     ReaderSettingsStore store(dir.filePath("r.json"));
                                     store.save(unusualSettings());
                                     return readFile(store.file());
                                 }())
                                     .object();
        // Works on a copy, so each row differs from the good file in one key. An insert on a key
        // that is already there replaces its value.
        auto with = [&](const char *key, const QJsonValue &value) {
            QJsonObject object = good;
            object.insert(QLatin1String(key), value);
            return QJsonDocument(object).toJson();
        };
        auto position = [](int sora, int aya, int page, int half) {
            return QJsonObject{{"surah", sora}, {"ayah", aya}, {"page", page}, {"half", half}};
        };
        // A position with one bad part is dropped whole. Keeping the other parts could point at a
        // page that does not belong to the ayah.
        const auto noPosition = withDefault([](ReaderSettings &s) { s.position.reset(); });
        QTest::newRow("reciter 0")
            << with("reciter", 0) << withDefault([](ReaderSettings &s) { s.reciter = 2; }) << true;
        QTest::newRow("reciter 5")
            << with("reciter", 5) << withDefault([](ReaderSettings &s) { s.reciter = 2; }) << true;
        // The default reciter is 2, which is also what cutting 2.5 to a whole number would give.
        // The reported problem is what tells a refusal from a silent rounding.
        QTest::newRow("reciter 2.5")
            << with("reciter", 2.5) << withDefault([](ReaderSettings &s) { s.reciter = 2; })
            << true;
        QTest::newRow("reciter as text")
            << with("reciter", "3") << withDefault([](ReaderSettings &s) { s.reciter = 2; })
            << true;
        QTest::newRow("unknown play mode")
            << with("playMode", "shuffle")
            << withDefault([](ReaderSettings &s) { s.playMode = SavedPlayMode::Continuous; }) << true;
        // The expected value is true, so 0 is not read as false: a value of the wrong JSON type is
        // refused, not converted.
        QTest::newRow("translation sound as a number")
            << with("translationSound", 0)
            << withDefault([](ReaderSettings &s) { s.translationSound = true; }) << true;
        QTest::newRow("colour by name")
            << with("highlightColor", "red")
            << withDefault([](ReaderSettings &s) { s.highlightColor = 255; }) << true;
        QTest::newRow("colour too short")
            << with("highlightColor", "#fff")
            << withDefault([](ReaderSettings &s) { s.highlightColor = 255; }) << true;
        QTest::newRow("ratio 59") << with("highlightRatio", 59)
                                  << withDefault([](ReaderSettings &s) { s.highlightRatio = 60; })
                                  << true;
        // The result is the default 60 and not the nearer limit: a ratio out of range is replaced,
        // not clamped.
        QTest::newRow("ratio 101")
            << with("highlightRatio", 101)
            << withDefault([](ReaderSettings &s) { s.highlightRatio = 60; }) << true;
        QTest::newRow("zoom 1.1") << with("zoom", 1.1)
                                  << withDefault([](ReaderSettings &s) { s.zoom = 1.0; }) << true;
        // Falls back to 1.0, although nextZoomStep gives 2.0 for the same number. Loading does not
        // look for the nearest step.
        QTest::newRow("zoom 3") << with("zoom", 3)
                                << withDefault([](ReaderSettings &s) { s.zoom = 1.0; }) << true;
        // tempo::clamp would put 0.77 on 0.75, but a file holding a value between steps is treated
        // as bad and gives 1.0. Likewise 2 becomes 1.0 and not the fastest tempo, 1.5.
        QTest::newRow("tempo between steps")
            << with("tempo", 0.77) << withDefault([](ReaderSettings &s) { s.tempo = 1.0; })
            << true;
        QTest::newRow("tempo 2") << with("tempo", 2)
                                 << withDefault([](ReaderSettings &s) { s.tempo = 1.0; }) << true;
        QTest::newRow("tempo as text")
            << with("tempo", "0.75") << withDefault([](ReaderSettings &s) { s.tempo = 1.0; })
            << true;
        QTest::newRow("night as a number")
            << with("night", 1) << withDefault([](ReaderSettings &s) { s.night = false; })
            << true;
        QTest::newRow("surah 50") << with("position", position(50, 1, 1, 1)) << noPosition << true;
        QTest::newRow("ayah past the surah's end")
            << with("position", position(103, 4, 23, 2)) << noPosition << true;
        QTest::newRow("page 25") << with("position", position(103, 2, 25, 1)) << noPosition << true;
        QTest::newRow("half 3") << with("position", position(103, 2, 23, 3)) << noPosition << true;
        // Starts from the good position, so the missing key is the one thing wrong with it.
        QJsonObject noHalf = position(103, 2, 23, 2);
        noHalf.remove("half");
        QTest::newRow("position without its half")
            << with("position", noHalf) << noPosition << true;
        QJsonObject fraction = position(103, 2, 23, 2);
        fraction.insert("ayah", 1.5);
        QTest::newRow("ayah 1.5") << with("position", fraction) << noPosition << true;
        QTest::newRow("position as text") << with("position", "103:2") << noPosition << true;
        QTest::newRow("a language the reader has not")
            << with("language", "english") << unusualSettings() << true;
        // The number 1102 selects Russian in the tests of the language libraries, but the settings
        // file takes the language as a word, as in the last row of this table.
        QTest::newRow("the language as a code")
            << with("language", 1102) << unusualSettings() << true;
        // The good repeat numbers, from which the rows below change one part each. Surah 112 has
        // four ayat, so this range is the whole surah.
        const QJsonObject repeat{{"surah", 112}, {"from", 1}, {"to", 4},
                                 {"plays", 1}, {"passes", 3}, {"pause", 2}};
        auto repeatWith = [&](const char *key, const QJsonValue &value) {
            QJsonObject r = repeat;
            r.insert(QLatin1String(key), value);
            return with("repeat", r);
        };
        QTest::newRow("repeat numbers")
            << with("repeat", repeat)
            << withDefault([](ReaderSettings &s) { s.repeat = SavedRepeat{112, 1, 4, 1, 3, 2}; })
            << false;
        // The whole repeat is dropped, not shortened to ayah 4, so the expected settings have none
        // at all.
        QTest::newRow("repeat past the surah's last ayah")
            << repeatWith("to", 5) << unusualSettings() << true;
        QTest::newRow("repeat of a surah the reader has not")
            << repeatWith("surah", 50) << unusualSettings() << true;
        QTest::newRow("repeat with 21 passes") << repeatWith("passes", 21) << unusualSettings() << true;
        QTest::newRow("repeat with a pause of 1.5")
            << repeatWith("pause", 1.5) << unusualSettings() << true;
        // Inside the repeat object an absent key is a fault and is reported, unlike an absent key
        // at the top level of the file.
        QTest::newRow("repeat without its pause")
            << [&] {
                   QJsonObject r = repeat;
                   r.remove("pause");
                   return with("repeat", r);
               }()
            << unusualSettings() << true;
        QTest::newRow("Russian chosen last")
            << with("language", "russian")
            << withDefault([](ReaderSettings &s) { s.language = InterfaceLanguage::Russian; })
            << false;
    }
    void partialFileKeepsWhatIsGood()
    {
        QFETCH(QByteArray, content);
        QFETCH(ReaderSettings, expected);
        QFETCH(bool, problem);
        QTemporaryDir dir;
        const ReaderSettingsStore store(dir.filePath("reader.json"));
        QVERIFY(writeFile(store.file(), content));
        QString said;
        QCOMPARE(store.load(&said), expected);
        // Turns the report into yes or no, to match the column.
        QCOMPARE(!said.isEmpty(), problem);
    }

    void plausiblePosition_data()
    {
        QTest::addColumn<SavedPosition>("position");
        QTest::addColumn<bool>("plausible");
        QTest::newRow("al-Fatiha 1") << SavedPosition{1, 1, 1, 1} << true;
        QTest::newRow("al-Fatiha 7") << SavedPosition{1, 7, 1, 1} << true;
        // Surah 1 has seven ayat, so 7 and 8 stand on either side of its end. Surah 78 is tried
        // the same way with 40 and 41.
        QTest::newRow("al-Fatiha 8") << SavedPosition{1, 8, 1, 1} << false;
        // Ayah 0 is refused for surah 1 but accepted for surah 78 in the next row, so the lowest
        // ayah allowed depends on the surah.
        QTest::newRow("al-Fatiha has no opening formula") << SavedPosition{1, 0, 1, 1} << false;
        QTest::newRow("an-Naba' opening") << SavedPosition{78, 0, 1, 1} << true;
        QTest::newRow("an-Naba' 40") << SavedPosition{78, 40, 2, 2} << true;
        QTest::newRow("an-Naba' 41") << SavedPosition{78, 41, 2, 2} << false;
        QTest::newRow("title line") << SavedPosition{112, -1, 24, 1} << true;
        QTest::newRow("ayah -2") << SavedPosition{112, -2, 24, 1} << false;
        QTest::newRow("an-Nas 6, last half") << SavedPosition{114, 6, 24, 2} << true;
        QTest::newRow("surah 0") << SavedPosition{0, 1, 1, 1} << false;
        // The surahs accepted are not one unbroken range: 1 and 78 pass, 77 does not.
        QTest::newRow("surah 77") << SavedPosition{77, 1, 1, 1} << false;
        QTest::newRow("surah 115") << SavedPosition{115, 1, 24, 2} << false;
        QTest::newRow("page 0") << SavedPosition{78, 1, 0, 1} << false;
        QTest::newRow("page 25") << SavedPosition{114, 1, 25, 1} << false;
        QTest::newRow("half 0") << SavedPosition{78, 1, 1, 0} << false;
        QTest::newRow("half 3") << SavedPosition{78, 1, 1, 3} << false;
    }
    void plausiblePosition()
    {
        QFETCH(SavedPosition, position);
        QFETCH(bool, plausible);
        QCOMPARE(isPlausiblePosition(position), plausible);
    }

    // The installation is asked for the half page and the ayah's line; the opening formula and
    // the title line stand for the surah's first ayah.
    void positionHeldByTheInstallation_data()
    {
        QTest::addColumn<SavedPosition>("position");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("asked");
        QTest::newRow("held") << SavedPosition{80, 3, 5, 1} << true << "5/1 80:3";
        // The half page is asked for first, and a no ends the matter: the ayah's line is not asked
        // for.
        QTest::newRow("half page missing") << SavedPosition{80, 3, 6, 2} << false << "6/2";
        QTest::newRow("ayah missing") << SavedPosition{80, 4, 5, 1} << false << "5/1 80:4";
        QTest::newRow("opening asks for ayah 1")
            << SavedPosition{80, 0, 5, 1} << true << "5/1 80:1";
        QTest::newRow("title line asks for ayah 1")
            << SavedPosition{80, -1, 5, 1} << true << "5/1 80:1";
        // Surah 80 has 42 ayat, so 43 fails the plausibility check before either question is put,
        // which leaves the list of questions empty.
        QTest::newRow("implausible is not asked") << SavedPosition{80, 43, 5, 1} << false << "";
    }
    void positionHeldByTheInstallation()
    {
        QFETCH(SavedPosition, position);
        QFETCH(bool, held);
        QFETCH(QString, asked);
        // A small installation: page 5 half 1 has a picture, ayat 80:1..3 have lines.
        QStringList questions;
        // Both functions note the question before answering it, so the test sees which were put
        // and in what order as well as the final answer.
        const bool answer = isPositionHeld(
            position,
            [&](int page, int half) {
                questions << QStringLiteral("%1/%2").arg(page).arg(half);
                return page == 5 && half == 1;
            },
            [&](int sora, int aya) {
                questions << QStringLiteral("%1:%2").arg(sora).arg(aya);
                return sora == 80 && aya >= 1 && aya <= 3;
            });
        QCOMPARE(answer, held);
        QCOMPARE(questions.join(' '), asked);
    }

    void zoomSteps_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("isStep");
        QTest::addColumn<double>("next");
        QTest::addColumn<double>("previous");
        QTest::newRow("1") << 1.0 << true << 1.25 << 1.0;
        QTest::newRow("1.25") << 1.25 << true << 1.5 << 1.0;
        QTest::newRow("1.5") << 1.5 << true << 2.0 << 1.25;
        // At either end the step stays where it is: 2 has no larger neighbour and 1 no smaller
        // one.
        QTest::newRow("2") << 2.0 << true << 2.0 << 1.5;
        QTest::newRow("1.1, between steps") << 1.1 << false << 1.25 << 1.0;
        // Outside the range both directions lead to the nearest end, so even the previous step of
        // 0.5 is 1.0, which is larger.
        QTest::newRow("0.5, below the steps") << 0.5 << false << 1.0 << 1.0;
        QTest::newRow("3, above the steps") << 3.0 << false << 2.0 << 2.0;
    }
    void zoomSteps()
    {
        QFETCH(double, zoom);
        QFETCH(bool, isStep);
        QFETCH(double, next);
        QFETCH(double, previous);
        QCOMPARE(isZoomStep(zoom), isStep);
        QCOMPARE(nextZoomStep(zoom), next);
        QCOMPARE(previousZoomStep(zoom), previous);
    }

    // The zoom a run starts with on a screen: the saved one when the reading window fits,
    // else the largest step that does.
    void startingZoom_data()
    {
        QTest::addColumn<double>("saved");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("starting");
        const QSize hd(1920, 1080), laptop(1366, 768), xvfb(1280, 1024), small(800, 600);
        QTest::newRow("1.25 on a full HD screen") << 1.25 << hd << 1.25;
        QTest::newRow("1.5 on a full HD screen") << 1.5 << hd << 1.5;
        // The window is 885 x 665 at zoom 1. At 2 it would need 1330 rows of the 1080 there are;
        // at 1.5 it needs about 1328 x 998, which fits.
        QTest::newRow("2 on a full HD screen") << 2.0 << hd << 1.5;
        // Here the width decides: 1.5 needs about 1328 of 1280 columns, while 1.25 needs about
        // 1106 x 831.
        QTest::newRow("1.5 on 1280 x 1024") << 1.5 << xvfb << 1.25;
        QTest::newRow("1.25 on a laptop") << 1.25 << laptop << 1.0;
        QTest::newRow("2 on a laptop") << 2.0 << laptop << 1.0;
        // Even zoom 1 does not fit, as 885 is more than 800, but there is no smaller step to fall
        // to.
        QTest::newRow("1 on a small screen") << 1.0 << small << 1.0;
        QTest::newRow("1.5 on a small screen") << 1.5 << small << 1.0;
        // A default QSize is invalid and means there is nothing to measure against, so the saved
        // zoom is kept.
        QTest::newRow("no screen known") << 2.0 << QSize() << 2.0;
    }
    void startingZoom()
    {
        QFETCH(double, saved);
        QFETCH(QSize, screen);
        QFETCH(double, starting);
        // The leading colons are needed: inside the class the plain name means this test slot,
        // which hides the function under test.
        QCOMPARE(::startingZoom(saved, QSize(885, 665), screen), starting);
    }

    // The tempo's steps: 0.5 to 1.5 by 0.05, a value put on the nearest step inside the range.
    void tempoSteps_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("clamped");
        QTest::addColumn<double>("faster");
        QTest::addColumn<double>("slower");
        QTest::newRow("1") << 1.0 << 1.0 << 1.05 << 0.95;
        QTest::newRow("0.75") << 0.75 << 0.75 << 0.8 << 0.7;
        QTest::newRow("0.5, the slowest") << 0.5 << 0.5 << 0.55 << 0.5;
        QTest::newRow("1.5, the fastest") << 1.5 << 1.5 << 1.5 << 1.45;
        // A step is counted from the value after it is put on a step: 0.77 becomes 0.75, so faster
        // gives 0.8 and not 0.82.
        QTest::newRow("0.77, between steps") << 0.77 << 0.75 << 0.8 << 0.7;
        QTest::newRow("0.2, below") << 0.2 << 0.5 << 0.55 << 0.5;
        QTest::newRow("7, above") << 7.0 << 1.5 << 1.5 << 1.45;
        // Not a number compares false with everything, so range checks alone would let it through.
        // It has to come out as the natural tempo, 1.0.
        QTest::newRow("not a number") << std::nan("") << 1.0 << 1.05 << 0.95;
    }
    void tempoSteps()
    {
        QFETCH(double, value);
        QFETCH(double, clamped);
        QFETCH(double, faster);
        QFETCH(double, slower);
        QCOMPARE(tempo::clamp(value), clamped);
        QCOMPARE(tempo::faster(value), faster);
        QCOMPARE(tempo::slower(value), slower);
        QCOMPARE(tempo::isNatural(value), clamped == 1.0);
        // Twenty steps from the slowest to the fastest, each exactly on its hundredths.
        double t = tempo::slowest;
        // From 0.5, twenty steps of 0.05 add up to 1.0 and so reach 1.5. Rounding errors that
        // piled up from step to step would show here.
        for (int i = 0; i < 20; ++i)
            t = tempo::faster(t);
        QCOMPARE(t, tempo::fastest);
    }

    void zoomAtStart_data()
    {
        QTest::addColumn<QByteArray>("userValue"); // null: not set by the user
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QByteArray>("result"); // null: unset afterwards
        QTest::newRow("1.25") << QByteArray() << 1.25 << true << QByteArray("1.25");
        QTest::newRow("2") << QByteArray() << 2.0 << true << QByteArray("2");
        QTest::newRow("1 sets nothing") << QByteArray() << 1.0 << false << QByteArray();
        QTest::newRow("not a step") << QByteArray() << 3.0 << false << QByteArray();
        QTest::newRow("the user's own") << QByteArray("1.75") << 2.0 << false << QByteArray("1.75");
        // Set but empty still counts as the user's choice and is left alone. The table depends on
        // QByteArray telling a null value from an empty one.
        QTest::newRow("the user's own, empty") << QByteArray("") << 2.0 << false << QByteArray("");
    }
    void zoomAtStart()
    {
        QFETCH(QByteArray, userValue);
        QFETCH(double, zoom);
        QFETCH(bool, applied);
        QFETCH(QByteArray, result);
        EnvironmentGuard guard("QT_SCALE_FACTOR");
        // Puts the variable into the row's starting state whatever the environment of the test run
        // holds. Qt reads it when the application object is created, so changing it here does not
        // rescale the running tests.
        if (userValue.isNull())
            qunsetenv("QT_SCALE_FACTOR");
        else
            qputenv("QT_SCALE_FACTOR", userValue);
        QCOMPARE(applyZoomSetting(zoom), applied);
        // Checked apart from the value, since qgetenv alone gives an empty result both for an
        // empty variable and for one not set.
        QCOMPARE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"), !result.isNull());
        if (!result.isNull())
            QCOMPARE(qgetenv("QT_SCALE_FACTOR"), result);
    }
};

QURAN_TEST(ReaderSettingsTest)
#include "tst_readersettings.moc"
