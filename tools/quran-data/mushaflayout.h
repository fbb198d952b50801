// The Mushaf half pages: the Arabic text set in justified right-to-left lines with the Amiri
// Quran font, surah title bands and basmala lines, on page 1 half 1 (surah 1) and pages 2..24
// (surahs 78..114), with the line geometry taken from the shaped glyphs. Every page holds the
// ayat of its page of the printed Madinah Mushaf; its type size and line spacing are chosen per
// page so that those ayat fill its two halves.
#pragma once

#include "content/linegeometry.h"
#include "tools/quran-data/inputs.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <optional>
#include <span>
#include <vector>

// The text block of a half: the line pitch is this height divided by the half's line count.
constexpr int textTop = 13;
constexpr int textHeight = 328;
constexpr int textLeft = 22;
constexpr int textRight = halfPageWidth - 22;
constexpr int lastPage = 24;

// One unit of line breaking: a word, or an end-of-ayah mark with its number.
struct Token
{
    int sora = 0;
    int aya = 0;
    QString text;
    bool endMark = false;
    qreal width = 0;
    int letters = 0; // spoken letters, for the timing of half-page turns
    int page = 0;    // the reader page the ayah belongs on
};

struct PlacedToken
{
    int token = 0;
    qreal x = 0; // left edge of the token's advance
};

enum class LineKind
{
    Title,
    Basmala,
    Text
};

struct LayoutLine
{
    LineKind kind = LineKind::Text;
    int sora = 0;
    int page = 0;
    int half = 0;
    int slot = 0;     // 0-based from the top of its half
    int pitch = 0;    // the distance of the half's lines
    int top = 0;      // the first pixel row of the line's ink, below the line above
    int bottom = 0;   // the last one, the line's bottom as the line table stores it
    int baseline = 0; // pixel row of the text's baseline; a title band's middle
    std::vector<PlacedToken> tokens;
};

// One row of the line table before timing: a segment of an ayah on a line.
struct SegmentRow
{
    LineRow geometry;
    int line = 0;    // index into MushafLayout::lines
    int letters = 0; // spoken letters of the ayah on this segment
};

struct ShapedToken
{
    QPainterPath outline; // the glyphs' outlines, relative to the start of the baseline
    QRectF ink;           // their bounds
};

class MushafLayout
{
public:
    // Lays out every page with the ayat of its printed page. Throws InputError when the font
    // cannot be loaded, the page table cannot be followed, or a page's ayat fit no type size.
    static MushafLayout build(const QuranInputs &inputs);

    // Type sizes and line counts the pages were given.
    qreal pixelSize(int page) const { return m_styles.at(std::size_t(page)).pixelSize; }
    int lineCount(int page, int half) const;
    // The range of type sizes a page may take.
    static qreal smallestPixelSize();
    static qreal largestPixelSize();
    const std::vector<Token> &tokens() const { return m_tokens; }
    const std::vector<LayoutLine> &lines() const { return m_lines; }
    const std::vector<SegmentRow> &segments() const { return m_segments; }
    // (page, half) pairs in reading order.
    std::vector<std::pair<int, int>> halves() const;

    struct RenderOptions
    {
        bool decoration = true; // paper tint, frame and title bands
        int onlySora = 0;       // when not 0: draw the ink of this ayah only
        int onlyAya = 0;
    };
    QImage renderHalf(int page, int half, const RenderOptions &options) const;
    QImage renderHalf(int page, int half) const { return renderHalf(page, half, RenderOptions{}); }

private:
    struct PageStyle
    {
        qreal pixelSize = 0;
        qreal spaceWidth = 0;
    };
    // A line before it is placed: its tokens, whether it closes its surah's run on the page,
    // and how far its ink reaches above and below the baseline.
    struct PlannedLine
    {
        LineKind kind = LineKind::Text;
        int sora = 0;
        std::vector<int> tokens;
        bool lastOfRun = false;
        qreal above = 0;
        qreal below = 0;
    };
    struct PagePlan
    {
        std::vector<PlannedLine> lines;
        int firstHalfLines = 0;
    };

    void setPageSize(int page, qreal pixelSize);
    std::vector<std::vector<int>> breakLines(const std::vector<int> &tokens, qreal space) const;
    std::vector<PlannedLine> planPage(int page) const;
    std::optional<PagePlan> splitPage(int page, std::vector<PlannedLine> lines) const;
    std::optional<std::vector<int>> baselines(int page, std::span<const PlannedLine> lines,
                                              int firstSlot, int lineSlots) const;
    double planCost(int page, const PagePlan &plan) const;
    void layOutPage(int page);
    void placeHalf(int page, int half, std::span<const PlannedLine> lines, int firstSlot,
                   int lineSlots);
    void computeSegments();
    QRect segmentClip(const SegmentRow &segment) const;
    void drawTitle(class QPainter &p, const LayoutLine &line, bool decoration) const;

    QString m_family;
    std::vector<PageStyle> m_styles;      // by page, 0 unused
    std::vector<qreal> m_referenceWidths; // by token, at the reference size
    qreal m_referenceSpace = 0;
    std::vector<std::pair<qreal, qreal>> m_referenceInk; // by token: ink above, below
    std::vector<std::pair<qreal, qreal>> m_ink;          // the same at the page's size
    std::vector<std::pair<int, int>> m_pageTokens;       // by page: first token, end
    std::vector<Token> m_tokens;
    std::vector<ShapedToken> m_shaped;
    std::vector<LayoutLine> m_lines;
    std::vector<SegmentRow> m_segments;
    const QuranInputs *m_inputs = nullptr;
};

// Arabic-Indic digits of n, as the end-of-ayah mark's number.
QString arabicIndicNumber(int n);

// Paper and ink of the half pages and the title bands.
QColor paperColor();
QColor inkColor();
