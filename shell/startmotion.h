// The start window's slide and fade as plain arithmetic: where the window stands, how far it
// moves per tick and when the slide and the fade end. All halving is integer division rounded
// toward zero, so a screen narrower than the window gives a negative centre.
#pragma once

namespace startmotion {

constexpr int windowWidth = 795;
constexpr int windowHeight = 582;
constexpr int slideInterval = 50; // ms
constexpr int fadeInterval = 40;  // ms
constexpr int opaque = 255;

// The left edge that centres the window on a screen `screenWidth` wide.
constexpr int centreLeft(int screenWidth, int width = windowWidth)
{
    return (screenWidth - width) / 2;
}

constexpr int centreTop(int screenHeight, int height = windowHeight)
{
    return (screenHeight - height) / 2;
}

// Pixels per slide tick: the way from the screen's right edge past the centre, in 255 steps
// rounded up.
double slideStep(int screenWidth, int width = windowWidth);

struct SlideTick
{
    bool ended = false;         // the slide is over: opaque now, the fade starts
    int left = 0;               // the window's left edge after the tick
    int opacity = 0;            // its opacity after the tick
    bool reloadLibrary = false; // one of the first nine moves
};

// One tick of the slide from (left, opacity).
SlideTick slideTick(int left, int opacity, int centre, double step);

struct FadeTick
{
    int opacity = 0;
    bool ended = false; // transparent: the Arabic choice follows
};

FadeTick fadeTick(int opacity);

} // namespace startmotion
