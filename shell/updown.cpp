/*
 * Two stacked arrow buttons feed click(), which steps the position and then emits clicked. Every
 * change of range or position ends in the one clamp in setPosition().
 */
#include "shell/updown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

UpDown::UpDown(QWidget *parent) : QWidget(parent)
{
    setLayoutDirection(Qt::LeftToRight);
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("down"));
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        // Without this, a click on an arrow would take the keyboard focus from the edit beside it.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { click(Button::Up); });
    connect(m_down, &QToolButton::clicked, this, [this] { click(Button::Down); });
}

void UpDown::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // std::clamp needs ordered bounds, so the minimum wins: with 0 to 100, setMinimum(150) gives
    // 150 to 150.
    m_maximum = std::max(minimum, maximum);
    setPosition(m_position);
}

void UpDown::setPosition(int position)
{
    m_position = std::clamp(position, m_minimum, m_maximum);
}

void UpDown::click(Button button)
{
    setPosition(m_position + (button == Button::Up ? 1 : -1));
    // Emitted even when the clamp at a bound swallowed the step.
    emit clicked(button);
}
