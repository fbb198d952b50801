// A line table for navigation tests, as rows of (page, half, surah, ayah), and the answers
// navigation asks of it. An ayah on several rows runs over from one half page into the next; a
// row with ayah -1 is a surah's title line.
#pragma once

#include "reading/navigation.h"

#include <algorithm>
#include <vector>

struct PlaceRow
{
    int page, half, sora, aya;
};

class RowLookup : public PlaceLookup
{
public:
    explicit RowLookup(std::vector<PlaceRow> rows) : m_rows(std::move(rows)) {}

    PageHalf firstPageHalf(int sora, int aya) override
    {
        for (const PlaceRow &r : m_rows) // rows are in page and half order
            if (r.sora == sora && r.aya == aya)
                return {r.page, r.half};
        return {};
    }
    SoraAya firstAyaOfHalf(PageHalf at) override
    {
        std::vector<SoraAya> on;
        for (const PlaceRow &r : m_rows)
            if (r.page == at.page && r.half == at.half)
                on.push_back({r.sora, r.aya});
        if (on.empty())
            return {};
        return *std::min_element(on.begin(), on.end(), [](SoraAya a, SoraAya b) {
            return readingOrderLess(a, b);
        });
    }
    bool holdsAya(int sora, int aya, PageHalf at) override
    {
        return std::any_of(m_rows.begin(), m_rows.end(), [&](const PlaceRow &r) {
            return r.sora == sora && r.aya == aya && r.page == at.page && r.half == at.half;
        });
    }

private:
    static bool readingOrderLess(SoraAya a, SoraAya b)
    {
        // Surah 1 comes first, then 78..114.
        const auto rank = [](int sora) { return sora == 1 ? 0 : sora; };
        if (a.sora != b.sora)
            return rank(a.sora) < rank(b.sora);
        return a.aya < b.aya;
    }
    std::vector<PlaceRow> m_rows;
};

// Surah 1 on page 1; 78's title, opening and ayat 1..5 on page 2, half 1, with 5 running over
// into half 2; 6..10 on page 2, half 2, with 10 running over onto page 3, half 1; 11..20 there;
// 21..40, then 79's title, opening and first ayat on page 3, half 2.
inline std::vector<PlaceRow> smallBook()
{
    std::vector<PlaceRow> rows;
    for (int aya = 1; aya <= 7; ++aya)
        rows.push_back({1, 1, 1, aya});
    for (int aya = -1; aya <= 5; ++aya)
        rows.push_back({2, 1, 78, aya});
    for (int aya = 5; aya <= 10; ++aya)
        rows.push_back({2, 2, 78, aya});
    for (int aya = 10; aya <= 20; ++aya)
        rows.push_back({3, 1, 78, aya});
    for (int aya = 21; aya <= 40; ++aya)
        rows.push_back({3, 2, 78, aya});
    for (int aya = -1; aya <= 3; ++aya)
        rows.push_back({3, 2, 79, aya});
    return rows;
}
