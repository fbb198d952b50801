// The pictures built into the programs (drawn at build time, compiled in as Qt resources):
// the reading window's background main_services_im and its 24 hover captions, the start
// window's close_im, the credits frame Image1 and close picture Image2, currentPage_bt_im and
// the report's emblem QRImage1. Each is named after the control that shows it.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// ":/artwork/<name>.png".
QString builtinPicturePath(const QString &name);

// The picture of that name; a null image when the programs hold none of that name. Each is
// decoded once a run and shared from then on; safe to call from any thread.
QImage builtinImage(const QString &name);

// The credits window's colour: the outside of its frame picture Image1, which the window makes
// transparent so it takes the frame's shape.
inline QColor creditsKeyColour()
{
    return QColor(240, 240, 240);
}
