#include "content/inktint.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace {

// Converts to a 32-bit format tintBox and fadeBox can write in place.
bool prepare(QImage &image)
{
    if (image.isNull())
        return false;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_RGB32);
    return true;
}

// The box clipped to the picture; an empty result when nothing of it is on the picture.
bool clip(const QImage &image, const SegmentBox &box, SegmentBox *clipped)
{
    clipped->left = std::max(box.left, 0);
    clipped->right = std::min(box.right, image.width() - 1);
    clipped->top = std::max(box.top, 0);
    clipped->bottom = std::min(box.bottom, image.height() - 1);
    return clipped->left <= clipped->right && clipped->top <= clipped->bottom;
}

// The ink test that finds the columns of a mark and the page's rules: the widest the ratio
// allows.
constexpr int markInkRatio = 100;

// A row inked across this share of its box is a rule of the page's frame, not letters (the
// letters of a line leave at most four fifths of a row inked); boxes narrower than the least
// width are never trimmed.
constexpr double ruleShare = 0.95;
constexpr int ruleLeastWidth = 8;

bool isRuleRow(const QImage &image, const SegmentBox &b, int y)
{
    const int width = b.right - b.left + 1;
    if (width < ruleLeastWidth)
        return false;
    const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    int inked = 0;
    for (int x = b.left; x <= b.right; ++x)
        inked += isInkPixel(qRed(line[x]), qGreen(line[x]), markInkRatio) ? 1 : 0;
    return inked >= ruleShare * width;
}

// The box without the frame's rules it reaches over at its top or bottom edge.
SegmentBox withoutRules(const QImage &image, SegmentBox box)
{
    SegmentBox b;
    if (!clip(image, box, &b))
        return box;
    while (b.bottom > b.top && isRuleRow(image, b, b.bottom))
        --b.bottom;
    while (b.top < b.bottom && isRuleRow(image, b, b.top))
        ++b.top;
    box.top = std::max(box.top, b.top);
    box.bottom = std::min(box.bottom, b.bottom);
    return box;
}

} // namespace

void tintBox(QImage &image, const SegmentBox &box, int ratio, QColor colour)
{
    fadeBox(image, box, ratio, colour);
}

void fadeBox(QImage &image, const SegmentBox &box, int ratio, QColor paper,
             std::optional<ColumnSpan> keep)
{
    if (!prepare(image))
        return;
    SegmentBox b;
    if (!clip(image, box, &b))
        return;
    const QRgb colour = paper.rgb();
    for (int y = b.top; y <= b.bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = b.left; x <= b.right; ++x) {
            if (keep && keep->contains(x))
                continue;
            if (isInkPixel(qRed(line[x]), qGreen(line[x]), ratio))
                line[x] = colour;
        }
    }
}

std::optional<ColumnSpan> endMarkColumns(const QImage &image, const SegmentBox &box)
{
    SegmentBox b;
    if (image.isNull() || !clip(image, box, &b))
        return std::nullopt;
    // The box's top row is the bottom row of the line above; its ink is not this line's.
    const int top = b.top < b.bottom ? b.top + 1 : b.top;
    auto inked = [&](int x) {
        for (int y = top; y <= b.bottom; ++y) {
            const QRgb p = image.pixel(x, y);
            if (isInkPixel(qRed(p), qGreen(p), markInkRatio))
                return true;
        }
        return false;
    };
    int first = b.left;
    while (first <= b.right && !inked(first))
        ++first;
    if (first > b.right)
        return std::nullopt;
    int last = first;
    while (last + 1 <= b.right) {
        if (inked(last + 1))
            last += 1;
        else if (last + 2 <= b.right && inked(last + 2))
            last += 2;
        else
            break;
    }
    if (last - first + 1 > box.bottom - box.top + 1)
        return std::nullopt;
    return ColumnSpan{first, last};
}

QColor paperColour(const QImage &image, std::span<const SegmentBox> boxes, int ratio)
{
    QHash<QRgb, int> counts;
    QRgb best = qRgb(255, 255, 255);
    int bestCount = 0;
    for (const SegmentBox &box : boxes) {
        SegmentBox b;
        if (image.isNull() || !clip(image, box, &b))
            continue;
        for (int y = b.top; y <= b.bottom; y += 2) {
            for (int x = b.left; x <= b.right; x += 2) {
                const QRgb p = image.pixel(x, y) | 0xFF000000u;
                if (isInkPixel(qRed(p), qGreen(p), ratio))
                    continue;
                const int n = ++counts[p];
                if (n > bestCount) {
                    bestCount = n;
                    best = p;
                }
            }
        }
    }
    return QColor::fromRgb(best);
}

