// The size of the X11 screen the reader will open on, asked of the display server before the
// toolkit starts (the zoom must be chosen before it does).
#pragma once

#include <QSize>

// The pixels of the default screen of the display `DISPLAY` names; an empty size when there is
// no display or it cannot be reached. With several monitors this is the whole screen they
// make together.
QSize x11ScreenSize();
