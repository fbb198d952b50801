// The surah index as a keyboard list: one row chosen, moved by Up and Down (on to the next or
// back to the previous page at a page's edge), Page Up and Page Down (a page of 15 rows), Home
// and End; digits typed in a row choose the listed surah of that number (or the first whose
// number begins so); Return opens the chosen surah and Escape closes the index. The window
// shows the page and the row; this class only says which, so tests drive it without a screen.
#pragma once

#include <QString>
#include <vector>

class IndexCursor
{
public:
    enum class Action
    {
        None,  // the key is not the list's
        Moved, // the chosen row changed (or stayed on the same row after a key of the list)
        Open,  // open the chosen surah
        Close, // close the index
    };

    static constexpr int rowsPerPage = 15;
    // Digits typed further apart than this begin a new number.
    static constexpr qint64 typingPause = 1000;

    // The surahs of the list on view, in its order; the first row is chosen.
    void setList(std::vector<int> surahs);
    const std::vector<int> &list() const { return m_list; }

    // The chosen entry of the list, from 0; -1 for an empty list.
    int chosen() const { return m_chosen; }
    // The chosen surah; 0 for an empty list.
    int chosenSurah() const;
    // The page (from 1) and the row on it (1..15) of the chosen entry; 0 for an empty list.
    int page() const;
    int row() const;
    // Chooses the first row of `page` (after a page button's click).
    void choosePage(int page);

    // A key of the list: Qt's key code and its text (for the digits); `msNow` is the time of
    // the key in milliseconds, for telling a number typed in one go.
    Action press(int key, const QString &text, qint64 msNow);

private:
    void choose(int entry);
    bool typeDigit(QChar digit, qint64 msNow);

    std::vector<int> m_list;
    int m_chosen = -1;
    QString m_typed;
    qint64 m_lastDigit = 0;
};
