/*
 * Loads the builder's inputs into one QuranInputs value and offers helpers that list the reader's
 * surahs and ayat, look up their text and prepare Arabic for speech. loadInputs reads the files in
 * a fixed order through readInput, which feeds them all into one shared digest, and cross-checks
 * the JSON before anything is returned. A failed check throws InputError, so a caller never
 * receives a partly filled value. The lookups rely on what loading established: ayah n stands at
 * index n - 1, and only the reader's surahs have text.
 */
#include "tools/quran-data/inputs.h"

#include "content/surahfacts.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

// Opening and hashing happen together, so an input read through here cannot be left out of the
// fingerprint.
QByteArray readInput(const QString &path, const QString &what, QCryptographicHash &digest)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError(QStringLiteral("missing input: %1 (%2); run scripts/deps.sh")
                             .arg(path, what)
                             .toStdString());
    const QByteArray bytes = file.readAll();
    // The bare file name goes into the digest, not the path: the same files in another directory
    // give the same fingerprint, while a renamed file changes it.
    digest.addData(QFileInfo(path).fileName().toUtf8());
    digest.addData(bytes);
    return bytes;
}

QJsonArray parseArray(const QByteArray &bytes, const QString &path)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // A syntax error yields a null document, for which isArray() is false too, so this one test
    // covers both broken JSON and a different top-level type.
    if (!doc.isArray())
        throw InputError(QStringLiteral("%1: not the expected JSON array (%2)")
                             .arg(path, error.errorString())
                             .toStdString());
    return doc.array();
}

} // namespace

const SoraText &QuranInputs::sora(int number) const
{
    const auto it = soras.find(number);
    if (it == soras.end())
        throw InputError("no surah " + std::to_string(number) + " in the inputs");
    return it->second;
}

QString QuranInputs::arabic(int s, int a) const
{
    // Ayah 0 is answered before the surah is looked up, so the surah number is not checked here.
    // Ayah 0 of surah 1 falls through to the range check and throws, because there the basmala is
    // ayah 1.
    if (a == 0 && s != 1)
        return basmala;
    const SoraText &t = sora(s);
    // A surah loaded without verses has an empty list, so every ayah from 1 up is rejected here
    // instead of being read out of bounds.
    if (a < 1 || a > int(t.ayat.size()))
        throw InputError("no ayah " + std::to_string(a) + " of surah " + std::to_string(s));
    return t.ayat[std::size_t(a - 1)].arabic;
}

QString QuranInputs::russian(int s, int a) const
{
    // Follows the same rules as arabic(), so both texts exist for the same (surah, ayah) pairs.
    if (a == 0 && s != 1)
        return basmalaRussian;
    const SoraText &t = sora(s);
    if (a < 1 || a > int(t.ayat.size()))
        throw InputError("no ayah " + std::to_string(a) + " of surah " + std::to_string(s));
    return t.ayat[std::size_t(a - 1)].russian;
}

