#include "learning/hidefollowing.h"

#include "content/inktint.h"

void HideFollowing::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    m_revealed = m_current;
    emit changed();
}

void HideFollowing::follow(SoraAya current)
{
    if (current == m_current && m_revealed == m_current)
        return;
    m_current = current;
    m_revealed = current;
    if (m_on)
        emit changed();
}

void HideFollowing::revealUpTo(SoraAya place)
{
    if (!readsBefore(shownUpTo(), place))
        return;
    m_revealed = place;
    if (m_on)
        emit changed();
}

SoraAya HideFollowing::shownUpTo() const
{
    return readsBefore(m_current, m_revealed) ? m_revealed : m_current;
}
