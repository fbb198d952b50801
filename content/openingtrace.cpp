#include "content/openingtrace.h"

#include <QElapsedTimer>
#include <atomic>

Q_LOGGING_CATEGORY(lcOpening, "quran.opening", QtWarningMsg)

namespace {

// Started on the user-interface thread before any phase of its opening; phases may be
// reported from a helper thread, which only reads the clock.
QElapsedTimer sinceStart;
std::atomic<bool> tracing{false};

void log(const QString &what)
{
    qCInfo(lcOpening).noquote() << QStringLiteral("%1 ms: %2")
                                       .arg(openingtrace::elapsedMs(), 6, 'f', 1)
                                       .arg(what);
}

} // namespace

namespace openingtrace {

void start(const QString &what)
{
    if (!lcOpening().isInfoEnabled())
        return;
    sinceStart.start();
    tracing = true;
    log(what);
}

void phase(const QString &what)
{
    if (tracing)
        log(what);
}

void finish(const QString &what)
{
    if (!tracing.exchange(false))
        return;
    log(what);
}

bool running()
{
    return tracing;
}

double elapsedMs()
{
    return sinceStart.isValid() ? double(sinceStart.nsecsElapsed()) / 1e6 : 0.0;
}

} // namespace openingtrace
