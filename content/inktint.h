// The ayah highlight on a half-page picture: every pixel of a segment box that counts as ink
// at the ratio takes the highlight colour, the paper around it stays. The page view and the
// builder's contact sheet both mark an ayah with it.
#pragma once

#include "content/linegeometry.h"

#include <QColor>
#include <QImage>

// Tints the ink inside `box` (clipped to the picture) with `colour`. A box whose right is left of
// its left, or whose bottom is above its top, tints nothing. A pixel already tinted is tested
// again like any other. The picture is converted to 32-bit RGB first when it is not.
void tintBox(QImage &image, const SegmentBox &box, int ratio, QColor colour);
