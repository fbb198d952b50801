// What the reader keeps of a reading session between runs: the place, the reciter, the play
// mode, the translation sound and the look. Taken back once the tables are open, each through
// the session's own inputs, as a user would choose it; written back from what the session
// holds. Nothing here touches a widget or a file.
#pragma once

#include "shell/readersettings.h"

class ReadingSession;

namespace keptreading {

// Takes the choices and the place kept from an earlier run: the reciter, the translation
// sound, the place, the play mode, the highlight ratio and colour, night reading. A place the
// installation does not hold is left out and the session stays where it opened. Returns
// whether the place was taken.
bool restore(ReadingSession &session, const ReaderSettings &saved);

// Writes the place and the choices of now into `settings`; the rest (the zoom, the tempo, the
// repeat numbers) stays. A session without its tables keeps the place that was saved before.
void keep(const ReadingSession &session, ReaderSettings &settings);

// Whether the installation holds `place`: a picture for its half page and a line for its ayah.
bool holdsPlace(const ReadingSession &session, const SavedPosition &place);

} // namespace keptreading
