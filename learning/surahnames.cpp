#include "learning/surahnames.h"

#include "content/contentdatabase.h"
#include "content/dataset.h"
#include "content/tableschemas.h"

#include <QRegularExpression>

namespace {

bool isCyrillic(char16_t u)
{
    return (u >= 0x0430 && u <= 0x044F) || u == 0x0451;
}

// Arabic letters that are written in more than one way, folded to one.
QChar foldArabic(QChar c)
{
    switch (c.unicode()) {
    case 0x0671: // alif wasla
        return QChar(0x0627);
    case 0x0649: // alif maqsura
    case 0x06CC: // farsi yeh
        return QChar(0x064A);
    case 0x0629: // teh marbuta
        return QChar(0x0647);
    case 0x06A9: // keheh
        return QChar(0x0643);
    default:
        return c;
    }
}

QString dropLeading(const QString &text, const QString &word)
{
    if (text.startsWith(word) && text.size() > word.size() + 1)
        return text.mid(word.size());
    return text;
}

// The Latin transliterations the reader's surahs are usually known by (as the Quran text's
// package spells them), found as well as the table's names.
const char *latinName(int sora)
{
    static const char *const names[] = {
        "An-Naba",      "An-Nazi'at",  "'Abasa",       "At-Takwir",  "Al-Infitar",
        "Al-Mutaffifin", "Al-Inshiqaq", "Al-Buruj",    "At-Tariq",   "Al-A'la",
        "Al-Ghashiyah", "Al-Fajr",     "Al-Balad",     "Ash-Shams",  "Al-Layl",
        "Ad-Duhaa",     "Ash-Sharh",   "At-Tin",       "Al-'Alaq",   "Al-Qadr",
        "Al-Bayyinah",  "Az-Zalzalah", "Al-'Adiyat",   "Al-Qari'ah", "At-Takathur",
        "Al-'Asr",      "Al-Humazah",  "Al-Fil",       "Quraysh",    "Al-Ma'un",
        "Al-Kawthar",   "Al-Kafirun",  "An-Nasr",      "Al-Masad",   "Al-Ikhlas",
        "Al-Falaq",     "An-Nas"};
    if (sora == 1)
        return "Al-Fatihah";
    if (sora >= firstPartSora && sora <= lastSora)
        return names[sora - firstPartSora];
    return "";
}

// A folded name as it sounds, so that a Latin and a Cyrillic transliteration of the same
// Arabic name meet: "kh" and "h" (х), "q" and "k" (к), "w", "v" (в) and "u" (у), "th" and "s"; doubled
// letters once; a final "h" after a vowel (a ta marbuta) dropped.
QString soundKey(const QString &folded)
{
    QString text = folded;
    text.replace(QStringLiteral("kh"), QStringLiteral("h"));
    text.replace(QStringLiteral("th"), QStringLiteral("s"));
    text.replace(QLatin1Char('q'), QLatin1Char('k'));
    text.replace(QLatin1Char('w'), QLatin1Char('u'));
    text.replace(QLatin1Char('v'), QLatin1Char('u'));
    QString out;
    for (const QChar c : text)
        if (out.isEmpty() || out.back() != c)
            out += c;
    if (out.size() > 2 && out.endsWith(QLatin1Char('h')) &&
        QStringLiteral("aeiou").contains(out[out.size() - 2]))
        out.chop(1);
    return out;
}

} // namespace

