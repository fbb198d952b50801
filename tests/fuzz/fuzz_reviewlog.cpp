// The review log's reader on any bytes: it never reads outside them, every run it returns is a
// valid one, and every run written back as a line reads back the same.
#include "learning/reviewlines.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const ReviewLogContents contents =
        parseReviewLog(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (const ReviewRun &run : contents.runs) {
        if (!isValidRun(run))
            std::abort();
        const ReviewLogContents again = parseReviewLog(reviewLine(run));
        if (again.damagedLines != 0 || again.runs.size() != 1 || !(again.runs.front() == run))
            std::abort();
    }
    return 0;
}
