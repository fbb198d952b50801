/*
 * Computes each tick of the slide and fade from the values passed in; the caller keeps the state.
 */
#include "shell/startmotion.h"

#include <cmath>

namespace startmotion {

double slideStep(int screenWidth, int width)
{
    // On a 1920 pixel screen with width 795: 562 + 795 = 1357, and 1357 / 255 rounds up to 6.
    const int span = centreLeft(screenWidth, width) + width;
    return std::ceil(double(span) / 255.0);
}

SlideTick slideTick(int left, int opacity, int centre, double step)
{
    if (left < centre || opacity == opaque)
        return {true, left, opaque, false};
    const int moved = int(std::trunc(double(left) - step));
    const int raised = opacity + 1;
    return {false, moved, raised, raised < 10};
}

FadeTick fadeTick(int opacity)
{
    const int lowered = opacity - 1;
    return {lowered, lowered == 0};
}

} // namespace startmotion