QString foldedName(const QString &name)
{
    // Cyrillic goes into the table's Latin letters first (й must stay "y"), ё written as е.
    QString text;
    for (const QChar c : name.toLower()) {
        const char16_t u = c.unicode();
        if (u == 0x0451)
            text += QStringLiteral("e");
        else if (isCyrillic(u))
            text += tableschemas::latinRussian(QString(c));
        else
            text += c;
    }
    // Decomposition separates harakat, hamza signs and Latin accents from their letters, and
    // presentation forms from the letters they show; the marks then go.
    text = text.normalized(QString::NormalizationForm_KD);
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (c.isMark() || c.unicode() == 0x0640 || c.unicode() == 0x0621)
            continue; // harakat and Quranic signs, tatweel, a lone hamza
        plain += foldArabic(c).toLower();
    }
    plain = plain.trimmed();
    // The article and the word "surah" go while their blank or hyphen still marks them.
    static const QRegularExpression leadingWords(QStringLiteral(
        "^(?:(?:sura|surah|surat)[\\s\\-]+)?(?:(?:al|an|at|ath|ad|adh|ar|az|as|ash)[\\s\\-'’]+)?"));
    plain.remove(leadingWords);
    QString out;
    out.reserve(plain.size());
    for (const QChar c : plain) {
        if (c.isLetterOrNumber())
            out += c;
    }
    out.replace(QStringLiteral("yo"), QStringLiteral("e"));
    // Arabic "surah" and article once the letters are plain (سورة folds to سوره).
    out = dropLeading(out, QStringLiteral("سوره"));
    out = dropLeading(out, QStringLiteral("ال"));
    return out;
}

SurahNames::SurahNames(const QList<SurahName> &names)
{
    for (const SurahName &name : names) {
        Entry entry{name, {}, {}};
        for (const QString &spelling :
             {name.arabic, name.russian, QString::fromLatin1(latinName(name.sora))}) {
            const QString key = foldedName(spelling);
            if (!key.isEmpty() && !entry.keys.contains(key))
                entry.keys.append(key);
            if (!key.isEmpty() && !entry.soundKeys.contains(soundKey(key)))
                entry.soundKeys.append(soundKey(key));
        }
        m_names.append(entry);
    }
}

SurahNames SurahNames::fromIndexTable(ContentDatabase &db)
{
    Dataset table(db, QStringLiteral("QuranIndex"));
    table.setReadOnly(true);
    table.setFilter(QStringLiteral("soranum=1 or soranum >=78"));
    table.setIndexName(QStringLiteral("SoraNum_idx"));
    table.open();
    QList<SurahName> names;
    for (table.first(); !table.eof(); table.next()) {
        const int sora = table.value(QStringLiteral("SoraNum")).toInt();
        if (!isReaderSora(sora))
            continue;
        names.append({sora, table.value(QStringLiteral("SoraName")).toString().trimmed(),
                      table.value(QStringLiteral("SoraName_RUS")).toString().trimmed()});
    }
    table.close();
    return SurahNames(names);
}

QString SurahNames::arabic(int sora) const
{
    for (const Entry &entry : m_names) {
        if (entry.name.sora == sora)
            return entry.name.arabic;
    }
    return {};
}

QString SurahNames::russian(int sora) const
{
    for (const Entry &entry : m_names) {
        if (entry.name.sora == sora)
            return entry.name.russian;
    }
    return {};
}

QString SurahNames::name(int sora, InterfaceLanguage language) const
{
    const QString russianName = russian(sora);
    return language == InterfaceLanguage::Russian && !russianName.isEmpty() ? russianName
                                                                            : arabic(sora);
}

int SurahNames::find(const QString &typed) const
{
    const QString key = foldedName(typed);
    if (key.isEmpty())
        return 0;
    for (const Entry &entry : m_names) {
        if (entry.keys.contains(key))
            return entry.name.sora;
    }
    // As it sounds, when exactly one surah sounds so.
    const QString sound = soundKey(key);
    int found = 0;
    for (const Entry &entry : m_names) {
        if (entry.soundKeys.contains(sound)) {
            if (found != 0 && found != entry.name.sora)
                return 0;
            found = entry.name.sora;
        }
    }
    return found;
}

QString referenceText(SoraAya place, const SurahNames &names, InterfaceLanguage language)
{
    QString text = place.aya < 0 ? QString::number(place.sora)
                                 : QStringLiteral("%1:%2").arg(place.sora).arg(place.aya);
    const QString name = names.name(place.sora, language);
    if (!name.isEmpty())
        text += QLatin1Char(' ') + name;
    return text;
}
