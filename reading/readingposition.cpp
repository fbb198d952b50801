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
    // The view always shows a half page that holds the current ayah: its page and half, not the
    // half number alone, since the same half number recurs on every page.
    if (!m_view.viewHoldsAya(m_sora, m_aya))
        m_view.showAyaHalf();
    m_view.repaintPage();
}

void ReadingPosition::setCurrHalf(int half)
{
    m_half = half;
    if (m_sora != 1)
        m_view.repaintPage();
}
