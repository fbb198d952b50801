// The reader's console stays quiet through an ordinary run: its own diagnostics sit behind
// their logging categories (off by default, on with QT_LOGGING_RULES, e.g.
// "quran.*.debug=true"), the plain debug lines of the libraries it loads are dropped, and
// the media library (FFmpeg, under Qt Multimedia) says only what is an error.
#pragma once

#include <QLoggingCategory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcMedia)

// Installs the rules above. QT_LOGGING_RULES still overrides them; with
// "quran.media.debug=true" the media library keeps its own, wordier level.
void quietConsole();

// The media library's log level as it now stands (FFmpeg's AV_LOG_* value), or nullopt when
// the library is not present.
std::optional<int> mediaLibraryLogLevel();