std::vector<HiddenSegment> followingSegments(const QImage &image, std::span<const LineRow> rows,
                                             int page, int half, SoraAya shownUpTo)
{
    std::vector<LineRow> onHalf;
    for (const LineRow &row : rows) {
        if (row.pagenum == page && row.halfnum == half)
            onHalf.push_back(row);
    }
    std::stable_sort(onHalf.begin(), onHalf.end(), [](const LineRow &a, const LineRow &b) {
        return a.ylinefromtop < b.ylinefromtop;
    });
    auto laterHalf = [&](const LineRow &row) {
        return row.pagenum > page || (row.pagenum == page && row.halfnum > half);
    };

    // The line pitch of the half: the least distance between two line bottoms.
    int pitch = 0;
    for (std::size_t i = 1; i < onHalf.size(); ++i) {
        const int step = onHalf[i].ylinefromtop - onHalf[i - 1].ylinefromtop;
        if (step > 0 && (pitch == 0 || step < pitch))
            pitch = step;
    }

    std::vector<HiddenSegment> hidden;
    std::vector<LineRow> lines; // the row of each hidden segment
    // The last segment of each hidden ayah on this half: the lowest line, and on it the
    // leftmost segment.
    std::map<std::pair<int, int>, std::size_t> lastOf;
    for (const LineRow &row : onHalf) {
        const SoraAya ayah{row.soranum, row.ayanum};
        if (row.ayanum < 0 || !readsBefore(shownUpTo, ayah))
            continue;
        SegmentBox box = ayaSegmentRect(onHalf, row);
        // A line with no line of its surah above reaches up to the picture's top, over the
        // page's frame; its ink lies within one pitch of its bottom, like every other line's.
        const bool lineAbove = std::any_of(onHalf.begin(), onHalf.end(), [&](const LineRow &r) {
            return r.soranum == row.soranum && r.ylinefromtop < row.ylinefromtop;
        });
        if (!lineAbove && pitch > 0)
            box.top = std::max(box.top, box.bottom - pitch);
        hidden.push_back({ayah, withoutRules(image, box), std::nullopt});
        lines.push_back(row);
        const auto key = std::make_pair(ayah.sora, ayah.aya);
        const auto found = lastOf.find(key);
        if (found == lastOf.end() || row.ylinefromtop > lines[found->second].ylinefromtop ||
            (row.ylinefromtop == lines[found->second].ylinefromtop &&
             row.x1aya < lines[found->second].x1aya))
            lastOf[key] = hidden.size() - 1;
    }
    for (const auto &[key, index] : lastOf) {
        if (key.second < 1)
            continue; // an opening formula has no mark
        const bool runsOver = std::any_of(rows.begin(), rows.end(), [&](const LineRow &row) {
            return row.soranum == key.first && row.ayanum == key.second && laterHalf(row);
        });
        if (!runsOver)
            hidden[index].keep = endMarkColumns(image, hidden[index].box);
    }
    return hidden;
}

void hideFollowingInk(QImage &image, std::span<const LineRow> rows, int page, int half,
                      SoraAya shownUpTo, int ratio, QColor paper)
{
    if (!prepare(image))
        return;
    const std::vector<HiddenSegment> hidden = followingSegments(image, rows, page, half, shownUpTo);
    if (hidden.empty())
        return;
    if (!paper.isValid()) {
        std::vector<SegmentBox> boxes;
        boxes.reserve(hidden.size());
        for (const HiddenSegment &segment : hidden)
            boxes.push_back(segment.box);
        paper = paperColour(image, boxes, ratio);
    }
    for (const HiddenSegment &segment : hidden)
        fadeBox(image, segment.box, ratio, paper, segment.keep);
}

QImage hideFollowing(const QImage &halfPage, std::span<const LineRow> rows, int page, int half,
                     SoraAya current, SoraAya revealedUpTo, int ratio, QColor paper)
{
    QImage image = halfPage;
    hideFollowingInk(image, rows, page, half,
                     readsBefore(current, revealedUpTo) ? revealedUpTo : current, ratio, paper);
    return image;
}
