// The page view's picture: the background, the half page drawn unscaled from the top-left corner
// and the current ayah's ink in the highlight colour, composed into one kept image. The view's
// paint only copies it; a new ratio tints the kept image in place, so raising the ratio adds ink
// at once and lowering it removes none until the next full render. For night reading the
// composed page is turned into the night page before the highlight goes on; the highlight's ink
// test is then made on the page as it was by day, kept beside it.
#pragma once

#include "content/linegeometry.h"

#include <QColor>
#include <QImage>
#include <span>

// The page view's background (254, 255, 241).
QColor pageBackground();

// What stands in for a half page whose picture cannot be shown: the page's paper with a thin
// frame and `label` (the page number as the interface writes it) in the middle, so the reader
// sees where he is while every other half page keeps its picture.
QImage placeholderHalfPage(const QString &label);

class PageCanvas
{
public:
    PageCanvas();

    // Background, then `picture` (an empty one draws nothing), then the ink inside `boxes`.
    // By night, `nightForm` may give the night form of a picture that fills the whole view
    // (nightPicture at `ratio`, made ahead), which is then taken as it is.
    void render(const QImage &picture, std::span<const SegmentBox> boxes, int ratio,
                const QColor &colour, const QImage &nightForm = QImage());
    // Tints the ink inside `boxes` of the kept image again, without redrawing the picture.
    void tint(std::span<const SegmentBox> boxes, int ratio, const QColor &colour);

    // Night reading from the next render on.
    void setNight(bool on);
    bool night() const { return m_night; }

    const QImage &image() const { return m_image; }

private:
    QImage m_image;
    QImage m_day; // by night: the composed page as by day, for the ink test
    bool m_night = false;
};
