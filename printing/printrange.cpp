/*
 * Turns the two ends a user picked into a surah filter and an exact list of keys, and reads and
 * checks ends given as text. selectPrintRange passes its ends through orderedRange, which clamps
 * each ayah and sorts the pair, before it compares keys with them. For text, parseAyahPosition
 * judges the form only, and ayahPositionProblem judges whether the reader holds the position.
 */
#include "printing/printrange.h"

#include "content/surahfacts.h"

#include <QRegularExpression>
#include <algorithm>
#include <tuple>

QString printSurahFilter(int startSora, int endSora)
{
    // Surah 1 precedes surah 78 in reading order but not in a plain numeric range, so a range
    // from or to surah 1 names it apart.
    if (startSora == 1 && endSora != 1)
        return QStringLiteral("soranum = 1  or (soranum >=78 and soranum <=%1)").arg(endSora);
    if (startSora != 1 && endSora == 1)
        return QStringLiteral("soranum = 1  or (soranum >=78 and soranum <=%1)").arg(startSora);
    // Ends 114 and 80 give "soranum >= 80 AND soranum <= 114"; two ends of 1 also come here and
    // select surah 1 alone.
    return QStringLiteral("soranum >= %1 AND soranum <= %2")
        .arg(std::min(startSora, endSora))
        .arg(std::max(startSora, endSora));
}

int clampAya(int sora, int aya)
{
    const int count = ayaCount(sora);
    // std::clamp needs an upper bound that is not below the lower one, so a count under 1 must
    // return first.
    if (count < 1)
        return 1;
    return std::clamp(aya, 1, count);
}

PrintRange orderedRange(const PrintRange &range)
{
    AyahPosition a{range.start.sora, clampAya(range.start.sora, range.start.aya)};
    AyahPosition b{range.end.sora, clampAya(range.end.sora, range.end.aya)};
    if (std::tie(b.sora, b.aya) < std::tie(a.sora, a.aya))
        std::swap(a, b);
    return {a, b};
}

QList<AyahKey> selectPrintRange(const QList<AyahKey> &tableKeys, const PrintRange &range)
{
    const PrintRange r = orderedRange(range);
    const AyahPosition &low = r.start;
    const AyahPosition &high = r.end;
    auto inRange = [&](const AyahKey &key) {
        if (key.aya < 0 || key.sora < low.sora || key.sora > high.sora)
            return false;
        // Ayah 0 opens its surah: it belongs to the range whenever the surah's first ayah does.
        const bool fromLowStart =
            key.sora > low.sora || key.aya >= low.aya || (key.aya == 0 && low.aya == 1);
        // Ayah 0 of the upper surah passes unaided, as high.aya is at least 1: from 78:5 to 79:3,
        // 79:0 is taken and 78:0 is not.
        const bool toHighEnd = key.sora < high.sora || key.aya <= high.aya;
        return fromLowStart && toHighEnd;
    };
    QList<AyahKey> keys;
    for (const AyahKey &key : tableKeys) {
        if (inRange(key))
            keys.append(key);
    }
    auto less = [](const AyahKey &x, const AyahKey &y) {
        return std::tie(x.sora, x.aya) < std::tie(y.sora, y.aya);
    };
    std::stable_sort(keys.begin(), keys.end(), less);
    // std::unique drops equal neighbours only, so the keys must be sorted by now.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

std::optional<int> parseAyaNumber(const QString &text)
{
    bool ok = false;
    // A sign is accepted: "-3" gives -3, while "12a" and the empty text give nullopt.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<AyahPosition> parseAyahPosition(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,4})\\s*:\\s*(\\d{1,4})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // With four digits at most, neither number can overflow.
    return AyahPosition{match.captured(1).toInt(), match.captured(2).toInt()};
}

QString ayahPositionProblem(const AyahPosition &position)
{
    if (!isReaderSora(position.sora))
        return QStringLiteral(
                   "surah %1 is not in this reader (it holds surah 1 and surahs 78 to 114)")
            .arg(position.sora);
    const int count = ayaCount(position.sora);
    if (position.aya < 1 || position.aya > count)
        return QStringLiteral("surah %1 has ayat 1 to %2, not %3")
            .arg(position.sora)
            .arg(count)
            .arg(position.aya);
    return {};
}
