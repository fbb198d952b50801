// When the surah index goes back to its full list: the first time it becomes active, and each
// time it takes the focus back from another window of the program (the message it opened, for
// one). Coming back from another application is not such a return: the user finds the page
// where they left it.
#pragma once

class IndexActivation
{
public:
    // The focus went to a window: another window of the program (true), or the index itself
    // or no window of the program at all, as when another application takes over (false).
    void focusMoved(bool toAnotherProgramWindow)
    {
        if (toAnotherProgramWindow)
            m_otherWindowHadFocus = true;
    }

    // The index became active, or was shown for the first time (the window asks on both, so
    // that the list stands ready before the first paint); true when its list must be reset.
    bool activated()
    {
        const bool reset = !m_activatedBefore || m_otherWindowHadFocus;
        m_activatedBefore = true;
        m_otherWindowHadFocus = false;
        return reset;
    }

private:
    bool m_activatedBefore = false;
    bool m_otherWindowHadFocus = false;
};
