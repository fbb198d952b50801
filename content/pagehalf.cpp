#include "content/pagehalf.h"

bool isReaderHalf(PageHalf at)
{
    if (at.page == firstPage)
        return at.half == 1;
    return at.page > firstPage && at.page <= lastPage && (at.half == 1 || at.half == 2);
}

PageHalf halfBack(PageHalf from)
{
    if (from.page <= firstPage)
        return {firstPage, 1};
    if (from.half == 2)
        return {from.page, 1};
    if (from.page == 2)
        return {1, 1};
    return {from.page - 1, 2};
}

PageHalf halfForward(PageHalf from, int currSora)
{
    PageHalf to;
    if (from.half == 1)
        to = currSora == 1 ? PageHalf{2, 1} : PageHalf{from.page, 2};
    else
        to = {from.page + 1, 1};
    if (to.page > lastPage)
        return {lastPage, 2};
    return to;
}

PageHalf nextHalfInAya(PageHalf from)
{
    if (from.half == 1)
        return {from.page, 2};
    if (from.half != 2)
        return from;
    if (from.page >= lastPage)
        return {lastPage, 2};
    return {from.page + 1, 1};
}
