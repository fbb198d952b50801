// Picture button faces (see faces.h).
#include "tools/quran-data/artwork/faces.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace Art {
namespace {

QPolygonF triangle(QPointF tip, double height, double halfWidth, int dir)
{
    // dir +1 points right, -1 points left.
    QPolygonF t;
    t << tip << QPointF(tip.x() - dir * height, tip.y() - halfWidth)
      << QPointF(tip.x() - dir * height, tip.y() + halfWidth);
    return t;
}

void arrow(QPainter &p, const QRectF &r, int dir, const QColor &c)
{
    const double cy = r.center().y();
    const double head = r.height() * 0.5;
    const double shaft = r.height() * 0.16;
    QPolygonF a;
    const double tipX = dir > 0 ? r.right() : r.left();
    const double baseX = tipX - dir * head;
    const double tailX = dir > 0 ? r.left() : r.right();
    a << QPointF(tipX, cy) << QPointF(baseX, cy - r.height() / 2) << QPointF(baseX, cy - shaft)
      << QPointF(tailX, cy - shaft) << QPointF(tailX, cy + shaft) << QPointF(baseX, cy + shaft)
      << QPointF(baseX, cy + r.height() / 2);
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawPolygon(a);
}

// Surah steps: one or two triangles pointing dir, a bar on the side they point to.
void skip(QPainter &p, const QRectF &r, int dir, bool twice, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const double s = r.height();
    const double bar = s * 0.16;
    const double tri = twice ? s * 0.42 : s * 0.6;
    const double total = bar + tri * (twice ? 2 : 1);
    double x = r.center().x() - dir * total / 2; // start on the tail side
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        x += dir * tri;
        p.drawPolygon(triangle(QPointF(x, r.center().y()), tri, s * 0.4, dir));
    }
    const QRectF barRect = dir > 0 ? QRectF(x, r.center().y() - s * 0.4, bar, s * 0.8)
                                   : QRectF(x - bar, r.center().y() - s * 0.4, bar, s * 0.8);
    p.drawRect(barRect);
}

} // namespace

