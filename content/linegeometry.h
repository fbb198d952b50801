// The rules that tie the line table to the half-page picture, shared by the reading window
// (highlight and click) and the installation checker: the box of one ayah segment, the scan
// that finds the ayah under a click, and the test that tells ink from paper.
#pragma once

#include <cstdint>
#include <span>

// The page view and every half-page picture: at most this size, drawn unscaled from the top-left
// corner.
constexpr int halfPageWidth = 412;
constexpr int halfPageHeight = 354;

// One row of the line table, as far as the geometry needs it.
struct LineRow
{
    int pagenum = 0;
    int halfnum = 0;
    int soranum = 0;
    int ayanum = 0;
    int x1aya = 0;
    int x2aya = 0;
    int ylinefromtop = 0;
};

// A segment box in picture pixels; all four bounds belong to the box.
struct SegmentBox
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool operator==(const SegmentBox &) const = default;
};

// The box of `segment`: from x1aya to x2aya, from the bottom of the nearest line of the same
// surah higher up on the same page and half (0 when there is none) down to its own line's
// bottom. `rows` may hold any rows; only those of the segment's page, half and surah count.
SegmentBox ayaSegmentRect(std::span<const LineRow> rows, const LineRow &segment);

struct ClickHit
{
    enum Kind
    {
        Nothing,
        TitleLine,
        Aya
    };
    Kind kind = Nothing;
    int soranum = -1;
    int ayanum = -100;
};

// The ayah under a click at (x, y) on page `pagenum`, half `halfnum`: the rows at or below the
// click, ordered by surah, ayah and height (ties keep the order of `rows`, as the database
// returns them), are visited while they lie on the first row's line. A title row selects its
// surah; otherwise the first segment with x1aya < x < x2aya wins.
ClickHit scanClick(std::span<const LineRow> rows, int pagenum, int halfnum, int x, int y);

// Whether a pixel counts as ink at `ratio` (60..100): red <= 2 * ratio and green < 2.55 * ratio.
// Blue is not examined.
bool isInkPixel(int red, int green, int ratio);

// The same test on a Windows colour value (0x00BBGGRR). The invalid colour 0xFFFFFFFF, read
// outside the visible view, never passes.
bool isInkColor(std::uint32_t windowsColor, int ratio);
