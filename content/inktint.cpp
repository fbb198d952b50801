#include "content/inktint.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

bool is32Bit(const QImage &image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

// Converts to a 32-bit format the tint and the fade can write in place.
bool prepare(QImage &image)
{
    if (image.isNull())
        return false;
    if (!is32Bit(image))
        image.convertTo(QImage::Format_RGB32);
    return true;
}

// The picture itself when it is 32-bit, else a 32-bit copy kept in `holder`.
const QImage &readable(const QImage &image, QImage &holder)
{
    if (image.isNull() || is32Bit(image))
        return image;
    holder = image.convertToFormat(QImage::Format_RGB32);
    return holder;
}

// The box clipped to the picture; false when nothing of it is on the picture.
bool clip(const QImage &image, const SegmentBox &box, SegmentBox *clipped)
{
    clipped->left = std::max(box.left, 0);
    clipped->right = std::min(box.right, image.width() - 1);
    clipped->top = std::max(box.top, 0);
    clipped->bottom = std::min(box.bottom, image.height() - 1);
    return clipped->left <= clipped->right && clipped->top <= clipped->bottom;
}

// isInkPixel at one ratio as two bounds, found from it once: a pixel is ink when its red is at
// most redMax and its green below greenEnd (both tests are monotonic in their channel).
class InkTest
{
public:
    explicit InkTest(int ratio)
    {
        while (m_redMax < 255 && isInkPixel(m_redMax + 1, 0, ratio))
            ++m_redMax;
        if (!isInkPixel(m_redMax, 0, ratio))
            m_redMax = -1;
        while (m_greenEnd < 256 && isInkPixel(0, m_greenEnd, ratio))
            ++m_greenEnd;
    }
    bool operator()(QRgb p) const { return qRed(p) <= m_redMax && qGreen(p) < m_greenEnd; }
    int redMax() const { return m_redMax; }
    int greenEnd() const { return m_greenEnd; }

private:
    int m_redMax = 0;
    int m_greenEnd = 0;
};

// The ink test that finds the columns of a mark and the page's rules: the widest the ratio
// allows.
const InkTest &widestInk()
{
    static const InkTest test(100);
    return test;
}

const QRgb *row(const QImage &image, int y)
{
    return reinterpret_cast<const QRgb *>(image.constScanLine(y));
}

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
    const QRgb *line = row(image, y);
    int inked = 0;
    for (int x = b.left; x <= b.right; ++x)
        inked += widestInk()(line[x]) ? 1 : 0;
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

std::optional<ColumnSpan> markColumns(const QImage &image, const SegmentBox &box)
{
    SegmentBox b;
    if (image.isNull() || !clip(image, box, &b))
        return std::nullopt;
    // The box's top row is the bottom row of the line above; its ink is not this line's.
    const int top = b.top < b.bottom ? b.top + 1 : b.top;
    auto inked = [&](int x) {
        for (int y = top; y <= b.bottom; ++y) {
            if (widestInk()(row(image, y)[x]))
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

QColor commonPaper(const QImage &image, std::span<const SegmentBox> boxes, int ratio)
{
    // A histogram of 16 levels per channel finds the paper's bin; the paper is the mean of the
    // samples in it. JPEG noise moves the paper by a level or two, ink edges spread over many
    // bins.
    constexpr int stride = 3;
    auto binOf = [](QRgb p) {
        return (qRed(p) >> 4) << 8 | (qGreen(p) >> 4) << 4 | (qBlue(p) >> 4);
    };
    std::array<int, 16 * 16 * 16> count{};
    const InkTest ink(ratio);
    int best = -1;
    auto visit = [&](auto &&sample) {
        for (const SegmentBox &box : boxes) {
            SegmentBox b;
            if (image.isNull() || !clip(image, box, &b))
                continue;
            for (int y = b.top; y <= b.bottom; y += stride) {
                const QRgb *line = row(image, y);
                for (int x = b.left; x <= b.right; x += stride) {
                    if (!ink(line[x]))
                        sample(line[x]);
                }
            }
        }
    };
    visit([&](QRgb p) {
        const int bin = binOf(p);
        if (++count[std::size_t(bin)] > (best < 0 ? 0 : count[std::size_t(best)]))
            best = bin;
    });
    if (best < 0)
        return QColor(255, 255, 255);
    int red = 0, green = 0, blue = 0;
    visit([&](QRgb p) {
        if (binOf(p) == best) {
            red += qRed(p);
            green += qGreen(p);
            blue += qBlue(p);
        }
    });
    const int n = count[std::size_t(best)];
    return QColor((red + n / 2) / n, (green + n / 2) / n, (blue + n / 2) / n);
}

void fadeRun(QRgb *line, int from, int to, const InkTest &ink, QRgb colour)
{
    // The bounds in locals and every pixel written back: a loop without branches or reloads,
    // which the compiler turns into vector code (ink and paper alternate too often along a row
    // for a branch to be predicted).
    const int redMax = ink.redMax();
    const int greenEnd = ink.greenEnd();
    for (int x = from; x <= to; ++x) {
        const QRgb p = line[x];
        const bool inked = (int(qRed(p)) <= redMax) & (int(qGreen(p)) < greenEnd);
        line[x] = inked ? colour : p;
    }
}

// The fade on a 32-bit picture, the kept columns left out.
void fadeInk(QImage &image, const SegmentBox &box, const InkTest &ink, QRgb colour,
             std::optional<ColumnSpan> keep)
{
    SegmentBox b;
    if (!clip(image, box, &b))
        return;
    for (int y = b.top; y <= b.bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        if (keep && keep->last >= keep->first) {
            fadeRun(line, b.left, std::min(b.right, keep->first - 1), ink, colour);
            fadeRun(line, std::max(b.left, keep->last + 1), b.right, ink, colour);
        } else {
            fadeRun(line, b.left, b.right, ink, colour);
        }
    }
}

std::vector<HiddenSegment> segmentsToHide(const QImage &image, std::span<const LineRow> rows,
                                          int page, int half, SoraAya shownUpTo)
{
    std::vector<LineRow> onHalf;
    for (const LineRow &r : rows) {
        if (r.pagenum == page && r.halfnum == half)
            onHalf.push_back(r);
    }
    std::stable_sort(onHalf.begin(), onHalf.end(), [](const LineRow &a, const LineRow &b) {
        return a.ylinefromtop < b.ylinefromtop;
    });
    auto laterHalf = [&](const LineRow &r) {
        return r.pagenum > page || (r.pagenum == page && r.halfnum > half);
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
    for (const LineRow &r : onHalf) {
        const SoraAya ayah{r.soranum, r.ayanum};
        if (r.ayanum < 0 || !readsBefore(shownUpTo, ayah))
            continue;
        SegmentBox box = ayaSegmentRect(onHalf, r);
        // A line with no line of its surah above reaches up to the picture's top, over the
        // page's frame; its ink lies within one pitch of its bottom, like every other line's.
        const bool lineAbove = std::any_of(onHalf.begin(), onHalf.end(), [&](const LineRow &o) {
            return o.soranum == r.soranum && o.ylinefromtop < r.ylinefromtop;
        });
        if (!lineAbove && pitch > 0)
            box.top = std::max(box.top, box.bottom - pitch);
        hidden.push_back({ayah, withoutRules(image, box), std::nullopt});
        lines.push_back(r);
        const auto key = std::make_pair(ayah.sora, ayah.aya);
        const auto found = lastOf.find(key);
        if (found == lastOf.end() || r.ylinefromtop > lines[found->second].ylinefromtop ||
            (r.ylinefromtop == lines[found->second].ylinefromtop &&
             r.x1aya < lines[found->second].x1aya))
            lastOf[key] = hidden.size() - 1;
    }
    for (const auto &[key, index] : lastOf) {
        if (key.second < 1)
            continue; // an opening formula has no mark
        const bool runsOver = std::any_of(rows.begin(), rows.end(), [&](const LineRow &r) {
            return r.soranum == key.first && r.ayanum == key.second && laterHalf(r);
        });
        if (!runsOver)
            hidden[index].keep = markColumns(image, hidden[index].box);
    }
    return hidden;
}

// A day pixel as the night page shows it.
class NightTurn
{
public:
    explicit NightTurn(int ratio)
        : m_redMax(InkTest(ratio).redMax()), m_greenEnd(InkTest(ratio).greenEnd())
    {
        // Each channel laid between the night paper (at 0) and the night ink (at 255), kept at
        // its place in a pixel so that three lookups are or-ed into one.
        const int paper[3] = {nightPaper.red(), nightPaper.green(), nightPaper.blue()};
        const int ink[3] = {nightInk.red(), nightInk.green(), nightInk.blue()};
        for (int c = 0; c < 3; ++c) {
            for (int v = 0; v < 256; ++v) {
                const auto level = quint32(paper[c] + ((ink[c] - paper[c]) * v + 127) / 255);
                m_between[c][v] = level << (16 - 8 * c);
            }
        }
    }

    QRgb operator()(QRgb p) const
    {
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        // The lightness (max + min) / 2 turned over: the same shift of every channel keeps the
        // hue and the spread between the channels, and each stays within 0..255.
        const int high = std::max(r, std::max(g, b));
        const int low = std::min(r, std::min(g, b));
        const int shift = 255 - high - low;
        const QRgb turned = 0xff000000u | m_between[0][r + shift] | m_between[1][g + shift] |
                            m_between[2][b + shift];
        // No branch: ink and paper alternate too often along a row to be predicted.
        const bool inked = (r <= m_redMax) & (g < m_greenEnd);
        return inked ? m_inkColour : turned;
    }

private:
    int m_redMax;
    int m_greenEnd;
    QRgb m_inkColour = nightInk.rgb();
    std::array<std::array<quint32, 256>, 3> m_between{};
};

} // namespace

void tintBox(QImage &image, const SegmentBox &box, int ratio, QColor colour)
{
    fadeBox(image, box, ratio, colour);
}

void tintBoxFrom(QImage &image, const QImage &inkSource, const SegmentBox &box, int ratio,
                 QColor colour)
{
    if (!prepare(image) || inkSource.size() != image.size() || !is32Bit(inkSource))
        return;
    SegmentBox b;
    if (!clip(image, box, &b))
        return;
    const InkTest ink(ratio);
    const int redMax = ink.redMax();
    const int greenEnd = ink.greenEnd();
    const QRgb paint = colour.rgb();
    for (int y = b.top; y <= b.bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const QRgb *source = row(inkSource, y);
        for (int x = b.left; x <= b.right; ++x) {
            const QRgb p = source[x];
            const bool inked = (int(qRed(p)) <= redMax) & (int(qGreen(p)) < greenEnd);
            line[x] = inked ? paint : line[x];
        }
    }
}

QImage nightPicture(const QImage &day, int ratio)
{
    QImage holder;
    const QImage &source = readable(day, holder);
    if (source.isNull())
        return QImage();
    const NightTurn turn(ratio);
    QImage night(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *from = row(source, y);
        auto *to = reinterpret_cast<QRgb *>(night.scanLine(y));
        for (int x = 0, width = source.width(); x < width; ++x)
            to[x] = turn(from[x]);
    }
    return night;
}

QColor nightColour(QColor day, int ratio)
{
    return QColor(NightTurn(ratio)(day.rgb()));
}

void fadeBox(QImage &image, const SegmentBox &box, int ratio, QColor paper,
             std::optional<ColumnSpan> keep)
{
    if (!prepare(image))
        return;
    fadeInk(image, box, InkTest(ratio), paper.rgb(), keep);
}

std::optional<ColumnSpan> endMarkColumns(const QImage &image, const SegmentBox &box)
{
    QImage holder;
    return markColumns(readable(image, holder), box);
}

QColor paperColour(const QImage &image, std::span<const SegmentBox> boxes, int ratio)
{
    QImage holder;
    return commonPaper(readable(image, holder), boxes, ratio);
}

std::vector<HiddenSegment> followingSegments(const QImage &image, std::span<const LineRow> rows,
                                             int page, int half, SoraAya shownUpTo)
{
    QImage holder;
    return segmentsToHide(readable(image, holder), rows, page, half, shownUpTo);
}

void hideFollowingInk(QImage &image, std::span<const LineRow> rows, int page, int half,
                      SoraAya shownUpTo, int ratio, QColor paper)
{
    if (!prepare(image))
        return;
    const std::vector<HiddenSegment> hidden = segmentsToHide(image, rows, page, half, shownUpTo);
    if (hidden.empty())
        return;
    if (!paper.isValid()) {
        std::vector<SegmentBox> boxes;
        boxes.reserve(hidden.size());
        for (const HiddenSegment &segment : hidden)
            boxes.push_back(segment.box);
        paper = commonPaper(image, boxes, ratio);
    }
    const InkTest ink(ratio);
    for (const HiddenSegment &segment : hidden)
        fadeInk(image, segment.box, ink, paper.rgb(), segment.keep);
}

QImage hideFollowing(const QImage &halfPage, std::span<const LineRow> rows, int page, int half,
                     SoraAya current, SoraAya revealedUpTo, int ratio, QColor paper)
{
    QImage image = halfPage;
    hideFollowingInk(image, rows, page, half,
                     readsBefore(current, revealedUpTo) ? revealedUpTo : current, ratio, paper);
    return image;
}
