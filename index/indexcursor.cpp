#include "index/indexcursor.h"

#include <Qt>
#include <algorithm>

void IndexCursor::setList(std::vector<int> surahs)
{
    m_list = std::move(surahs);
    m_chosen = m_list.empty() ? -1 : 0;
    m_typed.clear();
}

int IndexCursor::chosenSurah() const
{
    return m_chosen < 0 ? 0 : m_list[std::size_t(m_chosen)];
}

int IndexCursor::page() const
{
    return m_chosen < 0 ? 0 : m_chosen / rowsPerPage + 1;
}

int IndexCursor::row() const
{
    return m_chosen < 0 ? 0 : m_chosen % rowsPerPage + 1;
}

void IndexCursor::choosePage(int page)
{
    choose((page - 1) * rowsPerPage);
}

void IndexCursor::choose(int entry)
{
    if (m_list.empty())
        return;
    m_chosen = std::clamp(entry, 0, int(m_list.size()) - 1);
}

bool IndexCursor::typeDigit(QChar digit, qint64 msNow)
{
    if (m_typed.isEmpty() || msNow - m_lastDigit > typingPause || m_typed.size() >= 3)
        m_typed.clear();
    m_lastDigit = msNow;
    m_typed += digit;
    // The surah of exactly that number, else the first whose number begins with the digits.
    for (const bool exact : {true, false}) {
        for (std::size_t i = 0; i < m_list.size(); ++i) {
            const QString number = QString::number(m_list[i]);
            if (exact ? number == m_typed : number.startsWith(m_typed)) {
                m_chosen = int(i);
                return true;
            }
        }
    }
    return false;
}

IndexCursor::Action IndexCursor::press(int key, const QString &text, qint64 msNow)
{
    if (text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128) {
        typeDigit(text[0], msNow);
        return Action::Moved;
    }
    m_typed.clear();
    const int last = int(m_list.size()) - 1;
    switch (key) {
    case Qt::Key_Escape:
        return Action::Close;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return m_chosen < 0 ? Action::None : Action::Open;
    case Qt::Key_Down:
        choose(m_chosen + 1);
        return Action::Moved;
    case Qt::Key_Up:
        choose(m_chosen - 1);
        return Action::Moved;
    case Qt::Key_PageDown:
        // The same row of the next page, or the last row when there is no such row.
        choose(page() * rowsPerPage < int(m_list.size()) ? m_chosen + rowsPerPage : last);
        return Action::Moved;
    case Qt::Key_PageUp:
        choose(page() > 1 ? m_chosen - rowsPerPage : 0);
        return Action::Moved;
    case Qt::Key_Home:
        choose(0);
        return Action::Moved;
    case Qt::Key_End:
        choose(last);
        return Action::Moved;
    default:
        return Action::None;
    }
}
