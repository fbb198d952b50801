// The line rows the hiding of what follows reads for the half page on view: the rows of its page
// and those of the next page's first half, which tell which ayah runs over onto the next half.
// The line table is read once, when the first half is asked for; each half then takes its rows
// from it once, not on every paint.
#pragma once

#include "content/linegeometry.h"

#include <memory>
#include <vector>

class ContentDatabase;
class Query;

class HidingRows
{
public:
    // The database is not owned and must outlive this object.
    explicit HidingRows(ContentDatabase &db);
    ~HidingRows();

    // The rows for half (page, half), kept until another half is asked for. ContentError when
    // the line table cannot be read (it is then read again at the next call).
    const std::vector<LineRow> &rows(int page, int half);

private:
    std::unique_ptr<Query> m_query;
    std::vector<LineRow> m_table; // the whole line table, in its order
    bool m_loaded = false;
    std::vector<LineRow> m_rows;
    int m_page = 0;
    int m_half = 0;
};
