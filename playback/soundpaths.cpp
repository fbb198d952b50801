/*
 * Builds paths to recitations and spoken translations below a base folder, passing them through
 * findPathNoCase. Recitation paths come from numbers alone and are returned whether or not the
 * file exists. Translation paths include a file name from a table, so one shared lookup checks the
 * name and the file, and its two callers differ only in whether a miss is shown to the user.
 */
#include "playback/soundpaths.h"

#include "content/pathcase.h"
#include "shell/faulttexts.h"
#include "shell/userdialogs.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString baseDir(const QString &workDir)
{
    return workDir.isEmpty() ? QDir::currentPath() : workDir;
}

// The empty text for an unlisted number is the signal on which ayaSoundPath stops at the bare
// folder.
QString reciterFolder(int telawaBy)
{
    switch (telawaBy) {
    case 1:
        return QStringLiteral("Morlan");
    case 2:
        return QStringLiteral("Pesket");
    case 3:
        return QStringLiteral("dunvel");
    case 4:
        return QStringLiteral("orrisk");
    default:
        return {};
    }
}

// The name comes from a table: taken only as one file inside its folder.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

} // namespace

QString ayaSoundPath(int sora, int aya, int telawaBy, const QString &workDir)
{
    const QString reciter = reciterFolder(telawaBy);
    const QString soundAya = QStringLiteral("Translations/Sound_aya");
    if (reciter.isEmpty())
        return findPathNoCase(baseDir(workDir), soundAya) + QLatin1Char('/');
    // Surah 2, ayah 255, reciter 3 gives Translations/Sound_aya/sora2/Vardo/dunvel/a255.mp3; the
    // numbers are not zero-padded.
    return findPathNoCase(
        baseDir(workDir),
        QStringLiteral("%1/sora%2/Vardo/%3/a%4.mp3").arg(soundAya).arg(sora).arg(reciter).arg(aya));
}

bool isRecitationSound(const QString &path)
{
    // The slashes at both ends make the two folder names match whole, and mean that a path
    // starting directly with Translations does not count.
    return QDir::fromNativeSeparators(path).contains(QLatin1String("/Translations/Sound_aya/"),
                                                     Qt::CaseInsensitive);
}

QString probeSoundPath(const QString &workDir)
{
    return ayaSoundPath(1, 1, 1, workDir);
}

namespace {

// Carries the path even on a miss, because targamaSoundPath needs it for its message.
struct TargamaLookup
{
    QString path; // as found, or as built when it cannot be looked up
    bool found = false;
};

TargamaLookup lookUpTargama(int sora, int langNum, const QString &soundTransFile,
                            const QString &workDir)
{
    // Must be settled before the table is indexed: with 44 entries, 0 to 43 pass.
    const bool knownLanguage = langNum >= 0 && langNum < int(langFolderNames.size());
    const QString folder =
        knownLanguage ? QString::fromLatin1(langFolderNames[std::size_t(langNum)].data(),
                                            qsizetype(langFolderNames[std::size_t(langNum)].size()))
                      : QString();
    // The file name is filled in last, so a percent sign followed by a digit in it is not taken
    // for a placeholder.
    const QString relative = QStringLiteral("Translations/Sound_trans/Lang/%1/sora%2/%3")
                                 .arg(folder)
                                 .arg(sora)
                                 .arg(soundTransFile);
    // Both checks come before the disk is touched, so a name with a separator or ".." cannot lead
    // the lookup out of its language and surah folder.
    if (knownLanguage && isPlainFileName(soundTransFile)) {
        const QString path = findPathNoCase(baseDir(workDir), relative);
        // A folder bearing the file's name counts as missing.
        return {path, QFileInfo(path).isFile()};
    }
    // Shown as built, never resolved.
    return {baseDir(workDir) + QLatin1Char('/') + relative, false};
}

} // namespace

QString targamaSoundPath(int sora, int langNum, const QString &soundTransFile,
                         const QString &workDir)
{
    const TargamaLookup lookup = lookUpTargama(sora, langNum, soundTransFile, workDir);
    if (lookup.found)
        return lookup.path;
    // The path as one left-to-right run, so its slashes keep their order in the Arabic text.
    userDialogs().message(QStringLiteral("الملف التالي غير موجود : ") +
                          faulttext::pathRun(InterfaceLanguage::Arabic, lookup.path));
    return {};
}

QString findTargamaSound(int sora, int langNum, const QString &soundTransFile,
                         const QString &workDir)
{
    const TargamaLookup lookup = lookUpTargama(sora, langNum, soundTransFile, workDir);
    return lookup.found ? lookup.path : QString();
}
