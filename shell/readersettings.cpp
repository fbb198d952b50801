/*
 * Keeps the reader's settings in a JSON file and holds the rules by which a zoom, a tempo, a
 * position or a repeat run counts as valid. load() starts from the defaults and takes over the
 * values that pass their checks, noting a fault for one that does not. write() does the reverse
 * through a temporary file; save() calls it directly, while update() takes a lock, loads, lets the
 * caller edit and passes on keys it does not know. keeperOf() bundles one load with later updates
 * for a window, and applyZoomSetting() hands a zoom to Qt through the environment.
 */
#include "shell/readersettings.h"

#include "content/surahfacts.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

// The file:
//
//     {
//         "position": { "surah": 78, "ayah": 5, "page": 1, "half": 2 },
//         "reciter": 2,
//         "playMode": "continuous",          (or "ayahByAyah", "range")
//         "translationSound": true,
//         "highlightColor": "#ff0000",
//         "highlightRatio": 60,
//         "zoom": 1.25,
//         "tempo": 0.75,
//         "night": false,
//         "language": "russian",             (or "arabic")
//         "repeat": { "surah": 98, "from": 1, "to": 8, "plays": 1, "passes": 2, "pause": 1 }
//     }
//
// Numbers must be whole where the value is a count; anything else is left at its default.

namespace {

// load() and write() share these names, so a key renamed here changes for both at once; a file
// that still has the old name then gives the default for that value.
const QString positionKey = QStringLiteral("position");
const QString reciterKey = QStringLiteral("reciter");
const QString playModeKey = QStringLiteral("playMode");
const QString translationSoundKey = QStringLiteral("translationSound");
const QString highlightColorKey = QStringLiteral("highlightColor");
const QString highlightRatioKey = QStringLiteral("highlightRatio");
const QString zoomKey = QStringLiteral("zoom");
const QString tempoKey = QStringLiteral("tempo");
const QString nightKey = QStringLiteral("night");
const QString languageKey = QStringLiteral("language");
const QString repeatKey = QStringLiteral("repeat");

// Ties a mode to its word in the file. load() searches by word and write() by mode, so the enum's
// numbers do not reach the file and its order is free to change.
struct PlayModeName
{
    SavedPlayMode mode;
    const char *name;
};
// A mode needs an entry here: without one write() leaves the key out, and the next load falls back
// to Continuous.
constexpr PlayModeName playModeNames[] = {
    {SavedPlayMode::Continuous, "continuous"},
    {SavedPlayMode::AyaByAya, "ayahByAyah"},
    {SavedPlayMode::Range, "range"},
};

// A whole number within [low, high], or nothing.
std::optional<int> wholeNumber(const QJsonValue &value, int low, int high)
{
    // JSON has a single number type, so isDouble() is true for 60 as well as 60.5; a number
    // written as a string is refused.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // With bounds 60 and 100, 60.5 fails the comparison with its floor and 101 fails the range.
    // Both tests come before the cast, since converting a double that int cannot hold is
    // undefined.
    if (number != std::floor(number) || number < low || number > high)
        return std::nullopt;
    return int(number);
}

// The four parts stand or fall together: one that is absent, fractional or not a number gives up
// the whole position, so a saved page is not paired with a default ayah.
std::optional<SavedPosition> readPosition(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    // Out-of-range parts are caught by the plausibility check; these bounds only keep the
    // conversion to int sound.
    const auto sora = wholeNumber(object.value(QStringLiteral("surah")), -1000, 1000);
    // The negative lower bound matters here: -1 is a real value, the surah's title line.
    const auto aya = wholeNumber(object.value(QStringLiteral("ayah")), -1000, 1000);
    const auto page = wholeNumber(object.value(QStringLiteral("page")), -1000, 1000);
    const auto half = wholeNumber(object.value(QStringLiteral("half")), -1000, 1000);
    if (!sora || !aya || !page || !half)
        return std::nullopt;
    const SavedPosition position{*sora, *aya, *page, *half};
    if (!isPlausiblePosition(position))
        return std::nullopt;
    return position;
}

// Turns #rrggbb into a Windows colour value, whose lowest byte is red: #ff8000 has red 255, green
// 128 and blue 0, and gives 0x0080FF.
std::optional<std::uint32_t> readColor(const QJsonValue &value)
{
    static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    const QString text = value.toString();
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const std::uint32_t rgb = text.mid(1).toUInt(nullptr, 16);
    const std::uint32_t red = rgb >> 16 & 0xFF, green = rgb >> 8 & 0xFF, blue = rgb & 0xFF;
    return blue << 16 | green << 8 | red;
}

// The reverse of readColor(). Width 6 and fill 0 keep the leading zeros: pure blue, 0xFF0000 as a
// Windows value, must come out as #0000ff, because readColor() would refuse #ff.
QString colorText(std::uint32_t winColor)
{
    const std::uint32_t red = winColor & 0xFF, green = winColor >> 8 & 0xFF,
                        blue = winColor >> 16 & 0xFF;
    return QStringLiteral("#%1").arg(red << 16 | green << 8 | blue, 6, 16, QLatin1Char('0'));
}

} // namespace

