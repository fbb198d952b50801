// One small installation folder built once per test run and shared by the builder and
// checker tests: complete tables, the sounds of two short surahs.
#pragma once

#include "tools/quran-data/builder.h"

#include <QTemporaryDir>
#include <QTest>
#include <set>

namespace fixture {

inline const std::set<int> &soundSoras()
{
    static const std::set<int> soras{103, 108};
    return soras;
}

inline BuildOptions buildOptions(const QString &folder)
{
    BuildOptions options;
    options.folder = folder;
    options.soundSoras = soundSoras();
    options.print = [](const QString &) {};
    return options;
}

// The shared folder; empty when the build failed (the failure is printed).
inline QString builtFolder()
{
    static QTemporaryDir dir;
    static bool built = false;
    static bool ok = false;
    if (!built) {
        built = true;
        try {
            runBuild(buildOptions(dir.path()));
            ok = true;
        } catch (const std::exception &e) {
            qWarning("building the test installation failed: %s", e.what());
        }
    }
    return ok ? dir.path() : QString();
}

// The layout the builder draws, from the same inputs.
inline BuildContext &sharedContext()
{
    static BuildContext context(buildOptions(QDir::tempPath()));
    return context;
}

} // namespace fixture
