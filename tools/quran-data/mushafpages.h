// The page of every ayah in the 604-page Madinah Mushaf (Hafs reading), as the build writes it
// out of the npm package quran-meta. That print's pages 582..604 hold surahs 78..114 and its
// page 1 surah 1, so its pages and the reader's 24 pages correspond one to one.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <utility>

// Reader page N of surahs 78..114 is Mushaf page mushafPageOffset + N.
constexpr int mushafPageOffset = 580;

class MushafPages
{
public:
    // Reads the table (a header line, then "sora<TAB>aya<TAB>page" lines); throws InputError
    // when it cannot be read, is malformed, or lacks an ayah of the reader's surahs.
    static MushafPages load(const QString &path);
    static MushafPages fromText(const QByteArray &text, const QString &origin);

    // The Mushaf page of (sora, aya); 0 when the table has no such ayah.
    int mushafPage(int sora, int aya) const;
    // The reader's page that matches the print: 1 for surah 1, Mushaf page - 580 for the
    // others; a basmala (ayah 0) goes with its surah's first ayah.
    int readerPage(int sora, int aya) const;

private:
    std::map<std::pair<int, int>, int> m_pages;
};

// Where the build writes the table.
QString defaultMushafPagesPath();
