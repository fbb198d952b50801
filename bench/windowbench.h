// What the window benchmarks share: the installation they run on, and message boxes that go
// nowhere but a count, since a benchmark has nobody to answer them (a window that reported an
// error would time the wrong thing).
#pragma once

#include "shell/userdialogs.h"

#include <QString>

// The demonstration installation the end-to-end run builds, or the folder in
// QURAN_BENCH_INSTALL.
inline QString benchInstallFolder()
{
    const QString chosen = qEnvironmentVariable("QURAN_BENCH_INSTALL");
    return chosen.isEmpty() ? QStringLiteral(QURAN_BENCH_DEFAULT_INSTALL) : chosen;
}

class QuietDialogs : public UserDialogs
{
public:
    void message(const QString &) override { ++reports; }
    void exception(const QString &) override { ++reports; }
    void errorBox(const QString &, const QString &) override { ++reports; }
    void beep() override {}
    void terminate(int) override {}

    int reports = 0;
};

inline QuietDialogs &quietDialogs()
{
    static QuietDialogs dialogs;
    return dialogs;
}
