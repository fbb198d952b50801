/*
 * Paints a small square button that shows a count, and keeps its accessible name and tooltip in
 * step with that count. setCount() is the one place that stores a new count: it rebuilds the texts
 * and schedules a repaint. paintEvent() then picks the star's fill, the number's colour and the
 * font size from the stored count, and the border's width from hover and focus.
 */
#include "learning/duecountbadge.h"

#include "learning/reviewscheduleview.h"
#include "shell/readerstyle.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// The count when a surah is overdue.
const QColor overdueRed(170, 40, 30);

// An eight-pointed star (two squares) centred at c with outer radius r.
QPainterPath star(QPointF c, double r)
{
    QPainterPath path;
    for (int square = 0; square < 2; ++square) {
        QPolygonF polygon;
        for (int k = 0; k < 4; ++k) {
            // The first square has its corners at 0, 90, 180 and 270 degrees, the second at 45,
            // 135, 225 and 315.
            const double a = (square * 45.0 + k * 90.0) * M_PI / 180.0;
            polygon << c + QPointF(r * std::cos(a), r * std::sin(a));
        }
        polygon << polygon.first();
        path.addPolygon(polygon);
    }
    // With the default odd-even rule the area both squares cover would be a hole. Winding fill
    // keeps it solid, and simplified() then merges the squares into one outline, so no edges are
    // stroked across the star.
    path.setFillRule(Qt::WindingFill);
    return path.simplified();
}

} // namespace

DueCountBadge::DueCountBadge(InterfaceLanguage language, QWidget *parent)
    : QAbstractButton(parent), m_language(language)
{
    setObjectName(QStringLiteral("dueCount_bt"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setCount(0);
}

void DueCountBadge::setCount(int count)
{
    // A negative count is stored as 0, so it shows as nothing due.
    m_count = std::max(0, count);
    const QString name = scheduleText(ScheduleText::DueCountName, m_language).arg(m_count);
    setText(QString::number(m_count));
    setAccessibleName(name);
    setToolTip(name + QLatin1Char('\n') + scheduleText(ScheduleText::DueCountTip, m_language));
    setAccessibleDescription(scheduleText(ScheduleText::DueCountTip, m_language));
    update();
}

QSize DueCountBadge::sizeHint() const
{
    return QSize(40, 40);
}

void DueCountBadge::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DueCountBadge::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void DueCountBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    // At the hinted 40 by 40 the outer rectangle is 38.5 wide, which gives a corner radius of
    // 9.625 and a star radius of 14.25.
    const double radius = std::min(outer.width(), outer.height()) / 4;
    p.setPen(QPen(readerstyle::gold, m_hovered || hasFocus() ? 2.0 : 1.5));
    p.setBrush(isDown() ? readerstyle::paleGold : readerstyle::panel);
    p.drawRoundedRect(outer, radius, radius);
    p.setPen(QPen(readerstyle::line, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outer.adjusted(3, 3, -3, -3), radius - 2, radius - 2);

    // The star: gold while something is due, pale when nothing is.
    const QPointF centre = outer.center();
    const double r = std::min(outer.width(), outer.height()) / 2 - 5;
    p.setPen(QPen(readerstyle::gold, 1.0));
    p.setBrush(m_count > 0 ? readerstyle::gold : readerstyle::paleGold);
    p.drawPath(star(centre, r));
    p.setBrush(readerstyle::panel);
    p.drawEllipse(centre, r * 0.62, r * 0.62);

    QFont font = this->font();
    font.setBold(true);
    // Two digits need a smaller font to fit the inner circle: with r at 14.25, a count of 9 is
    // drawn at 13 pixels and 10 at 11.
    font.setPixelSize(int(r * (m_count >= 10 ? 0.8 : 0.95)));
    p.setFont(font);
    p.setPen(m_count > 0 ? overdueRed : readerstyle::green);
    p.drawText(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), Qt::AlignCenter,
               QString::number(m_count));
}
