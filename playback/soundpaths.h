// Where the sound files lie below the working directory: the recitation of every ayah by each
// reciter, and the spoken translation of every ayah, whose file name the translation table
// holds. Every path component is found without regard to letter case, so a sound folder
// copied from Windows works as it is.
#pragma once

#include <QString>
#include <array>
#include <string_view>

// The translation language folders by the translation table's langNum; entry 0 is empty.
inline constexpr std::array<std::string_view, 44> langFolderNames{
    "",     "arab",  "eng",   "fren",   "germ",     "amha",     "nko",   "zulu",  "chich",
    "soma", "hausa", "yoru",  "span",   "sind",     "kash",     "alba",  "serbo", "roma",
    "mac",  "greek", "urdu",  "brau",   "tami",     "russ",     "persi", "mala",  "turk",
    "kaza", "indo",  "uigh",  "iran",   "burm",     "thai",     "taga",  "chin",  "kore",
    "mand", "amazi", "azeri", "portog", "foul_Ara", "foul_Lat", "sawd",  "vitna"};

// The recitation of ayah `aya` of surah `sora` by reciter `telawaBy` (1..4):
// <workDir>/Translations/Sound_aya/sora<S>/Vardo/<reciter>/a<A>.mp3. Any other reciter gives
// the bare <workDir>/Translations/Sound_aya/ folder, which the player then cannot open.
// Checks nothing; an empty `workDir` is the working directory at the moment of the call.
QString ayaSoundPath(int sora, int aya, int telawaBy, const QString &workDir = QString());

// Whether `path` is a recitation (below Translations/Sound_aya/, any letter case) rather than
// a spoken translation: the tempo the learner chose applies to recitations only.
bool isRecitationSound(const QString &path);

// The fixed recitation the reading window opens at start to test the sound installation:
// surah 1, ayah 1, the first reciter.
QString probeSoundPath(const QString &workDir = QString());

// The spoken translation of the translation record with `langNum` and `soundTransFile`:
// <workDir>/Translations/Sound_trans/Lang/<language folder>/sora<S>/<soundTransFile>.
// When no such file exists it shows "الملف التالي غير موجود : " and the path, and returns
// the empty text. A langNum outside langFolderNames, and a soundTransFile that is not a plain
// file name (empty, ".", "..", or with a separator), count as a missing file.
QString targamaSoundPath(int sora, int langNum, const QString &soundTransFile,
                         const QString &workDir = QString());

// The same spoken translation looked up quietly: its path when the file exists, otherwise the
// empty text and no message. For looking ahead at what will be played.
QString findTargamaSound(int sora, int langNum, const QString &soundTransFile,
                         const QString &workDir = QString());
