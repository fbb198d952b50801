// The public inputs of the installation builder: the Quran text, the Russian translation and
// the surah facts (npm package quran-json), the printed Mushaf's page of every ayah (npm package
// quran-meta, through the table the build writes), the Amiri Quran font and a Cyrillic font,
// and the speech tools. Every missing input stops the build with an error that names it.
#pragma once

#include "tools/quran-data/mushafpages.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <stdexcept>
#include <vector>

class InputError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct AyaText
{
    int number = 0;
    QString arabic;
    QString russian;
};

struct SoraText
{
    int number = 0;
    QString arabicName;      // e.g. "النبإ"
    QString transliteration; // e.g. "An-Naba"
    QString russianName;     // e.g. "Весть"
    bool medinan = false;
    int ayaCount = 0;
    std::vector<AyaText> ayat; // filled for the reader's surahs only
};

struct QuranInputs
{
    std::map<int, SoraText> soras; // all 114
    QString basmala;               // 1:1, also recited and printed as ayah 0 of surahs 78..114
    QString basmalaRussian;
    MushafPages mushafPages;
    QString amiriQuranFont; // font files, loaded from the files themselves
    QString cyrillicFont;
    QByteArray fingerprint; // digest of every input file's bytes

    const SoraText &sora(int number) const;
    // Arabic and Russian text of (sora, aya); ayah 0 of 78..114 is the basmala.
    QString arabic(int sora, int aya) const;
    QString russian(int sora, int aya) const;
};

struct InputPaths
{
    QString inputsDir = QStringLiteral(QURAN_DEFAULT_INPUTS_DIR);
    QString mushafPages = defaultMushafPagesPath();
    QString amiriQuranFont =
        QStringLiteral("/usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuran.ttf");
    QString cyrillicFont = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
};

QuranInputs loadInputs(const InputPaths &paths);

// The reader's surahs in reading order: 1, then 78..114.
std::vector<int> readerSoras();

// The ayah numbers of a reader surah in order: 1..7 for surah 1, 0..n for the others.
std::vector<int> readerAyat(int sora);

// Text without the Quranic annotation marks U+06D6..U+06ED, as the speech synthesiser gets it.
QString withoutQuranicMarks(const QString &text);

// The text as the Arabic voice of espeak-ng reads it: without the annotation marks, and with
// the Uthmani signs it would otherwise spell out by name replaced by their plain forms.
QString speakableArabic(const QString &text);

// Full path of a program on PATH, or an InputError naming the Debian package that has it.
QString requireProgram(const QString &name, const QString &package);
