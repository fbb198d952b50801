#include "printing/reportlayout.h"

namespace reportlayout {

double pixelsToMm(double pixels)
{
    return pixels * mmPerPixel;
}

QSizeF pictureSizeMm(int widthPixels, int heightPixels)
{
    return {pixelsToMm(widthPixels), pixelsToMm(heightPixels)};
}

double pictureBoxHeight(int pictureHeightPixels)
{
    return pixelsToMm(pictureHeightPixels + 10);
}

double detailBandHeight(int pictureHeightPixels)
{
    return pixelsToMm(pictureHeightPixels + 20);
}

std::vector<PagePlan> layoutPages(const std::vector<double> &detailHeights)
{
    // Heights are sums of decimal millimetres: a pair that fills its page exactly must not
    // move to the next one over a rounding error.
    constexpr double tolerance = 1e-6;
    std::vector<PagePlan> pages(1);
    pages.back().title = true;
    double y = bandsTop + titleBandHeight;
    for (int record = 0; record < int(detailHeights.size()); ++record) {
        const double height = detailHeights[std::size_t(record)];
        const bool fits = y + height + childBandHeight <= footerTop + tolerance;
        const bool pageUsed = pages.back().title || !pages.back().records.empty();
        if (!fits && pageUsed) {
            pages.emplace_back();
            y = bandsTop;
        }
        pages.back().records.push_back({record, y, height});
        y += height + childBandHeight;
    }
    return pages;
}

} // namespace reportlayout
