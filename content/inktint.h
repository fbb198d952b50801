// The ayah highlight on a half-page picture: every pixel of a segment box that counts as ink
// at the ratio takes the highlight colour, the paper around it stays. The page view and the
// builder's contact sheet both mark an ayah with it. The learner's "hide what follows" uses the
// same boxes and the same ink test to take the ink of the ayat after the current one back to
// the paper, keeping their end-of-ayah marks and the surah title bands.
#pragma once

#include "content/linegeometry.h"
#include "content/surahfacts.h"

#include <QColor>
#include <QImage>
#include <optional>
#include <span>
#include <vector>

// Tints the ink inside `box` (clipped to the picture) with `colour`. A box whose right is left of
// its left, or whose bottom is above its top, tints nothing. A pixel already tinted is tested
// again like any other. The picture is converted to 32-bit RGB first when it is not.
void tintBox(QImage &image, const SegmentBox &box, int ratio, QColor colour);

// Like tintBox, with the ink test made on `inkSource` instead of `image` (a picture of the same
// size, 32-bit): how the highlight marks the night page, whose ink is no longer dark.
void tintBoxFrom(QImage &image, const QImage &inkSource, const SegmentBox &box, int ratio,
                 QColor colour);

// Night reading: the page's paper dark and its ink light.
inline const QColor nightPaper(24, 30, 27);
inline const QColor nightInk(238, 232, 210);

// `day` as the night page. Every pixel that counts as ink at `ratio` (the highlight's ink test)
// takes the night ink; every other pixel has its lightness turned over with its hue and
// saturation kept, then is laid between the night paper and the night ink, so that the paper
// becomes the night paper, the soft edges of the letters stay soft, and the coloured frame,
// titles and marks keep their colours, lighter. Any format; the result is 32-bit RGB (null for
// a null picture).
QImage nightPicture(const QImage &day, int ratio);
// One colour as nightPicture turns it.
QColor nightColour(QColor day, int ratio);

// The ink test of the hiding: the widest the ratio allows, so that the soft edges of the letters
// go with them and no outline of the words stays readable. The highlight keeps the user's ratio.
constexpr int hidingRatio = 100;

// Columns [first, last] of a box, both included.
struct ColumnSpan
{
    int first = 0;
    int last = -1;
    bool contains(int x) const { return x >= first && x <= last; }
    bool operator==(const ColumnSpan &) const = default;
};

// The end-of-ayah mark in the box of an ayah's last segment. Lines run right to left, so the
// mark is the left end of the segment: the first run of inked columns from the box's left edge.
// The mark is a ring round the ayah's number, so its columns are inked without a break; the
// word before it stands a space away. A gap of one column inside the run is bridged (a thin arc
// may miss a column); the columns count as inked at ratio 100, the widest the ink test takes,
// so a faint arc still holds the run together. Nothing when the box holds no ink, or when the
// run is wider than the box is high (a word, not a mark).
std::optional<ColumnSpan> endMarkColumns(const QImage &image, const SegmentBox &box);

// Like tintBox with the paper's colour, except in the columns of `keep`.
void fadeBox(QImage &image, const SegmentBox &box, int ratio, QColor paper,
             std::optional<ColumnSpan> keep = std::nullopt);

// The paper the ink is faded to: the colour most of the non-ink pixels inside `boxes` have
// (sampled every third row and column, counted in bins of 16 levels per channel, the mean of the
// fullest bin, so that JPEG noise on the paper does not split it). White when the boxes hold no
// paper at all.
QColor paperColour(const QImage &image, std::span<const SegmentBox> boxes, int ratio);

// One box to fade, and the mark columns it keeps.
struct HiddenSegment
{
    SoraAya ayah;
    SegmentBox box;
    std::optional<ColumnSpan> keep;
};

// The segments of the ayat after `shownUpTo` (reading order: surah, then ayah) on half
// (page, half), top line first, with their end marks found in `image`. The boxes are the
// highlight's, except that a segment with no line of its surah above it (the first line of a
// half) reaches up one line pitch (the least distance between the half's line bottoms) instead
// of to the picture's top, so the page's frame above it stays; and rows at a box's top or bottom
// edge inked across nearly its whole width (a rule of the frame that a line's box reaches over)
// are left out. Title lines (ayah -1) are never hidden: the surah bands stay. An ayah's mark is
// on its last line, so only the last segment of an ayah that ends on this half keeps one: an
// ayah with a row on a later half in `rows` runs over and has none here, and an opening formula
// (ayah 0) never has one. `rows` may hold the rows of other halves too (those of the next half
// tell which ayah runs over).
std::vector<HiddenSegment> followingSegments(const QImage &image, std::span<const LineRow> rows,
                                             int page, int half, SoraAya shownUpTo);

// Fades the ink of the ayat after `shownUpTo` on half (page, half) of `image` to `paper`
// (estimated from the picture when invalid) in place. Pixels outside their boxes, the title
// bands and the end marks stay as they are.
void hideFollowingInk(QImage &image, std::span<const LineRow> rows, int page, int half,
                      SoraAya shownUpTo, int ratio = hidingRatio, QColor paper = QColor());

// The half page with the ink of every ayah after both the current one and the one revealed so
// far faded: what the learner sees while he recites from memory.
QImage hideFollowing(const QImage &halfPage, std::span<const LineRow> rows, int page, int half,
                     SoraAya current, SoraAya revealedUpTo, int ratio = hidingRatio,
                     QColor paper = QColor());
