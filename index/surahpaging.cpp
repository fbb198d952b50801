/*
 * Puts the index table on one of three surah lists and cuts that list into pages of 15 rows.
 * rebuildPages walks the table once to note the surah numbers and once to bookmark the first
 * record of each page; later page changes jump to those bookmarks and fill the rows from there.
 * All of it moves the one cursor of the shared table. Page count and bookmarks belong to the list
 * as it stood at the last rebuildPages, so that has to run again after selectSurahList.
 */
#include "index/surahpaging.h"

namespace {

const QString readerSurahs = QStringLiteral("soranum=1 or soranum >=78");
const QString quranOrderIndex = QStringLiteral("SoraNum_idx");

// The records the window reads, with the letter case it looks them up in.
IndexRowContent currentRow(const Dataset &table)
{
    IndexRowContent row;
    row.sora = int(table.fieldInt(QStringLiteral("soraNum")));
    row.soraNumText = table.fieldText(QStringLiteral("soraNum"));
    row.ayaCountText = table.fieldText(QStringLiteral("NumOfAyat"));
    row.descendOrder = int(table.fieldInt(QStringLiteral("DecendOrder")));
    return row;
}

} // namespace

void selectSurahList(Dataset &table, SurahList list)
{
    switch (list) {
    case SurahList::QuranOrder:
        table.setFilter(readerSurahs);
        table.setIndexName(quranOrderIndex);
        break;
    case SurahList::Meccan:
    case SurahList::Medinan:
        table.setIndexName(quranOrderIndex);
        // The parentheses keep the "or" of readerSurahs together; without them "and" would bind to
        // its second half alone and surah 1 would pass in both lists.
        table.setFilter(QLatin1Char('(') + readerSurahs + QLatin1Char(')') +
                        (list == SurahList::Meccan ? QLatin1String(" and DecendOrder=1")
                                                   : QLatin1String(" and DecendOrder=2")));
        table.refresh();
        break;
    }
}

void PagingInfo::rebuildPages()
{
    hideRows();
    const int records = m_table.recordCount();
    // Rounds up: 38 records give 52 / 15 = 3 pages, and 0 records give 14 / 15 = 0.
    m_pagesCount = (records + rowsPerPage - 1) / rowsPerPage;
    m_shownPage = 1;
    // One entry more than there are pages, so that a page number is its own index.
    m_pageStarts.assign(std::size_t(m_pagesCount) + 1, Bookmark{});

    m_listed.clear();
    for (m_table.first(); !m_table.eof(); m_table.next())
        m_listed.push_back(currentRow(m_table).sora);

    m_table.first();
    if (records > 0)
        m_pageStarts[1] = m_table.bookmark();
    // A new page starts after every 15th record that has a successor.
    int row = 1;
    int page = 1;
    while (!m_table.eof() && page <= m_pagesCount) {
        m_table.next();
        ++row;
        // With 31 records, pages 2 and 3 start at records 16 and 31. With 30, the second count to
        // 16 meets the end of the table, so no third start is noted.
        if (row == rowsPerPage + 1 && !m_table.eof()) {
            row = 1;
            ++page;
            if (page < int(m_pageStarts.size()))
                m_pageStarts[std::size_t(page)] = m_table.bookmark();
        }
    }

    // The walk left the cursor at the end, where fillRows would show nothing.
    m_table.first();
    fillRows();
}

void PagingInfo::hideRows()
{
    for (int row = 1; row <= rowsPerPage; ++row)
        m_rows.hideRowControls(row);
}

void PagingInfo::fillRows()
{
    for (int row = 1; row <= rowsPerPage && !m_table.eof(); ++row) {
        m_rows.showRow(row, currentRow(m_table));
        m_table.next();
    }
}

void PagingInfo::movePage(std::uint8_t direction)
{
    if (direction == nextDir)
        nextPage();
    else
        prevPage();
}

void PagingInfo::nextPage()
{
    if (m_shownPage >= m_pagesCount)
        return;
    showPage(m_shownPage + 1);
}

void PagingInfo::prevPage()
{
    // Before the first build there is no page 0 to go back to either.
    if (m_shownPage <= 1)
        return;
    showPage(m_shownPage - 1);
}

void PagingInfo::showPageNumber(int page)
{
    if (page >= 1 && page <= m_pagesCount && page != m_shownPage)
        showPage(page);
}

void PagingInfo::showPage(int page)
{
    // A short last page fills only its first rows; the others would keep the content of the page
    // before.
    hideRows();
    m_shownPage = page;
    m_table.gotoBookmark(m_pageStarts[std::size_t(page)]);
    fillRows();
}
