// What the reader keeps for the user between runs: the place where reading stopped, the
// recitation choices, the highlight and the zoom. One small JSON file in the XDG configuration
// folder, written atomically. Reading never fails: a missing, damaged or half-written file gives
// the first-run values, and each value that is missing or out of range gives its own.
// Widget-free, so the reading window, the entry and the tests share it.
#pragma once

#include "shell/interfacelanguage.h"

#include <QJsonObject>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// The reading position as it was when the reading window closed.
struct SavedPosition
{
    int sora = 1; // 1 or 78..114
    int aya = 1;  // 1..count; 0: the opening formula (78..114); -1: the surah's title line
    int page = 1; // 1..24
    int half = 1; // 1 or 2

    friend bool operator==(const SavedPosition &, const SavedPosition &) = default;
};

// The three recitation modes, one radio button each.
enum class SavedPlayMode
{
    Continuous, // continuePlay_rb: ayah after ayah to the end of surah 114
    AyaByAya,   // ayaAya_rb: one ayah, then stop
    Range,      // continueAya_rb: the repeat run over a range
};

// The numbers of a repeat run as the user last set them, and the surah they were set for:
// from and to (ayat of that surah), plays of each ayah, passes, and the pause in seconds.
struct SavedRepeat
{
    int sora = 1;
    int fromAya = 1;
    int toAya = 1;
    int plays = 1;  // 1..20
    int passes = 1; // 1..20
    int pause = 1;  // 0..60

    friend bool operator==(const SavedRepeat &, const SavedRepeat &) = default;
};

struct ReaderSettings
{
    // Nothing: open where a first run opens.
    std::optional<SavedPosition> position;
    int reciter = 2; // telawaBy, 1..4
    SavedPlayMode playMode = SavedPlayMode::Continuous;
    bool translationSound = true;       // ayaAndTargamaSound_rb
    std::uint32_t highlightColor = 255; // a Windows colour value (0x00BBGGRR); 255 is red
    int highlightRatio = 60;            // TrackBar1, 60..100
    double zoom = 1.0;                  // one of zoomSteps
    double tempo = 1.0;                 // the recitation's tempo (tempo::clamp)
    bool night = false;                 // night reading: the page dark, its ink light
    // The interface language the user chose last on the start window; nothing on a first run.
    std::optional<InterfaceLanguage> language;
    // The repeat run's numbers; nothing until a range has been set.
    std::optional<SavedRepeat> repeat;

    friend bool operator==(const ReaderSettings &, const ReaderSettings &) = default;
};

// The reader's settings as a window keeps them, so that the window itself touches no file: read
// once as it opens, and each change written at once onto what the file holds then (another
// reader may have written since). The entry makes it from the settings file.
struct SettingsKeeper
{
    ReaderSettings saved; // as read when the window opened
    QString problem;      // what was wrong with the file then (the defaults stand for it)
    // Writes `change`, made onto what is kept now; false with the reason in `error` when it
    // could not be written.
    std::function<bool(const std::function<void(ReaderSettings &)> &change, QString *error)>
        keep;
    QString where; // the file, for telling the user that it cannot be written
};

// The keeper of the settings file `file`: its settings read now, each change written by the
// file's store.
SettingsKeeper keeperOf(const QString &file);

// The zoom steps of the whole reader, smallest first.
inline constexpr std::array<double, 4> zoomSteps{1.0, 1.25, 1.5, 2.0};

bool isZoomStep(double zoom);
// The next step up or down from `zoom`, which stays when it is the last one that way. A value
// that is not a step moves to the nearest step that way.
double nextZoomStep(double zoom);
double previousZoomStep(double zoom);
// Whether a window of `window` pixels at zoom 1 fits a screen of `screen` device pixels at
// `zoom`.
bool zoomFits(double zoom, QSize window, QSize screen);
// The zoom the reader starts with: `saved`, or, when a window of `window` pixels does not fit
// `screen` at it, the largest step below it that fits (the smallest step when none does). An
// empty screen (its size unknown) keeps `saved`.
double startingZoom(double saved, QSize window, QSize screen);

// The recitation's tempo: 0.5x to 1.5x in steps of 0.05, the pitch kept; 1.0 as recorded.
namespace tempo {
inline constexpr double slowest = 0.5;
inline constexpr double fastest = 1.5;
inline constexpr int stepsPerUnit = 20; // a step is 1/20
// `value` on the nearest step inside the range; 1.0 for a value that is not a number.
double clamp(double value);
// Whether `value` plays the sound as recorded.
bool isNatural(double value);
// One step faster or slower, inside the range.
double faster(double value);
double slower(double value);
} // namespace tempo

constexpr int firstReciter = 1;
constexpr int lastReciter = 4;
constexpr int lowestHighlightRatio = 60;
constexpr int highestHighlightRatio = 100;
constexpr int readerPageCount = 24;

// Whether a position names a place of this reader at all: a surah it holds, an ayah of that
// surah (0 only where the surah has an opening formula), a page 1..24 and a half 1 or 2.
bool isPlausiblePosition(const SavedPosition &position);
// Whether repeat numbers fit their surah and their fields' limits.
bool isPlausibleRepeat(const SavedRepeat &repeat);

// Whether the installation holds the saved place, as its tables answer: the position is
// plausible, the half page has a picture and the ayah has a line (for the opening formula and
// the title line: the surah's first ayah). A position that fails opens as on a first run.
bool isPositionHeld(const SavedPosition &position,
                    const std::function<bool(int page, int half)> &hasHalfPage,
                    const std::function<bool(int sora, int aya)> &hasAyaLine);

class ReaderSettingsStore
{
public:
    // "QuranReader/reader.json" under $XDG_CONFIG_HOME (or ~/.config).
    static QString defaultFile();

    explicit ReaderSettingsStore(QString file = defaultFile());

    // The saved settings; the defaults where the file is missing or damaged. `problem`, when
    // given, receives why a file that exists was not taken whole (empty otherwise).
    ReaderSettings load(QString *problem = nullptr) const;

    // Writes all settings at once (a new file beside the old one, then renamed over it), so an
    // interrupted write leaves the old file. Returns false with the reason in `error`.
    bool save(const ReaderSettings &settings, QString *error = nullptr) const;

    // Reads, lets `change` edit, and writes back: each caller changes its own values and keeps
    // the others' (the reading window its place, the zoom keys the zoom). Done under a lock
    // file beside the settings, so two readers take turns; keys of the file it does not know
    // are kept.
    bool update(const std::function<void(ReaderSettings &)> &change,
                QString *error = nullptr) const;

    QString file() const { return m_file; }

private:
    // Writes `settings` with `others`, keys of the file this version does not read.
    bool write(const ReaderSettings &settings, const QJsonObject &others, QString *error) const;

    QString m_file;
};

// Sets QT_SCALE_FACTOR to the saved zoom before the application object exists, unless the
// user has set it (or the zoom is 1). Returns whether it set it.
bool applyZoomSetting(double zoom);
