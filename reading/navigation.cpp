#include "reading/navigation.h"

#include "content/surahfacts.h"

PageHalf halfBack(PageHalf from)
{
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

std::optional<SoraAya> soraButtonTarget(SoraButton button, int currSora)
{
    switch (button) {
    case SoraButton::First:
        return SoraAya{1, 1};
    case SoraButton::Last:
        return SoraAya{lastSora, 0};
    case SoraButton::Previous:
        if (currSora > firstPartSora && currSora <= lastSora)
            return SoraAya{currSora - 1, 0};
        if (currSora == firstPartSora)
            return SoraAya{1, 1};
        return std::nullopt;
    case SoraButton::Next:
        if (currSora == lastSora)
            return SoraAya{1, 1};
        if (currSora == 1)
            return SoraAya{firstPartSora, 0};
        if (currSora >= 2 && currSora < lastSora)
            return SoraAya{currSora + 1, 0};
        return std::nullopt;
    }
    return std::nullopt;
}
