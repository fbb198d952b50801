// The paging of the surah index: which surahs the index table lists (all of the reader's in
// Quran order, the Meccan or the Medinan ones) and how that list is cut into pages of 15 rows,
// each page found again through the bookmark of its first record. The rows themselves are
// the window's business; this class only says which row shows what, so tests drive it
// without a screen.
#pragma once

#include "content/dataset.h"

#include <QString>
#include <cstdint>
#include <vector>

// The three lists of the index.
enum class SurahList
{
    QuranOrder, // surah 1 and surahs 78..114
    Meccan,     // those of them revealed in Mecca (DecendOrder 1)
    Medinan,    // those revealed in Medina (DecendOrder 2)
};

// Puts the index table on `list`: its filter and its order, in the order the window's
// handlers set them. The cursor stands on the first record of the list afterwards.
void selectSurahList(Dataset &table, SurahList list);

// What one row of the index shows, read from the table's current record.
struct IndexRowContent
{
    int sora = 0;         // SoraNum; every control of the row carries it
    QString soraNumText;  // SoraNum as text
    QString ayaCountText; // NumOfAyat as text
    int descendOrder = 0; // 1 Mecca, 2 Medina; any other value leaves the place picture as it is
    bool operator==(const IndexRowContent &) const = default;
};

// The 15 rows of the window, numbered from 1 at the top.
class IndexRowsView
{
public:
    virtual ~IndexRowsView() = default;
    // Makes every control of `row` that exists invisible.
    virtual void hideRowControls(int row) = 0;
    // Fills the controls of `row` with `content` and makes them visible.
    virtual void showRow(int row, const IndexRowContent &content) = 0;
};

class PagingInfo
{
public:
    static constexpr int rowsPerPage = 15;
    // Direction codes that the page buttons pass to movePage.
    static constexpr std::uint8_t nextDir = 0;
    static constexpr std::uint8_t prevDir = 1;

    // Works on the index table and the rows of one window; holds neither.
    PagingInfo(Dataset &table, IndexRowsView &rows) : m_table(table), m_rows(rows) {}

    // Number of pages of the current list; 0 until the first build and for an empty list.
    int pagesCount() const { return m_pagesCount; }
    // The page on view, from 1; 0 until the first build.
    int shownPage() const { return m_shownPage; }
    // Entry p is the bookmark of the first record of page p (1..pagesCount); entry 0 is empty.
    const std::vector<Bookmark> &pageStarts() const { return m_pageStarts; }

    // The surahs of the current list, in its order; filled by rebuildPages.
    const std::vector<int> &listedSurahs() const { return m_listed; }

    // Cuts the table's current list into pages and shows page 1.
    void rebuildPages();
    // Shows page `page` (1..pagesCount); nothing happens for any other number.
    void showPageNumber(int page);
    void hideRows();
    // Fills rows 1..15 from the current record on while records remain; the rest stay hidden.
    void fillRows();
    // nextDir shows the next page, any other value the previous one.
    void movePage(std::uint8_t direction);
    // Nothing happens on the last page, on the first page or without pages.
    void nextPage();
    void prevPage();

private:
    void showPage(int page);

    Dataset &m_table;
    IndexRowsView &m_rows;
    int m_pagesCount = 0;
    int m_shownPage = 0;
    std::vector<Bookmark> m_pageStarts;
    std::vector<int> m_listed;
};