double tempo::clamp(double value)
{
    // Infinity also ends as 1.0 here, not as the fastest tempo. A NaN has to be caught before the
    // arithmetic, which would pass it on.
    if (!std::isfinite(value))
        return 1.0;
    // Divided by the whole number of steps, so 0.75 is 0.75 and not 15 x 0.05.
    const double steps = std::round(std::clamp(value, slowest, fastest) * stepsPerUnit);
    return steps / stepsPerUnit;
}

// True for whatever rounds to 1.0, not just 1.0 itself: 1.02 is 20.4 steps and counts, 1.03 is
// 20.6 and does not.
bool tempo::isNatural(double value)
{
    return clamp(value) == 1.0;
}

// Clamped twice: first so that the move starts from a true step, then to stay in range and to
// remove the rounding error of the addition. 0.77 becomes 0.75 and then 0.8; 1.5 stays 1.5.
double tempo::faster(double value)
{
    return clamp(clamp(value) + 1.0 / stepsPerUnit);
}

// Works like faster(): 1.0 goes to 0.95, and 0.5 stays because 0.45 is lifted back to the lower
// limit.
double tempo::slower(double value)
{
    return clamp(clamp(value) - 1.0 / stepsPerUnit);
}

// Exact comparison is sound for these steps: 1.0, 1.25, 1.5 and 2.0 have exact binary forms, so a
// step survives the trip through the file's text.
bool isZoomStep(double zoom)
{
    return std::find(zoomSteps.begin(), zoomSteps.end(), zoom) != zoomSteps.end();
}

// Relies on zoomSteps being in ascending order, so the first step strictly above is the nearest:
// 1.25 and 1.3 both give 1.5, and 2.0 finds none and stays.
double nextZoomStep(double zoom)
{
    for (double step : zoomSteps) {
        if (step > zoom)
            return step;
    }
    return zoomSteps.back();
}

// Rounds up because part of a pixel takes a whole one: 801 wide at 1.25 is 1001.25 and needs 1002.
// An exact fit counts as fitting.
bool zoomFits(double zoom, QSize window, QSize screen)
{
    return std::ceil(window.width() * zoom) <= screen.width() &&
           std::ceil(window.height() * zoom) <= screen.height();
}

// Walks down step by step. A window of 800 x 600 saved at 2.0 on a screen of 1280 x 800 is too
// wide at 2.0 (1600), too high at 1.5 (900) and fits at 1.25 (1000 x 750).
double startingZoom(double saved, QSize window, QSize screen)
{
    if (screen.isEmpty() || zoomFits(saved, window, screen))
        return saved;
    double zoom = previousZoomStep(saved);
    // Ends at the smallest step without testing whether that one fits, as there is nothing below
    // it to try.
    while (zoom > zoomSteps.front() && !zoomFits(zoom, window, screen))
        zoom = previousZoomStep(zoom);
    return zoom;
}

// Searches from the largest step down: 1.3 gives 1.25 and 3.0 gives 2.0. startingZoom() counts on
// reaching the first step this way to end its loop.
double previousZoomStep(double zoom)
{
    for (auto step = zoomSteps.rbegin(); step != zoomSteps.rend(); ++step) {
        if (*step < zoom)
            return *step;
    }
    return zoomSteps.front();
}

