// The reading window's part in what the reader keeps between runs: the session's place and
// choices (keptreading), the tempo, the repeat numbers of range mode with the surah they are set
// for, and the zoom. The entry reads the settings file and hands its keeper in; without one the
// window opens as on a first run and keeps nothing.
#pragma once

#include "shell/interfacelanguage.h"
#include "shell/readersettings.h"

#include <QSize>
#include <optional>

class ReadingSession;
class TempoControl;
struct ReadingControls;

class WindowSettings
{
public:
    WindowSettings(std::optional<SettingsKeeper> keeper, InterfaceLanguage language);

    bool keeps() const { return m_keeper.has_value(); }
    // Puts what was kept into the session, the tempo and the choice controls, which are set
    // without running their handlers; a damaged file gives the first-run values.
    void restore(ReadingSession &session, ReadingControls &controls, TempoControl &tempo);
    // Writes the place and the choices into the settings file, keeping what others keep there;
    // a file that cannot be written is said to the user.
    void keep(const ReadingSession &session, const ReadingControls &controls,
              const TempoControl &tempo);
    // Ctrl+Plus and Ctrl+Minus: one zoom step up or down, kept for the next start. A step at
    // which the window would not fit `screen` (device pixels; invalid: any) is refused.
    void changeZoom(bool larger, QSize screen);

private:
    std::optional<SettingsKeeper> m_keeper;
    InterfaceLanguage m_language;
};