void drawIcon(QPainter &p, const QRectF &rect, Icon icon, const QColor &c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(rect.width(), rect.height());
    const QRectF r(rect.center().x() - s / 2, rect.center().y() - s / 2, s, s);
    const QPointF m = r.center();
    QPen pen(c, std::max(1.5, s * 0.11), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (icon) {
    case Icon::None:
        break;
    case Icon::Play:
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(triangle(QPointF(m.x() + s * 0.42, m.y()), s * 0.74, s * 0.42, 1));
        break;
    case Icon::Pause:
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(m.x() - s * 0.32, m.y() - s * 0.38, s * 0.22, s * 0.76), 1, 1);
        p.drawRoundedRect(QRectF(m.x() + s * 0.10, m.y() - s * 0.38, s * 0.22, s * 0.76), 1, 1);
        break;
    case Icon::Stop:
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(m.x() - s * 0.33, m.y() - s * 0.33, s * 0.66, s * 0.66), 2, 2);
        break;
    case Icon::FirstSora:
        skip(p, r, 1, true, c);
        break;
    case Icon::PrevSora:
        skip(p, r, 1, false, c);
        break;
    case Icon::NextSora:
        skip(p, r, -1, false, c);
        break;
    case Icon::LastSora:
        skip(p, r, -1, true, c);
        break;
    case Icon::HalfBack:
        arrow(p, QRectF(rect.left(), m.y() - s * 0.45, rect.width(), s * 0.9), 1, c);
        break;
    case Icon::HalfForward:
        arrow(p, QRectF(rect.left(), m.y() - s * 0.45, rect.width(), s * 0.9), -1, c);
        break;
    case Icon::Index: {
        // A list: bullets and lines.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        for (int i = 0; i < 3; ++i) {
            const double y = r.top() + s * (0.22 + 0.28 * i);
            p.drawEllipse(QPointF(r.right() - s * 0.14, y), s * 0.09, s * 0.09);
            p.drawRoundedRect(QRectF(r.left() + s * 0.04, y - s * 0.06, s * 0.66, s * 0.12), 1, 1);
        }
        break;
    }
    case Icon::Print: {
        p.setPen(QPen(c, std::max(1.2, s * 0.08)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(m.x() - s * 0.24, r.top() + s * 0.08, s * 0.48, s * 0.3));
        p.setBrush(c);
        p.drawRoundedRect(QRectF(r.left() + s * 0.06, m.y() - s * 0.12, s * 0.88, s * 0.38), 2, 2);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(m.x() - s * 0.24, m.y() + s * 0.12, s * 0.48, s * 0.34));
        p.drawLine(QPointF(m.x() - s * 0.14, m.y() + s * 0.26),
                   QPointF(m.x() + s * 0.14, m.y() + s * 0.26));
        break;
    }
    case Icon::Guide: {
        // An open book with a question mark above its spine.
        p.setPen(QPen(c, std::max(1.2, s * 0.08), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath book;
        const double top = m.y() + s * 0.02, bottom = r.bottom() - s * 0.08;
        book.moveTo(m.x(), top + s * 0.06);
        book.quadTo(m.x() - s * 0.22, top - s * 0.04, r.left() + s * 0.04, top + s * 0.02);
        book.lineTo(r.left() + s * 0.04, bottom - s * 0.04);
        book.quadTo(m.x() - s * 0.22, bottom - s * 0.1, m.x(), bottom);
        book.quadTo(m.x() + s * 0.22, bottom - s * 0.1, r.right() - s * 0.04, bottom - s * 0.04);
        book.lineTo(r.right() - s * 0.04, top + s * 0.02);
        book.quadTo(m.x() + s * 0.22, top - s * 0.04, m.x(), top + s * 0.06);
        book.lineTo(m.x(), bottom);
        p.drawPath(book);
        p.setFont(russianFont(s * 0.5, true));
        p.setPen(c);
        p.drawText(QRectF(r.left(), r.top() - s * 0.06, s, s * 0.5), Qt::AlignCenter,
                   QStringLiteral("?"));
        break;
    }
    case Icon::Colour: {
        // Three overlapping drops of colour: the highlight colour choice.
        p.setPen(QPen(c, std::max(1.0, s * 0.05)));
        const double rr = s * 0.24;
        p.setBrush(QColor(214, 64, 52));
        p.drawEllipse(QPointF(m.x(), m.y() - s * 0.14), rr, rr);
        p.setBrush(QColor(60, 150, 220));
        p.drawEllipse(QPointF(m.x() - s * 0.16, m.y() + s * 0.13), rr, rr);
        p.setBrush(QColor(240, 196, 40));
        p.drawEllipse(QPointF(m.x() + s * 0.16, m.y() + s * 0.13), rr, rr);
        break;
    }
    case Icon::Close:
    case Icon::Cancel:
        p.setPen(QPen(c, std::max(2.0, s * 0.14), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(m.x() - s * 0.28, m.y() - s * 0.28),
                   QPointF(m.x() + s * 0.28, m.y() + s * 0.28));
        p.drawLine(QPointF(m.x() + s * 0.28, m.y() - s * 0.28),
                   QPointF(m.x() - s * 0.28, m.y() + s * 0.28));
        break;
    case Icon::Ok: {
        p.setPen(QPen(c, std::max(2.0, s * 0.14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF tick;
        tick << QPointF(m.x() - s * 0.32, m.y()) << QPointF(m.x() - s * 0.08, m.y() + s * 0.26)
             << QPointF(m.x() + s * 0.34, m.y() - s * 0.26);
        p.drawPolyline(tick);
        break;
    }
    case Icon::Repeat: {
        // Two arcs chasing each other round a circle.
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRectF ring(m.x() - s * 0.3, m.y() - s * 0.3, s * 0.6, s * 0.6);
        p.drawArc(ring, 20 * 16, 140 * 16);
        p.drawArc(ring, 200 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const double hr = s * 0.16;
        const QPointF a1(m.x() + s * 0.3 * std::cos(20 * M_PI / 180),
                         m.y() - s * 0.3 * std::sin(20 * M_PI / 180));
        const QPointF a2(m.x() - s * 0.3 * std::cos(20 * M_PI / 180),
                         m.y() + s * 0.3 * std::sin(20 * M_PI / 180));
        QPolygonF h1, h2;
        h1 << a1 + QPointF(-hr, -hr * 0.2) << a1 + QPointF(hr, -hr * 0.2) << a1 + QPointF(0, hr);
        h2 << a2 + QPointF(-hr, hr * 0.2) << a2 + QPointF(hr, hr * 0.2) << a2 + QPointF(0, -hr);
        p.drawPolygon(h1);
        p.drawPolygon(h2);
        break;
    }
    case Icon::Speaker: {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        QPolygonF body;
        body << QPointF(r.left() + s * 0.08, m.y() - s * 0.14)
             << QPointF(r.left() + s * 0.26, m.y() - s * 0.14)
             << QPointF(r.left() + s * 0.48, m.y() - s * 0.34)
             << QPointF(r.left() + s * 0.48, m.y() + s * 0.34)
             << QPointF(r.left() + s * 0.26, m.y() + s * 0.14)
             << QPointF(r.left() + s * 0.08, m.y() + s * 0.14);
        p.drawPolygon(body);
        p.setPen(QPen(c, std::max(1.2, s * 0.07), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int i = 1; i <= 2; ++i) {
            const double rr = s * (0.14 + 0.16 * i);
            p.drawArc(QRectF(r.left() + s * 0.4 - rr, m.y() - rr, 2 * rr, 2 * rr), -45 * 16,
                      90 * 16);
        }
        break;
    }
    case Icon::Credits: {
        // People: three heads and shoulders.
        p.setPen(Qt::NoPen);
        for (int i : {-1, 1, 0}) {
            const double x = m.x() + i * s * 0.26;
            const double big = i == 0 ? 1.0 : 0.8;
            p.setBrush(i == 0 ? c : QColor(c.red(), c.green(), c.blue(), 190));
            p.drawEllipse(QPointF(x, m.y() - s * 0.12 * big), s * 0.13 * big, s * 0.13 * big);
            p.drawChord(QRectF(x - s * 0.22 * big, m.y() + s * 0.06, s * 0.44 * big, s * 0.5 * big),
                        0, 180 * 16);
        }
        break;
    }
    case Icon::Swap:
        arrow(p, QRectF(r.left(), m.y() - s * 0.42, s, s * 0.36), 1, c);
        arrow(p, QRectF(r.left(), m.y() + s * 0.06, s, s * 0.36), -1, c);
        break;
    }
    p.restore();
}

QImage buttonFace(const QSize &size, Icon icon, FaceState state, const QString &label, Lang lang)
{
    QImage image = canvas(size.width(), size.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    const double radius = std::min(w, h) * 0.3;
    const double shift = state == FaceState::Pressed ? 1.0 : 0.0;
    const QRectF body(1.0, 1.0, w - 2.0, h - 2.0);

    QLinearGradient g(0, 0, 0, h);
    QColor iconColor;
    QPen border;
    switch (state) {
    case FaceState::Normal:
        g.setColorAt(0, QColor(124, 188, 120));
        g.setColorAt(1, QColor(62, 128, 82));
        iconColor = cream();
        border = QPen(gold(), 1.2);
        break;
    case FaceState::Hover:
        g.setColorAt(0, QColor(168, 216, 150));
        g.setColorAt(1, QColor(92, 166, 104));
        iconColor = Qt::white;
        border = QPen(paleGold(), 2.2);
        break;
    case FaceState::Pressed:
        g.setColorAt(0, QColor(16, 56, 40));
        g.setColorAt(1, QColor(36, 96, 68));
        iconColor = paleGold();
        border = QPen(gold(), 2.2);
        break;
    }
    // A soft shadow under raised faces.
    if (state != FaceState::Pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawRoundedRect(body.translated(0, 1.0), radius, radius);
    }
    p.setPen(border);
    p.setBrush(g);
    p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -1.0), radius, radius);
    if (state == FaceState::Hover) {
        p.setPen(QPen(QColor(255, 255, 255, 110), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(body.adjusted(3, 3, -3, -4), radius * 0.7, radius * 0.7);
    }

    const QRectF inner = body.adjusted(4 + shift, 4 + shift, -4 + shift, -5 + shift);
    if (label.isEmpty()) {
        const double s = std::min(inner.width(), inner.height()) * 0.86;
        const QRectF iconRect(
            inner.center().x() - (icon == Icon::HalfBack || icon == Icon::HalfForward
                                      ? inner.width() * 0.34
                                      : s / 2),
            inner.center().y() - s / 2,
            icon == Icon::HalfBack || icon == Icon::HalfForward ? inner.width() * 0.68 : s, s);
        drawIcon(p, iconRect, icon, iconColor);
    } else {
        const double s = inner.height() * 0.78;
        const bool iconRight = lang == Lang::Arabic;
        QRectF textRect = inner;
        if (icon != Icon::None) {
            const QRectF iconRect(iconRight ? inner.right() - s - 2 : inner.left() + 2,
                                  inner.center().y() - s / 2, s, s);
            drawIcon(p, iconRect, icon, iconColor);
            textRect = iconRight ? inner.adjusted(0, 0, -s - 5, 0) : inner.adjusted(s + 5, 0, 0, 0);
        }
        drawFittedText(p, textRect.adjusted(0, lang == Lang::Arabic ? -2 : 0, 0, 0), label, lang,
                       lang == Lang::Arabic ? h * 0.5 : h * 0.34, iconColor, lang == Lang::Arabic);
    }
    return image;
}

QImage flattenOnKey(const QImage &picture, const QColor &key)
{
    QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_RGB888);
    const QRgb keyRgb = key.rgb();
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *o = out.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb px = in[x];
            const int a = qAlpha(px);
            int r = qRed(keyRgb), gg = qGreen(keyRgb), b = qBlue(keyRgb);
            if (a > 0) {
                r = (qRed(px) * a + r * (255 - a) + 127) / 255;
                gg = (qGreen(px) * a + gg * (255 - a) + 127) / 255;
                b = (qBlue(px) * a + b * (255 - a) + 127) / 255;
                if (qRgb(r, gg, b) == keyRgb) // a drawn pixel must stay visible
                    b = b > 0 ? b - 1 : 1;
            }
            o[3 * x] = uchar(r);
            o[3 * x + 1] = uchar(gg);
            o[3 * x + 2] = uchar(b);
        }
    }
    return out;
}

} // namespace Art
