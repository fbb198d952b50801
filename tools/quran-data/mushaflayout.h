// The Mushaf half pages: the Arabic text set in justified right-to-left lines with the Amiri
// Quran font, surah title bands and basmala lines, flowed over page 1 half 1 (surah 1) and
// pages 2..24 (surahs 78..114), with the line geometry taken from the shaped glyphs.
#pragma once

#include "tools/quran-data/inputs.h"
#include "content/linegeometry.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <vector>

constexpr int halfPageWidth = 412;
constexpr int halfPageHeight = 354;
constexpr int linesPerHalf = 8;
constexpr int lineSlotHeight = 41;
constexpr int textTop = (halfPageHeight - linesPerHalf * lineSlotHeight) / 2;
constexpr int textLeft = 22;
constexpr int textRight = halfPageWidth - 22;
constexpr int halvesOfLastPart = 46; // surahs 78..114 fill pages 2..24, both halves

// One unit of line breaking: a word, or an end-of-ayah mark with its number.
struct Token
{
    int sora = 0;
    int aya = 0;
    QString text;
    bool endMark = false;
    qreal width = 0;
    int letters = 0; // spoken letters, for the timing of half-page turns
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
    int slot = 0; // 0..linesPerHalf-1 from the top
    std::vector<PlacedToken> tokens;

    int slotTop() const { return textTop + slot * lineSlotHeight; }
    // The line's bottom edge as the line table stores it (the slot's last pixel row).
    int bottom() const { return slotTop() + lineSlotHeight - 1; }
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
    // Lays out the text at the type size that makes surahs 78..114 fill exactly the 46
    // halves of pages 2..24. Throws InputError when the font cannot be loaded or no size fits.
    static MushafLayout build(const QuranInputs &inputs);

    qreal pixelSize() const { return m_pixelSize; }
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
    void setSize(qreal pixelSize);
    void breakAndFlow();
    void computeSegments();
    QRect segmentClip(const SegmentRow &segment) const;
    void drawTitle(class QPainter &p, const LayoutLine &line, bool decoration) const;

    QString m_family;
    qreal m_pixelSize = 0;
    qreal m_spaceWidth = 0;
    int m_baseline = 0; // from the top of a line slot
    int m_halvesUsed = 0;
    QFont m_font;
    std::vector<Token> m_tokens;
    std::vector<ShapedToken> m_shaped;
    std::vector<LayoutLine> m_lines;
    std::vector<SegmentRow> m_segments;
    std::vector<std::pair<int, int>> m_soraTokens; // per reader surah: first token, end
    std::vector<int> m_soraOrder;
    const QuranInputs *m_inputs = nullptr;
};

// Arabic-Indic digits of n, as the end-of-ayah mark's number.
QString arabicIndicNumber(int n);

// Paper and ink of the half pages and the title bands.
QColor paperColor();
QColor inkColor();
