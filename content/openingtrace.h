// The opening of the reading window, phase by phase: from the click that chooses a language to
// the window's first paint and the start of its sound output, each phase is logged under
// quran.opening (info level, quiet unless QT_LOGGING_RULES asks for "quran.opening.info=true")
// with the milliseconds since that click. Phases reported while no opening is traced are not
// logged, so the shared code that marks them costs nothing on other paths.
#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcOpening)

namespace openingtrace {

// The click (or the end of the fade) that opens the reading window: the clock starts.
void start(const QString &what);
// A phase of the opening has ended.
void phase(const QString &what);
// The last phase: logged, and the trace ends.
void finish(const QString &what);
// Whether an opening is being traced.
bool running();
// Milliseconds since the start of the trace.
double elapsedMs();

} // namespace openingtrace
