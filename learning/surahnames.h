// The names of the reader's surahs as the index table QuranIndex.DB holds them: the Arabic name
// (SoraName) and the Russian one (SoraName_RUS, in Latin letters: the text columns have no
// Cyrillic). The learner's tools show them, put them into copied references and find a surah by
// a typed name in either language.
#pragma once

#include "content/surahfacts.h"
#include "shell/interfacelanguage.h"

#include <QList>
#include <QString>

class ContentDatabase;

struct SurahName
{
    int sora = 0;
    QString arabic;
    QString russian;
};

class SurahNames
{
public:
    SurahNames() = default;
    explicit SurahNames(const QList<SurahName> &names);

    // The names of the reader's surahs in the index table of `db` (the rows of surahs 1 and
    // 78..114). ContentError when the table cannot be read.
    static SurahNames fromIndexTable(ContentDatabase &db);

    bool isEmpty() const { return m_names.isEmpty(); }
    QString arabic(int sora) const;
    QString russian(int sora) const;
    // The name in the interface language; the Arabic one when the Russian is missing.
    QString name(int sora, InterfaceLanguage language) const;

    // The surah a typed name stands for, in Arabic or Russian (Cyrillic, or the Latin letters
    // the table holds), without regard to case, harakat and other diacritics, the forms of alif
    // and hamza, ё and е, blanks and hyphens, an "ال" / "Al-" article or a leading "سورة" /
    // "сура"; 0 when no surah of the reader has that name. The usual Latin transliterations
    // ("Al-Ikhlas", "Ikhlas") are found as well, and a Latin or Cyrillic spelling that sounds
    // like one of them ("Ихлас") when it sounds like that one surah alone.
    int find(const QString &typed) const;

private:
    struct Entry
    {
        SurahName name;
        QStringList keys;      // folded forms the name is found by
        QStringList soundKeys; // the same as they sound, for transliterations
    };
    QList<Entry> m_names;
};

// What a name is compared by: letters and digits only, lower case, without diacritics, Arabic
// letter variants folded, Cyrillic written in the table's Latin letters, a leading article or
// "surah" word dropped.
QString foldedName(const QString &name);

// "98:5" and the surah's name in the interface language, as copied to the clipboard.
QString referenceText(SoraAya place, const SurahNames &names, InterfaceLanguage language);
