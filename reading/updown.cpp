/*
 * Turns a left press and release on one of two stacked arrows into a one-step move of a clamped
 * position. The press records its arrow in m_pressed, which painting shows as sunken; the release
 * clears it and calls click.
 */
#include "reading/updown.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>

UpDown::UpDown(QWidget *parent) : QWidget(parent)
{
    setLayoutDirection(Qt::LeftToRight);
}

void UpDown::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // std::clamp needs ordered bounds, so a range of 5 to 3 becomes 5 to 5.
    m_maximum = std::max(minimum, maximum);
    setPosition(m_position);
}

void UpDown::setPosition(int position)
{
    const int clamped = std::clamp(position, m_minimum, m_maximum);
    if (clamped == m_position)
        return;
    m_position = clamped;
    update();
}

void UpDown::click(Button button)
{
    setPosition(m_position + (button == Up ? 1 : -1));
    // Emitted after the move, and also when the position was already at its end and stayed there.
    emit clicked(button);
}

void UpDown::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int half = height() / 2;
    // The lower arrow takes the odd pixel: a height of 21 gives 10 and 11.
    const QRect arrows[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOption option;
        option.initFrom(this);
        option.rect = arrows[i];
        if (m_pressed == i)
            option.state |= QStyle::State_Sunken;
        else
            option.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &option, &painter, this);
    }
}

void UpDown::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = event->position().y() < height() / 2 ? 0 : 1;
    update();
}

void UpDown::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressed < 0)
        return;
    // Cleared before click, so a listener never runs with the arrow still held.
    const int pressed = m_pressed;
    m_pressed = -1;
    update();
    // Releasing outside cancels; releasing over the other arrow still counts for the one pressed.
    if (rect().contains(event->position().toPoint()))
        click(pressed == 0 ? Up : Down);
}
