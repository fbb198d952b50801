// The six content tables of DB_ama/ as Paradox tables.
#pragma once

#include "content/paradox/paradoxtable.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

class MushafLayout;
struct QuranInputs;

struct NamedTable
{
    QString fileName; // e.g. "LINES_ama.DB"
    paradox::Table table;
};

// One row of LINES_ama.DB with its timing.
struct TimedRow
{
    int pagenum, halfnum, soranum, ayanum, x1aya, x2aya, ylinefromtop, lastaya;
    double timedelay, totalAyaTime;
};

// The line rows with lastaya, timedelay and totalAyaTime: `lengthsMs` gives the recitation
// length of (surah, ayah); a missing one is estimated from the ayah's spoken letters.
std::vector<TimedRow> timedLineRows(const MushafLayout &layout,
                                    const std::map<std::pair<int, int>, double> &lengthsMs);

// Milliseconds per spoken letter, for ayat whose recitation is not built.
constexpr double estimatedMsPerLetter = 225.0; // the default voice's pace over surahs 1 and 78..114

std::vector<NamedTable> makeTables(const QuranInputs &inputs, const MushafLayout &layout,
                                   const std::map<std::pair<int, int>, double> &lengthsMs,
                                   const std::function<void(int, int)> &progress);