bool isPlausiblePosition(const SavedPosition &position)
{
    // Comes first so that ayaCount() is asked just about a surah the reader holds.
    if (!isReaderSora(position.sora))
        return false;
    // Surah 1 begins with its first ayah; the others with their opening formula, ayah 0.
    const int firstAya = position.sora == 1 ? 1 : 0;
    // -1 skips the range test and so passes in surah 1 too, while 0 is below the first ayah there
    // and fails.
    if (position.aya != -1 && (position.aya < firstAya || position.aya > ayaCount(position.sora)))
        return false;
    return position.page >= 1 && position.page <= readerPageCount &&
           (position.half == 1 || position.half == 2);
}

// The callbacks receive numbers already found plausible, and hasAyaLine is not called once
// hasHalfPage has said no.
bool isPositionHeld(const SavedPosition &position,
                    const std::function<bool(int page, int half)> &hasHalfPage,
                    const std::function<bool(int sora, int aya)> &hasAyaLine)
{
    if (!isPlausiblePosition(position))
        return false;
    return hasHalfPage(position.page, position.half) &&
           hasAyaLine(position.sora, std::max(position.aya, 1));
}

QString ReaderSettingsStore::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/QuranReader/reader.json");
}

ReaderSettingsStore::ReaderSettingsStore(QString file) : m_file(std::move(file)) {}

// One bad entry costs that entry alone: with reciter 9 and zoom 1.5 in the file, the result has
// reciter 2, zoom 1.5 and a problem text saying that reciter is out of range.
ReaderSettings ReaderSettingsStore::load(QString *problem) const
{
    ReaderSettings settings;
    QStringList faults;
    // Each return goes through here, so `problem` is set or emptied on every way out. The capture
    // is by reference, which lets it see faults added later.
    auto finish = [&] {
        if (problem)
            *problem = faults.join(QStringLiteral("; "));
        return settings;
    };

    QFile in(m_file);
    // A missing file is an ordinary first run and adds no fault.
    if (!in.exists())
        return finish();
    if (!in.open(QIODevice::ReadOnly)) {
        faults << QStringLiteral("cannot read %1: %2")
                      .arg(QDir::toNativeSeparators(m_file), in.errorString());
        return finish();
    }
    // A settings file is a few hundred bytes; anything far larger is not ours.
    const QByteArray text = in.read(64 * 1024);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        faults << QStringLiteral("%1 is damaged (%2); the defaults are used")
                      .arg(QDir::toNativeSeparators(m_file),
                           parseError.error != QJsonParseError::NoError
                               ? parseError.errorString()
                               : QStringLiteral("not an object"));
        return finish();
    }
    const QJsonObject object = document.object();
    // `read` gives an optional: a value replaces the target, an empty one leaves the default and
    // adds a fault. An absent key is no fault, so a file without it loads quietly.
    auto take = [&](const QString &key, auto read, auto &target) {
        if (!object.contains(key))
            return;
        if (const auto value = read(object.value(key)))
            target = *value;
        else
            faults << QStringLiteral("%1 is out of range").arg(key);
    };

    if (object.contains(positionKey)) {
        settings.position = readPosition(object.value(positionKey));
        if (!settings.position)
            faults << QStringLiteral("%1 is not a place of this reader").arg(positionKey);
    }
    take(
        reciterKey, [](const QJsonValue &v) { return wholeNumber(v, firstReciter, lastReciter); },
        settings.reciter);
    // The word must match exactly, letter case included; a value that is not a string matches no
    // entry and is a fault.
    take(
        playModeKey,
        [](const QJsonValue &v) -> std::optional<SavedPlayMode> {
            for (const PlayModeName &entry : playModeNames) {
                if (v.toString() == QLatin1String(entry.name))
                    return entry.mode;
            }
            return std::nullopt;
        },
        settings.playMode);
    take(
        translationSoundKey,
        [](const QJsonValue &v) { return v.isBool() ? std::optional(v.toBool()) : std::nullopt; },
        settings.translationSound);
    take(highlightColorKey, readColor, settings.highlightColor);
    take(
        highlightRatioKey,
        [](const QJsonValue &v) {
            return wholeNumber(v, lowestHighlightRatio, highestHighlightRatio);
        },
        settings.highlightRatio);
    take(
        zoomKey,
        [](const QJsonValue &v) {
            return v.isDouble() && isZoomStep(v.toDouble()) ? std::optional(v.toDouble())
                                                            : std::nullopt;
        },
        settings.zoom);
    // The equality is exact but holds for saved steps: the text 0.55 and the division 11 / 20 both
    // give the double nearest to 0.55. A value between steps, such as 0.77, is refused and not
    // rounded.
    take(
        tempoKey,
        [](const QJsonValue &v) {
            // Only a value on a step is taken; anything else is 1.0.
            return v.isDouble() && tempo::clamp(v.toDouble()) == v.toDouble()
                       ? std::optional(v.toDouble())
                       : std::nullopt;
        },
        settings.tempo);
    take(
        nightKey,
        [](const QJsonValue &v) { return v.isBool() ? std::optional(v.toBool()) : std::nullopt; },
        settings.night);
    if (object.contains(languageKey)) {
        const QString language = object.value(languageKey).toString();
        if (language == QLatin1String("arabic"))
            settings.language = InterfaceLanguage::Arabic;
        else if (language == QLatin1String("russian"))
            settings.language = InterfaceLanguage::Russian;
        else
            faults << QStringLiteral("%1 is out of range").arg(languageKey);
    }
    // A value that is not an object turns into an empty one, so its fields come back empty and the
    // entry is a fault.
    if (object.contains(repeatKey)) {
        const QJsonObject r = object.value(repeatKey).toObject();
        const auto field = [&r](const char *key, int low, int high) {
            return wholeNumber(r.value(QLatin1String(key)), low, high);
        };
        // The bounds of from and to are loose because their real limit depends on the surah;
        // isPlausibleRepeat() applies it below. For surah 98, which has 8 ayat, a range up to 9
        // passes here and fails there.
        const auto sora = field("surah", 1, 114), from = field("from", 0, 1000),
                   to = field("to", 0, 1000), plays = field("plays", 1, 20),
                   passes = field("passes", 1, 20), pause = field("pause", 0, 60);
        const std::optional<SavedRepeat> repeat =
            sora && from && to && plays && passes && pause
                ? std::optional(SavedRepeat{*sora, *from, *to, *plays, *passes, *pause})
                : std::nullopt;
        if (repeat && isPlausibleRepeat(*repeat))
            settings.repeat = repeat;
        else
            faults << QStringLiteral("%1 is not a range of this reader").arg(repeatKey);
    }
    return finish();
}

