#include "content/linegeometry.h"

#include "content/wincolor.h"

#include <algorithm>
#include <vector>

SegmentBox ayaSegmentRect(std::span<const LineRow> rows, const LineRow &segment)
{
    int top = 0;
    bool found = false;
    for (const LineRow &row : rows) {
        if (row.soranum != segment.soranum || row.pagenum != segment.pagenum ||
            row.halfnum != segment.halfnum || row.ylinefromtop >= segment.ylinefromtop)
            continue;
        if (!found || row.ylinefromtop > top)
            top = row.ylinefromtop;
        found = true;
    }
    return {segment.x1aya, top, segment.x2aya, segment.ylinefromtop};
}

ClickHit scanClick(std::span<const LineRow> rows, int pagenum, int halfnum, int x, int y)
{
    std::vector<const LineRow *> below;
    for (const LineRow &row : rows) {
        if (row.pagenum == pagenum && row.halfnum == halfnum && row.ylinefromtop >= y)
            below.push_back(&row);
    }
    std::stable_sort(below.begin(), below.end(), [](const LineRow *a, const LineRow *b) {
        if (a->soranum != b->soranum)
            return a->soranum < b->soranum;
        if (a->ayanum != b->ayanum)
            return a->ayanum < b->ayanum;
        return a->ylinefromtop < b->ylinefromtop;
    });
    ClickHit hit;
    if (below.empty())
        return hit;
    const int y0 = below.front()->ylinefromtop;
    for (const LineRow *row : below) {
        if (row->ylinefromtop != y0)
            break;
        hit.ayanum = row->ayanum;
        if (row->ayanum == -1) {
            hit.kind = ClickHit::TitleLine;
            hit.soranum = row->soranum;
            return hit;
        }
        if (row->x1aya < x && x < row->x2aya) {
            hit.kind = ClickHit::Aya;
            hit.soranum = row->soranum;
            return hit;
        }
    }
    return ClickHit{};
}

bool isInkPixel(int red, int green, int ratio)
{
    return red <= 2 * ratio && double(green) < 2.55 * double(ratio);
}

bool isInkColor(std::uint32_t windowsColor, int ratio)
{
    const QColor color = winColor(windowsColor);
    return isInkPixel(color.red(), color.green(), ratio);
}
