#include "shell/quietconsole.h"

#include <dlfcn.h>
#include <optional>

Q_LOGGING_CATEGORY(lcMedia, "quran.media", QtWarningMsg)

namespace {

// FFmpeg's level for errors: its warnings ("Estimating duration from bitrate", once per
// sound) and everything wordier are dropped.
constexpr int avLogError = 16;

// The media library's utility library as Qt Multimedia's FFmpeg plugin loads it. Opened by
// its versioned name, it is the same copy the plugin uses once it is loaded, so its log
// level holds for the plugin too. Kept open for the whole run.
void *avutil()
{
    static void *handle = [] {
        for (const char *name :
             {"libavutil.so.57", "libavutil.so.58", "libavutil.so.59", "libavutil.so.56"}) {
            if (void *h = dlopen(name, RTLD_NOW | RTLD_GLOBAL))
                return h;
        }
        return static_cast<void *>(nullptr);
    }();
    return handle;
}

} // namespace

void quietConsole()
{
    // Plain qDebug lines come from libraries only (the reader logs through its categories):
    // Qt Multimedia's FFmpeg plugin lists its codecs that way.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    if (lcMedia().isDebugEnabled())
        return;
    if (void *library = avutil()) {
        using SetLevel = void (*)(int);
        if (auto setLevel = reinterpret_cast<SetLevel>(dlsym(library, "av_log_set_level")))
            setLevel(avLogError);
    }
}

std::optional<int> mediaLibraryLogLevel()
{
    void *library = avutil();
    if (!library)
        return std::nullopt;
    using GetLevel = int (*)();
    auto getLevel = reinterpret_cast<GetLevel>(dlsym(library, "av_log_get_level"));
    return getLevel ? std::optional<int>(getLevel()) : std::nullopt;
}