QuranInputs loadInputs(const InputPaths &paths)
{
    // The digest depends on the order of the reads below; reordering them changes the fingerprint
    // even when no file has changed.
    QCryptographicHash digest(QCryptographicHash::Sha1);
    const QString dist = paths.inputsDir + QStringLiteral("/node_modules/quran-json/dist/");
    const QString arabicPath = dist + QStringLiteral("quran.json");
    const QString russianPath = dist + QStringLiteral("quran_ru.json");
    const QJsonArray arabic = parseArray(
        readInput(arabicPath, QStringLiteral("npm package quran-json"), digest), arabicPath);
    const QJsonArray russian = parseArray(
        readInput(russianPath, QStringLiteral("npm package quran-json"), digest), russianPath);
    if (arabic.size() != 114 || russian.size() != 114)
        throw InputError("quran-json: expected 114 surahs in quran.json and quran_ru.json");

    QuranInputs in;
    for (int i = 0; i < 114; ++i) {
        const QJsonObject ar = arabic[i].toObject();
        const QJsonObject ru = russian[i].toObject();
        SoraText s;
        s.number = ar.value(QStringLiteral("id")).toInt();
        // toInt() gives 0 for a missing or non-numeric id, so that fails here as well. Passing
        // means that both files describe the same surah at index i.
        if (s.number != i + 1 || ru.value(QStringLiteral("id")).toInt() != i + 1)
            throw InputError("quran-json: surahs out of order at " + std::to_string(i + 1));
        s.arabicName = ar.value(QStringLiteral("name")).toString();
        s.transliteration = ar.value(QStringLiteral("transliteration")).toString();
        s.russianName = ru.value(QStringLiteral("translation")).toString();
        s.medinan = ar.value(QStringLiteral("type")).toString() == QStringLiteral("medinan");
        s.ayaCount = ar.value(QStringLiteral("total_verses")).toInt();
        // readerAyat() counts by the table's ayaCount(), while the lookups go by the loaded
        // verses; this equality keeps the two in step.
        if (s.ayaCount != ayaCount(s.number))
            throw InputError("quran-json: surah " + std::to_string(s.number) +
                             " has another ayah count than the reader's table");
        if (isReaderSora(s.number)) {
            const QJsonArray av = ar.value(QStringLiteral("verses")).toArray();
            const QJsonArray rv = ru.value(QStringLiteral("verses")).toArray();
            // Both lengths must match before the loop indexes the two arrays with the same k.
            if (av.size() != s.ayaCount || rv.size() != s.ayaCount)
                throw InputError("quran-json: incomplete verses of surah " +
                                 std::to_string(s.number));
            for (int k = 0; k < s.ayaCount; ++k) {
                AyaText a;
                // The number comes from the position in the array, which is what the lookups' a -
                // 1 index expects.
                a.number = k + 1;
                a.arabic = av[k].toObject().value(QStringLiteral("text")).toString().trimmed();
                a.russian =
                    rv[k].toObject().value(QStringLiteral("translation")).toString().trimmed();
                // The texts are already trimmed, so one made only of whitespace is refused too.
                if (a.arabic.isEmpty() || a.russian.isEmpty())
                    throw InputError("quran-json: empty text of " + std::to_string(s.number) + ":" +
                                     std::to_string(k + 1));
                s.ayat.push_back(a);
            }
        }
        in.soras.emplace(s.number, std::move(s));
    }
    // Needs surah 1 loaded with its verses, hence after the loop; its first ayah is the basmala.
    in.basmala = in.soras.at(1).ayat.at(0).arabic;
    in.basmalaRussian = in.soras.at(1).ayat.at(0).russian;

    in.mushafPages = MushafPages::fromText(
        readInput(paths.mushafPages,
                  QStringLiteral("the Mushaf page table that the build writes from the npm "
                                 "package quran-meta"),
                  digest),
        paths.mushafPages);

    // The fonts' bytes are read only to prove that the files open and to add them to the
    // fingerprint; what is kept is their paths.
    readInput(paths.amiriQuranFont, QStringLiteral("the Amiri Quran font of fonts-hosny-amiri"),
              digest);
    readInput(paths.cyrillicFont, QStringLiteral("the DejaVu Sans font of fonts-dejavu-core"),
              digest);
    in.amiriQuranFont = paths.amiriQuranFont;
    in.cyrillicFont = paths.cyrillicFont;
    in.fingerprint = digest.result().toHex();
    return in;
}

std::vector<int> readerSoras()
{
    std::vector<int> soras{1};
    for (int s = firstPartSora; s <= lastSora; ++s)
        soras.push_back(s);
    return soras;
}

std::vector<int> readerAyat(int sora)
{
    std::vector<int> ayat;
    // Surah 1 starts at 1, since its basmala is already an ayah. Others gain an entry for it:
    // surah 112, with 4 ayat, gives 0, 1, 2, 3, 4.
    for (int a = sora == 1 ? 1 : 0; a <= ayaCount(sora); ++a)
        ayat.push_back(a);
    return ayat;
}

QString withoutQuranicMarks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x06D6 && c.unicode() <= 0x06ED)
            continue;
        out.append(c);
    }
    // Removing a mark that stood between two spaces leaves both of them; simplified() merges such
    // runs into one and trims the ends.
    return out.simplified();
}

QString speakableArabic(const QString &text)
{
    // The annotation marks go first, so none of them can stand between an alef and its maddah in
    // the loop below.
    const QString plain = withoutQuranicMarks(text);
    QString out;
    out.reserve(plain.size());
    for (const QChar c : plain) {
        switch (c.unicode()) {
        case 0x0671: // alef wasla
            out.append(QChar(0x0627));
            break;
        case 0x0653: // maddah: an alef carrying it is the alef with madda
            // The test looks at the output, so an alef wasla already turned into a plain alef
            // counts too: U+0671 U+0653 becomes U+0622. After another letter the maddah is
            // dropped: U+0648 U+0653 becomes U+0648.
            if (!out.isEmpty() && out.back() == QChar(0x0627))
                out.back() = QChar(0x0622);
            break;
        case 0x0657: // inverted damma
            out.append(QChar(0x064F));
            break;
        case 0x065E: // fatha with two dots
            out.append(QChar(0x064E));
            break;
        case 0x0640: // tatweel
        case 0x0654: // hamza above / below a letter
        case 0x0655:
        case 0x0656: // subscript alef
            break;
        default:
            out.append(c);
        }
    }
    return out;
}

QString requireProgram(const QString &name, const QString &package)
{
    const QString path = QStandardPaths::findExecutable(name);
    // findExecutable() returns an empty string when nothing executable of that name is found.
    if (path.isEmpty())
        throw InputError(
            QStringLiteral("missing program: %1 (Debian package %2); run scripts/deps.sh")
                .arg(name, package)
                .toStdString());
    return path;
}
