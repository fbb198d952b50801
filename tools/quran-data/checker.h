// `quran-data check <folder>`: validates an installation folder, ours or one copied from the
// Windows program (file names in any letter case), and reports every violation with its file
// and row. It also tells, as information, how far its pages follow the printed Madinah Mushaf's.
// It only reads.
#pragma once

#include "content/paradox/paradoxtable.h"
#include "tools/quran-data/mushafpages.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

struct CheckOptions
{
    QString folder;
    std::optional<std::set<int>> soundSoras; // check only these surahs' sound files
    QString mushafPages = defaultMushafPagesPath();
};

struct Violation
{
    QString file; // relative to the folder
    int row = 0;  // 1-based record number in file order; 0 for the whole file
    QString message;

    QString toString() const;
};

class CheckContext
{
public:
    explicit CheckContext(const CheckOptions &options);

    const CheckOptions &options() const { return m_options; }
    // A table of DB_ama/ by file name, read once; nullptr (and a violation) when unreadable.
    const paradox::Table *table(const QString &fileName);
    QString tablePath(const QString &fileName) const; // relative, as reported
    QString resolve(const QString &relative) const;   // found without regard to case

    void report(const QString &file, int row, const QString &message);
    const std::vector<Violation> &violations() const { return m_violations; }
    // Information that is no fault: a folder copied from elsewhere may follow another print.
    void inform(const QString &note) { m_notes << note; }
    const QStringList &notes() const { return m_notes; }
    bool wantsSounds(int sora) const;

    // Decoded half pages by (page, half), filled by the half-page check.
    std::map<std::pair<int, int>, QSize> pictureSizes;

private:
    CheckOptions m_options;
    std::map<QString, std::optional<paradox::Table>> m_tables;
    std::vector<Violation> m_violations;
    QStringList m_notes;
};

// One group of checks. To add one, append {"name", function} to checkSteps() in checker.cpp.
struct CheckStep
{
    const char *name;
    std::function<void(CheckContext &)> run;
};

const std::vector<CheckStep> &checkSteps();

struct CheckReport
{
    std::vector<Violation> violations; // in the order found
    QStringList notes;
};

// Runs every check.
CheckReport checkFolder(const CheckOptions &options);
std::vector<Violation> runCheck(const CheckOptions &options);