// The limits of plays, passes and pause are the same as in load() and have to change together with
// them.
bool isPlausibleRepeat(const SavedRepeat &repeat)
{
    return isReaderSora(repeat.sora) && repeat.fromAya >= 1 && repeat.toAya >= 1 &&
           repeat.fromAya <= ayaCount(repeat.sora) && repeat.toAya <= ayaCount(repeat.sora) &&
           repeat.plays >= 1 && repeat.plays <= 20 && repeat.passes >= 1 && repeat.passes <= 20 &&
           repeat.pause >= 0 && repeat.pause <= 60;
}

// Takes no lock and hands on no other keys, so whatever else the old file held is gone afterwards;
// update() is the call that keeps it.
bool ReaderSettingsStore::save(const ReaderSettings &settings, QString *error) const
{
    return write(settings, {}, error);
}

bool ReaderSettingsStore::write(const ReaderSettings &settings, const QJsonObject &others,
                                QString *error) const
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Cannot write the reader's settings %1: %2")
                         .arg(QDir::toNativeSeparators(m_file), reason);
        return false;
    };

    // Starting from `others` lets the settings win, as insert() replaces a key of the same name.
    QJsonObject object = others;
    // Without a position the key is left out, and the next load leaves the position unset.
    if (settings.position) {
        const SavedPosition &p = *settings.position;
        object.insert(positionKey, QJsonObject{{QStringLiteral("surah"), p.sora},
                                               {QStringLiteral("ayah"), p.aya},
                                               {QStringLiteral("page"), p.page},
                                               {QStringLiteral("half"), p.half}});
    }
    object.insert(reciterKey, settings.reciter);
    for (const PlayModeName &entry : playModeNames) {
        if (entry.mode == settings.playMode)
            object.insert(playModeKey, QLatin1String(entry.name));
    }
    object.insert(translationSoundKey, settings.translationSound);
    object.insert(highlightColorKey, colorText(settings.highlightColor & 0xFFFFFF));
    // Reciter, ratio and zoom are written as given; one that load() finds out of range falls back
    // to its default at the next reading.
    object.insert(highlightRatioKey, settings.highlightRatio);
    object.insert(zoomKey, settings.zoom);
    // Put on a step here, since load() refuses a tempo between steps: 0.77 is written as 0.75.
    object.insert(tempoKey, tempo::clamp(settings.tempo));
    object.insert(nightKey, settings.night);
    if (settings.language == InterfaceLanguage::Arabic)
        object.insert(languageKey, QStringLiteral("arabic"));
    else if (settings.language == InterfaceLanguage::Russian)
        object.insert(languageKey, QStringLiteral("russian"));
    if (settings.repeat) {
        const SavedRepeat &r = *settings.repeat;
        object.insert(repeatKey, QJsonObject{{QStringLiteral("surah"), r.sora},
                                             {QStringLiteral("from"), r.fromAya},
                                             {QStringLiteral("to"), r.toAya},
                                             {QStringLiteral("plays"), r.plays},
                                             {QStringLiteral("passes"), r.passes},
                                             {QStringLiteral("pause"), r.pause}});
    }
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);

    const QString folder = QFileInfo(m_file).absolutePath();
    // mkpath() also succeeds when the folder is already there, so a failure means a real obstacle,
    // such as missing rights.
    if (!QDir().mkpath(folder))
        return fail(
            QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(folder)));
    // The text goes to a temporary file, which is dropped when the function returns before
    // commit(); the old settings then stay untouched.
    QSaveFile out(m_file);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    if (out.write(text) != text.size())
        return fail(out.errorString());
    // Writes may still be buffered until now, so a full disk can show up here and not at write().
    if (!out.commit())
        return fail(out.errorString());
    if (error)
        error->clear();
    return true;
}

