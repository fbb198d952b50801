// What the surah index moves when the user picks a surah: the reading position of the window
// that opened it. The index knows that window only through this interface, so it neither links
// nor includes the reading window.
#pragma once

class SurahIndexTarget
{
public:
    virtual ~SurahIndexTarget() = default;

    virtual int currSora() const = 0;
    virtual void setCurrSora(int sora) = 0;
    virtual void setCurrAya(int aya) = 0;
    // Shows the first half page that holds the current position.
    virtual void showAyaHalf() = 0;
};

// A target over any window that has these four operations under these names, for the opener:
//     SurahIndexTargetOf<Tamm_frm> target(*this);
template <typename Window> class SurahIndexTargetOf : public SurahIndexTarget
{
public:
    explicit SurahIndexTargetOf(Window &window) : m_window(window) {}

    int currSora() const override { return m_window.currSora(); }
    void setCurrSora(int sora) override { m_window.setCurrSora(sora); }
    void setCurrAya(int aya) override { m_window.setCurrAya(aya); }
    void showAyaHalf() override { m_window.showAyaHalf(); }

private:
    Window &m_window;
};
