// Pictures built into the programs rather than read from a library: the reading window's
// background and its 24 hover captions, the start window's close picture, the credits frame and
// its close picture, the current-page badge and the report's emblem. A generator program draws
// them at build time into PNG files that are compiled in as Qt resources.
#pragma once

#include <QImage>
#include <QStringList>

namespace Art {

// Names of the built-in pictures; each is a control's name, the picture's file name without .png.
QStringList builtinPictureNames();

// The picture of that name; a null image for an unknown name.
QImage builtinPicture(const QString &name);

// The credits window's own colour: the frame picture's outside, made transparent by the window.
QColor creditsWindowColour();

} // namespace Art
