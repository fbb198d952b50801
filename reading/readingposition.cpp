#include "reading/readingposition.h"

#include "content/surahfacts.h"

void ReadingPosition::setCurrSora(int sora)
{
    m_sora = sora;
    const int item = soraItemIndex(sora);
    m_view.setSoraItem(item);
    // Surah 1 has no opening formula of its own: its ayat run from 1. A number the reader does
    // not hold keeps the selectors in a range that reads nothing outside the surah facts.
    if (item == 0)
        m_view.setAyaBounds(1, ayaCount(1));
    else
        m_view.setAyaBounds(0, ayaCount(sora));
    m_view.showSoraTitle(isReaderSora(sora) ? sora : 0);
}

void ReadingPosition::setCurrAya(int aya)
{
    m_aya = aya;
    if (aya == -1)
        return;
    m_view.showAyaPosition(aya);
    if (m_halfNavigating)
        return;
    // Only the half number is compared: an ayah on another page whose first row has the half
    // on view leaves the view where it is.
    if (m_sora != 1 && m_view.firstHalfOfAya(m_sora, m_aya) != m_half)
        m_view.showAyaHalf();
    m_view.repaintPage();
}

void ReadingPosition::setCurrHalf(int half)
{
    m_half = half;
    if (m_sora != 1)
        m_view.repaintPage();
}
