// The line rows the hiding of what follows reads for the half page on view: the rows of its page
// and those of the next page's first half, which tell which ayah runs over onto the next half.
// Read once for each half shown, not on every paint.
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
    // the line table cannot be read.
    const std::vector<LineRow> &rows(int page, int half);

private:
    std::unique_ptr<Query> m_query;
    std::vector<LineRow> m_rows;
    int m_page = 0;
    int m_half = 0;
};
