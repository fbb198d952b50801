// The reading position: the surah, the ayah, the page and the half on view. Every change goes
// through the three setters, whose side effects keep the selectors, the title pictures and the
// page view in step through ReadingPositionView, which the reading session implements; a
// test drives the position with a recording view.
#pragma once

// What the setters change outside the position itself, in the window.
class ReadingPositionView
{
public:
    virtual ~ReadingPositionView() = default;

    // The surah selector's item, set without running its change handler; -1 leaves it without
    // an item.
    virtual void setSoraItem(int item) = 0;
    // The bounds of the ayah up-down, copied to the two repeat-range up-downs.
    virtual void setAyaBounds(int minimum, int maximum) = 0;
    // The ayah up-down's position and the ayah edit's number (hidden for 0), with the edit's
    // change handler detached.
    virtual void showAyaPosition(int aya) = 0;
    // The surah-name and part-title pictures of a surah; empty for one the reader lacks.
    virtual void showSoraTitle(int sora) = 0;
    // Whether the half page on view holds a line of the ayah.
    virtual bool viewHoldsAya(int sora, int aya) = 0;
    // Moves the view to the first half page that holds the current ayah.
    virtual void showAyaHalf() = 0;
    // Paints the half page with the current ayah's highlight at once.
    virtual void repaintPage() = 0;
};

class ReadingPosition
{
public:
    explicit ReadingPosition(ReadingPositionView &view) : m_view(view) {}

    int currSora() const { return m_sora; }
    int currAya() const { return m_aya; }
    int currPage() const { return m_page; }
    int currHalf() const { return m_half; }
    // Set while a half-page or page step repositions the ayah: the view stays where the step put
    // it.
    bool halfNavigating() const { return m_halfNavigating; }
    void setHalfNavigating(bool on) { m_halfNavigating = on; }

    void setCurrSora(int sora);
    // An ayah number, 0 for the opening formula, or -1 after a click on a surah's title line.
    void setCurrAya(int aya);
    void setCurrHalf(int half);
    // The page has no setter of its own: the steps assign it and then show the half.
    void setCurrPage(int page) { m_page = page; }

private:
    ReadingPositionView &m_view;
    int m_sora = 0;
    int m_aya = 0;
    int m_page = 1;
    int m_half = 1;
    bool m_halfNavigating = false;
};
