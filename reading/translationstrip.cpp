#include "reading/translationstrip.h"

#include <algorithm>

int translationScroll(int content, int view, long long position, long long length)
{
    const int range = content - view;
    if (range <= 0 || view <= 0 || length <= 0)
        return 0;
    // The part heard sits at the fraction of the sound played; the view keeps it a third of
    // the way down, so the words that come next are in view as well.
    const double heard = double(std::clamp(position, 0LL, length)) / double(length);
    const int value = int(heard * content - view / 3.0);
    return std::clamp(value, 0, range);
}
