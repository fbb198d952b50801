// The reader's emblem (see emblem.h).
#include "tools/quran-data/artwork/emblem.h"

#include "tools/quran-data/artwork/artstyle.h"

#include <QPainter>
#include <algorithm>

namespace Art {

namespace {

constexpr QPointF centre(emblemSize / 2, emblemSize / 2);

// A text as outlines centred on `c` by its ink, `height` pixels high at most and `width` wide.
QPainterPath textShape(const QString &text, const QFont &font, QPointF c, double width,
                       double height)
{
    QPainterPath path;
    path.addText(QPointF(0, 0), font, text);
    const QRectF ink = path.boundingRect();
    if (ink.isEmpty())
        return path;
    const double scale = std::min({1.0, width / ink.width(), height / ink.height()});
    QTransform t;
    t.translate(c.x(), c.y());
    t.scale(scale, scale);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(path);
}

QString svgColour(const QColor &colour)
{
    return colour.isValid() ? colour.name(QColor::HexRgb) : QStringLiteral("none");
}

QByteArray svgPathData(const QPainterPath &path)
{
    QByteArray data;
    auto number = [](double v) { return QByteArray::number(v, 'f', 3); };
    // A subpath that comes back to its start is closed, so its outline joins there too.
    QPointF start, current;
    auto closeIfBack = [&] {
        if (!data.isEmpty() && current == start)
            data += 'Z';
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        current = QPointF(e.x, e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeIfBack();
            start = current;
            data += "M" + number(e.x) + ' ' + number(e.y);
            break;
        case QPainterPath::LineToElement:
            data += "L" + number(e.x) + ' ' + number(e.y);
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            data += "C" + number(e.x) + ' ' + number(e.y) + ' ' + number(c2.x) + ' ' +
                    number(c2.y) + ' ' + number(end.x) + ' ' + number(end.y);
            current = QPointF(end.x, end.y);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break; // taken with its curve
        }
    }
    closeIfBack();
    return data;
}

} // namespace

QList<EmblemShape> emblemShapes(EmblemDetail detail)
{
    QList<EmblemShape> shapes;
    shapes.append({starPath(centre, 52), deepGreen(), gold(), 2});
    shapes.append({starPath(centre, 40), cream(), gold(), 1.2});
    if (detail == EmblemDetail::Stars)
        return shapes;
    QPainterPath ring;
    ring.addEllipse(centre, 27, 27);
    shapes.append({ring, QColor(), gold(), 1});
    const bool number = detail == EmblemDetail::NameAndNumber;
    // With the number below it the name sits high in the ring; alone it takes the middle.
    shapes.append({textShape(QStringLiteral("عم"), arabicFont(30, true),
                             number ? QPointF(54, 45) : centre, 44, number ? 22 : 30),
                   deepGreen(), QColor(), 0});
    if (number)
        shapes.append(
            {textShape(QStringLiteral("٣٠"), arabicFont(14, true), QPointF(54, 70), 30, 10), ink(),
             QColor(), 0});
    return shapes;
}

void paintEmblem(QPainter &p, const QList<EmblemShape> &shapes)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const EmblemShape &shape : shapes) {
        p.setBrush(shape.fill.isValid() ? QBrush(shape.fill) : QBrush(Qt::NoBrush));
        p.setPen(shape.line.isValid() ? QPen(shape.line, shape.lineWidth) : QPen(Qt::NoPen));
        p.drawPath(shape.path);
    }
    p.restore();
}

EmblemDetail iconDetail(int size)
{
    if (size >= 48)
        return EmblemDetail::NameAndNumber;
    return size >= 24 ? EmblemDetail::Name : EmblemDetail::Stars;
}

QImage iconPicture(int size)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.scale(size / emblemSize, size / emblemSize);
    paintEmblem(p, emblemShapes(iconDetail(size)));
    return image;
}

QByteArray iconSvg()
{
    const QByteArray box = QByteArray::number(emblemSize);
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                     box + "\" height=\"" + box + "\" viewBox=\"0 0 " + box + ' ' + box + "\">\n";
    for (const EmblemShape &shape : emblemShapes()) {
        svg += "  <path fill=\"" + svgColour(shape.fill).toLatin1() + '"';
        if (shape.path.fillRule() == Qt::OddEvenFill)
            svg += " fill-rule=\"evenodd\"";
        if (shape.line.isValid())
            svg += " stroke=\"" + svgColour(shape.line).toLatin1() + "\" stroke-width=\"" +
                   QByteArray::number(shape.lineWidth) + "\" stroke-linejoin=\"bevel\"";
        svg += " d=\"" + svgPathData(shape.path) + "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace Art
