// The range of ayat a print covers: the surah filter on the translation table, the order of
// the two chosen ends, and the keys of the range taken from the table in reading order. Plain
// functions on plain values, shared by the print range dialog and the command-line export.
#pragma once

#include "content/worktable.h"

#include <QList>
#include <QString>
#include <optional>

// One end of a range: a surah and an ayah of it.
struct AyahPosition
{
    int sora = 1;
    int aya = 1;
    bool operator==(const AyahPosition &) const = default;
};

// The two ends as the user chose them: either may come first in reading order.
struct PrintRange
{
    AyahPosition start;
    AyahPosition end;
};

// The filter the translation table gets for a print: the chosen surahs and every surah of the
// reader between them. Built from integers only.
QString printSurahFilter(int startSora, int endSora);

// The ayah kept within 1..N(sora); a surah the reader does not hold keeps ayah 1.
int clampAya(int sora, int aya);

// The two ends in reading order, each ayah kept within its surah: the lower end first. Ends
// in one surah take the smaller ayah first.
PrintRange orderedRange(const PrintRange &range);

// The keys to print, distinct and in reading order, from the keys the translation table holds
// (any order, any number of records per key): from the lower end to the upper end, the surahs
// between them complete with their ayah-0 rows (the opening formula), the upper surah's ayah 0
// included, and the lower surah's ayah 0 when the range starts at its ayah 1. Rows with a
// negative ayah number are not ayat and never printed.
QList<AyahKey> selectPrintRange(const QList<AyahKey> &tableKeys, const PrintRange &range);

// A whole number as the ayah edits hold it (blanks around it allowed); nullopt otherwise.
std::optional<int> parseAyaNumber(const QString &text);

// "S:A" as the command line names a range end; nullopt when it is not two whole numbers.
std::optional<AyahPosition> parseAyahPosition(const QString &text);

// Why the position cannot end a range (a surah the reader does not hold, an ayah outside
// 1..N), or the empty text when it can.
QString ayahPositionProblem(const AyahPosition &position);
