/*
 * Keeps a current place and a revealed one, and hides whatever reads after the further of the two.
 */
#include "learning/hidefollowing.h"

#include "content/inktint.h"

void HideFollowingState::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    // Switching either way drops earlier reveals, so hiding starts afresh from the current place.
    m_revealed = m_current;
    emit changed();
}

void HideFollowingState::follow(SoraAya current)
{
    if (current == m_current && m_revealed == m_current)
        return;
    m_current = current;
    m_revealed = current;
    if (m_on)
        emit changed();
}

void HideFollowingState::revealUpTo(SoraAya place)
{
    if (!readsBefore(shownUpTo(), place))
        return;
    m_revealed = place;
    if (m_on)
        emit changed();
}

SoraAya HideFollowingState::shownUpTo() const
{
    return readsBefore(m_current, m_revealed) ? m_revealed : m_current;
}

bool HideFollowingState::hides(SoraAya place) const
{
    return m_on && place.aya >= 0 && readsBefore(shownUpTo(), place);
}
