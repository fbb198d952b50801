// The reader's emblem: an eight-pointed star in green and gold round a cream star with "عم" (the
// name of the part) and "٣٠" (its number). It is drawn as vector shapes, text included, so that
// the report's emblem, the program's icon at every size and the icon's SVG file are one drawing.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>

class QPainter;

namespace Art {

struct EmblemShape
{
    QPainterPath path;
    QColor fill; // invalid: not filled
    QColor line; // invalid: no outline
    double lineWidth = 0;
};

// How much of the emblem a size can show: the numerals and the name vanish where they would be
// a smudge of a few pixels.
enum class EmblemDetail
{
    Stars,         // the two stars
    Name,          // and the ring with the name
    NameAndNumber, // and the part's number
};

// The emblem in a 108 × 108 box.
constexpr double emblemSize = 108;
QList<EmblemShape> emblemShapes(EmblemDetail detail = EmblemDetail::NameAndNumber);

// Paints the shapes with the painter's current transformation.
void paintEmblem(QPainter &p, const QList<EmblemShape> &shapes);

// The icon: the emblem on a transparent square of `size` pixels, with the detail that size can
// show.
EmblemDetail iconDetail(int size);
QImage iconPicture(int size);

// The icon as an SVG document, every shape a path.
QByteArray iconSvg();

// The sizes of the icon theme's raster folders (hicolor/<n>x<n>/apps).
inline constexpr int iconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

} // namespace Art