bool ReaderSettingsStore::update(const std::function<void(ReaderSettings &)> &change,
                                 QString *error) const
{
    // Two readers may close at once: each re-reads and writes under the lock, and what the
    // file holds that this reader does not know (written by a later version) stays.
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    // The folder is made beforehand because the lock file lies in it. The lock is held until the
    // function returns, which keeps the reading, the change and the write in one turn.
    QLockFile lock(m_file + QStringLiteral(".lock"));
    lock.tryLock(5000); // the write goes ahead unlocked where no lock file can be made
    // Faults are not reported here. A damaged file loads as the defaults, and the write below
    // replaces it with those plus the change.
    ReaderSettings settings = load();
    // Runs with the lock held, so it should be brief; a `change` that called update() on the same
    // file would wait for this very lock.
    change(settings);
    QJsonObject others;
    QFile in(m_file);
    if (in.open(QIODevice::ReadOnly)) {
        const QJsonDocument document = QJsonDocument::fromJson(in.read(64 * 1024));
        // The file is read a second time because ReaderSettings has no room for unknown keys. Text
        // that does not parse gives an empty object.
        others = document.object();
        for (const QString &key : {positionKey, reciterKey, playModeKey, translationSoundKey,
                                   highlightColorKey, highlightRatioKey, zoomKey, nightKey})
            others.remove(key);
    }
    return write(settings, others, error);
}

SettingsKeeper keeperOf(const QString &file)
{
    SettingsKeeper keeper;
    keeper.saved = ReaderSettingsStore(file).load(&keeper.problem);
    // Captures the path by copy, since the function outlives the parameter. `saved` stays as first
    // read and does not follow these later writes.
    keeper.keep = [file](const std::function<void(ReaderSettings &)> &change, QString *error) {
        return ReaderSettingsStore(file).update(change, error);
    };
    keeper.where = file;
    return keeper;
}

bool applyZoomSetting(double zoom)
{
    // A variable that is set but empty also counts as the user's choice.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") || !isZoomStep(zoom) || zoom == 1.0)
        return false;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(zoom));
    return true;
}
