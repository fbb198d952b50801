// The band arithmetic of the translation report, in millimetres on an A4 portrait page: the
// margins, the band heights, the sizes that follow from a translation picture's height, and the
// placement of the bands on pages. Plain values only, so the paint routine and the tests share
// one definition.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <vector>

namespace reportlayout {

// A picture pixel at 100 % zoom.
constexpr double mmPerPixel = 25.4 / 96.0;

constexpr double pageWidth = 210.0;
constexpr double pageHeight = 297.0;
constexpr double marginTop = 10.0;
constexpr double marginBottom = 10.0;
constexpr double marginLeft = 10.0;
constexpr double marginRight = 15.0;
constexpr double bandWidth = pageWidth - marginLeft - marginRight;
// The page frame's line, 2 pixels.
constexpr double pageFrameWidth = 2 * mmPerPixel;

constexpr double titleBandHeight = 40.5;
constexpr double detailBandDesignHeight = 15.6; // a band without a translation record
constexpr double childBandHeight = 15.9;
constexpr double footerBandHeight = 10.1;

// The translation picture's box in the detail band (left, top, width; the design height holds
// for a band without a translation record).
constexpr QRectF pictureBoxDesign{5.6, 1.3, 175.9, 12.4};

// The band area of a page and the top of its footer.
constexpr double bandsTop = marginTop;
constexpr double footerTop = pageHeight - marginBottom - footerBandHeight;

double pixelsToMm(double pixels);
// A picture's size in millimetres at 100 % zoom.
QSizeF pictureSizeMm(int widthPixels, int heightPixels);

// The picture box is the picture's height + 10 pixels high, the detail band + 20 pixels.
double pictureBoxHeight(int pictureHeightPixels);
double detailBandHeight(int pictureHeightPixels);

// One working record on its page: the top of its detail band (millimetres from the top of the
// paper) and the detail band's height; its child band follows right below.
struct RecordPlacement
{
    int record = 0;
    double top = 0;
    double detailHeight = 0;
    double childTop() const { return top + detailHeight; }
    bool operator==(const RecordPlacement &) const = default;
};

struct PagePlan
{
    bool title = false; // the title band at the top of the band area (first page only)
    std::vector<RecordPlacement> records;
};

// Places the records, whose detail bands are `detailHeights` high, in order: the title band
// first on page 1, then each detail band with its child band where both fit above the page
// footer, otherwise both on the next page. A pair taller than a whole page gets a page of its
// own and is cut at the footer. No records give one page with the title band.
std::vector<PagePlan> layoutPages(const std::vector<double> &detailHeights);

} // namespace reportlayout
