// The recitation and translation sound paths below the working directory, with folders in
// any letter case, and the translation file names that count as missing.
#include "playback/soundpaths.h"
#include "tests/common/recordingdialogs.h"
#include "tests/common/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Creates `relative` (and its folders) below `base` as an empty file.
bool touch(const QString &base, const QString &relative)
{
    // The relative name may hold several folders in any letter case; they are created exactly as
    // spelled, which the capitalisation rows rely on.
    const QString path = base + QLatin1Char('/') + relative;
    // mkpath also succeeds when the folders are already there, so several files can be created
    // below the same one.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    // Opening for writing creates the file, and the QFile closes it when it goes out of scope.
    return file.open(QIODevice::WriteOnly);
}

// Runs with the working directory in `dir` and puts the previous one back afterwards.
class WorkingDirectory
{
public:
    // The working directory belongs to the whole process, so the previous one is stored before the
    // change and the destructor restores it, even when a failed check leaves the test early.
    explicit WorkingDirectory(const QString &dir) : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(dir);
    }
    ~WorkingDirectory() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

} // namespace

// Each row works in a temporary folder of its own: the files are created first, then the working
// directory moves there, and only then is a path asked for, because the functions look at what is
// on disk.
class SoundPathsTest : public QObject
{
    Q_OBJECT
private slots:
    void ayaSoundPaths_data()
    {
        QTest::addColumn<int>("sora");
        QTest::addColumn<int>("aya");
        QTest::addColumn<int>("telawaBy");
        QTest::addColumn<QString>("onDisk"); // a file made first, or nothing
        QTest::addColumn<QString>("expected");

        QTest::newRow("reciter 3, 114:6")
            << 114 << 6 << 3 << QString() << "Translations/Sound_aya/sora114/Vardo/dunvel/a6.mp3";
        QTest::newRow("opening formula")
            << 80 << 0 << 2 << QString() << "Translations/Sound_aya/sora80/Vardo/Pesket/a0.mp3";
        // A reciter without a folder gives the bare Sound_aya folder, with neither surah nor file
        // name.
        QTest::newRow("reciter 5") << 80 << 3 << 5 << QString() << "Translations/Sound_aya/";
        QTest::newRow("reciter 0") << 80 << 3 << 0 << QString() << "Translations/Sound_aya/";
        // What exists on disk decides the spelling of the result, down to the file name; the rows
        // without a file get the standard spelling.
        QTest::newRow("folders in other capitalisation")
            << 80 << 3 << 2 << "TRANSLATIONS/sound_AYA/Sora80/vardo/PESKET/A3.MP3"
            << "TRANSLATIONS/sound_AYA/Sora80/vardo/PESKET/A3.MP3";
        QTest::newRow("out of range reciter, folder in other capitalisation")
            << 80 << 3 << 9 << "translations/SOUND_aya/x"
            << "translations/SOUND_aya/";
    }
    void ayaSoundPaths()
    {
        QFETCH(int, sora);
        QFETCH(int, aya);
        QFETCH(int, telawaBy);
        QFETCH(QString, onDisk);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        if (!onDisk.isEmpty())
            QVERIFY(touch(dir.path(), onDisk));
        // Declared after the temporary folder, so it is destroyed first and the process has left
        // the folder before it is removed.
        WorkingDirectory cwd(dir.path());
        // Uses currentPath and not dir.path(), because the two can differ where the temporary
        // folder is reached through a symbolic link.
        QCOMPARE(ayaSoundPath(sora, aya, telawaBy), QDir::currentPath() + '/' + expected);
        // The same folder named explicitly.
        QCOMPARE(ayaSoundPath(sora, aya, telawaBy, QDir::currentPath()),
                 QDir::currentPath() + '/' + expected);
    }

    void pathsFollowTheWorkingDirectory()
    {
        QTemporaryDir first, second;
        QString a, b;
        {
            // The inner scope puts the old directory back before the second folder is entered. Two
            // different results show that the path is worked out on each call and not kept from
            // the first.
            WorkingDirectory cwd(first.path());
            a = probeSoundPath();
        }
        {
            WorkingDirectory cwd(second.path());
            b = probeSoundPath();
        }
        QCOMPARE(a, QDir(first.path()).canonicalPath() +
                        QStringLiteral("/Translations/Sound_aya/sora1/Vardo/Morlan/a1.mp3"));
        QCOMPARE(b, QDir(second.path()).canonicalPath() +
                        QStringLiteral("/Translations/Sound_aya/sora1/Vardo/Morlan/a1.mp3"));
    }

