// `quran-data build <folder>`: writes a complete installation data folder (the tables in
// DB_ama/, the sound tree, and whatever further steps add) from the public inputs.
#pragma once

#include "tools/quran-data/inputs.h"
#include "tools/quran-data/stamps.h"

#include <QImage>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class MushafLayout;

struct BuildOptions
{
    QString folder;
    InputPaths inputs;
    std::optional<std::set<int>> soundSoras;    // only these surahs' sounds; tables stay complete
    QString contactSheet;                       // also write a contact sheet PNG here
    int threads = 0;                            // 0: one per core
    std::function<void(const QString &)> print; // progress lines; stderr when empty
};

class BuildContext
{
public:
    explicit BuildContext(const BuildOptions &options);
    ~BuildContext();

    const BuildOptions &options() const { return m_options; }
    const QuranInputs &inputs();
    const MushafLayout &layout(); // laid out on first use
    Stamps &stamps() { return m_stamps; }

    bool wantsSounds(int sora) const;
    QString path(const QString &relative) const
    {
        return m_options.folder + QLatin1Char('/') + relative;
    }
    int threads() const;
    void say(const QString &line) const;
    void progress(const QString &step, int done, int total) const;

    // Writes `bytes` to the relative path unless the file already holds exactly them.
    void writeFile(const QString &relative, const QByteArray &bytes);
    int filesWritten() const { return m_filesWritten; }

private:
    BuildOptions m_options;
    std::optional<QuranInputs> m_inputs;
    std::unique_ptr<MushafLayout> m_layout;
    Stamps m_stamps;
    int m_filesWritten = 0;
};

// One group of outputs. Steps run in list order; each makes only what is out of date.
struct BuildStep
{
    const char *name;
    std::function<void(BuildContext &)> run;
};

const std::vector<BuildStep> &buildSteps();

// Runs every step; returns the number of files written. Throws InputError on a missing input.
int runBuild(const BuildOptions &options);

// Lengths in milliseconds of the default reciter's recitations found in the folder, by
// (surah, ayah).
std::map<std::pair<int, int>, double> recitationLengths(const QString &folder);

// Several half pages (one with an ayah highlighted as the reader does) and translation
// pictures on one sheet, to look at.
QImage contactSheet(BuildContext &context);
