// Faces of the picture buttons: one shape and palette for every button, an icon that says what
// the button does, three states that look plainly different (normal, hover, pressed), and the
// flattening onto a key colour that the bitmap faces need for their automatic transparency.
#pragma once

#include "tools/quran-data/artwork/artstyle.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace Art {

enum class Icon
{
    None,
    Play,
    Pause,
    Stop,
    FirstSora, // to the first surah: the earlier side is the right
    PrevSora,
    NextSora,
    LastSora,
    HalfBack,    // half page back (arrow to the right)
    HalfForward, // half page forward (arrow to the left)
    Index,
    Print,
    Guide,
    Colour,
    Close,
    Repeat,
    Speaker,
    Credits,
    Ok,
    Cancel,
    Swap,
};

enum class FaceState
{
    Normal,
    Hover,
    Pressed
};

// A face on a transparent background; label (may be empty) is set beside the icon.
QImage buttonFace(const QSize &size, Icon icon, FaceState state, const QString &label = {},
                  Lang lang = Lang::Arabic);

// Draws icon into rect in color.
void drawIcon(QPainter &p, const QRectF &rect, Icon icon, const QColor &color);

// The picture over a key colour, without alpha: transparent pixels become exactly key and no
// drawn pixel keeps the key's value, so automatic transparency cuts out the outside only. The
// key should be the colour the face stands on, so the soft edges blend into it.
QImage flattenOnKey(const QImage &picture, const QColor &key);

} // namespace Art