    void targamaSoundPaths_data()
    {
        QTest::addColumn<int>("langNum");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("onDisk");
        QTest::addColumn<QString>("expected"); // empty: counts as missing
        QTest::addColumn<QString>("shown");    // the path in the missing-file message

        const QString lang = QStringLiteral("Translations/Sound_trans/Lang/");
        QTest::newRow("russian") << 23 << "t3.mp3" << QStringList{lang + "russ/sora80/t3.mp3"}
                                 << lang + "russ/sora80/t3.mp3" << QString();
        QTest::newRow("folders in other capitalisation")
            << 23 << "t3.mp3" << QStringList{"translations/SOUND_TRANS/lang/RUSS/Sora80/T3.MP3"}
            << "translations/SOUND_TRANS/lang/RUSS/Sora80/T3.MP3" << QString();
        // An empty folder name adds no second slash: the file is found directly below Lang.
        QTest::newRow("langNum 0, empty folder name")
            << 0 << "t3.mp3" << QStringList{lang + "sora80/t3.mp3"} << lang + "sora80/t3.mp3"
            << QString();
        QTest::newRow("missing file") << 23 << "t3.mp3" << QStringList{lang + "russ/sora80/x.mp3"}
                                      << QString() << lang + "russ/sora80/t3.mp3";
        // A number outside the table counts as missing even though Lang/sora80/t3.mp3 exists, and
        // the message shows the gap as a double slash.
        QTest::newRow("langNum 44") << 44 << "t3.mp3" << QStringList{lang + "sora80/t3.mp3"}
                                    << QString() << lang + "/sora80/t3.mp3";
        QTest::newRow("langNum -1") << -1 << "t3.mp3" << QStringList{lang + "sora80/t3.mp3"}
                                    << QString() << lang + "/sora80/t3.mp3";
        // The path would resolve to the existing file, so it is the separator in the name that
        // makes it count as missing.
        QTest::newRow("separator")
            << 23 << "../../russ/sora80/t3.mp3" << QStringList{lang + "russ/sora80/t3.mp3"}
            << QString() << lang + "russ/sora80/../../russ/sora80/t3.mp3";
        // On Windows the backslash separates folders too, and this name would lead to the existing
        // file.
        QTest::newRow("backslash")
            << 23 << "..\\sora80\\t3.mp3" << QStringList{lang + "russ/sora80/t3.mp3"} << QString()
            << lang + "russ/sora80/..\\sora80\\t3.mp3";
        // The path exists but is a folder, so existence alone is not enough; the empty name below
        // is the same case.
        QTest::newRow("parent folder") << 23 << ".." << QStringList{lang + "russ/sora80/t3.mp3"}
                                       << QString() << lang + "russ/sora80/..";
        QTest::newRow("empty name, the folder exists")
            << 23 << "" << QStringList{lang + "russ/sora80/t3.mp3"} << QString()
            << lang + "russ/sora80/";
    }
    void targamaSoundPaths()
    {
        QFETCH(int, langNum);
        QFETCH(QString, file);
        QFETCH(QStringList, onDisk);
        QFETCH(QString, expected);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        for (const QString &f : onDisk)
            QVERIFY(touch(dir.path(), f));
        RecordingDialogs dialogs;
        WorkingDirectory cwd(dir.path());
        const QString base = QDir::currentPath() + '/';

        const QString path = targamaSoundPath(80, langNum, file);
        // A missing file gives an empty string, so callers can test the result without looking at
        // the disk again.
        QCOMPARE(path, expected.isEmpty() ? QString() : base + expected);
        // The path stands between the Unicode isolate characters U+2066 and U+2069, which keep it
        // reading left to right inside the Arabic sentence.
        QCOMPARE(dialogs.texts(RecordingDialogs::Kind::Message),
                 shown.isEmpty()
                     ? QStringList()
                     : QStringList{QStringLiteral("الملف التالي غير موجود : ") + QChar(0x2066) +
                                   base + shown + QChar(0x2069)});
        // Counts dialogs of every kind, since the comparison above sees only messages.
        QCOMPARE(dialogs.shown.size(), shown.isEmpty() ? 0 : 1);
    }
};

QURAN_TEST(SoundPathsTest)
#include "tst_soundpaths.moc"
