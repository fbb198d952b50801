/*
 * Fills an installation data folder by running a fixed list of steps over one shared BuildContext.
 * The context holds the options, loads the inputs and the page layout on first use, and counts the
 * files it really writes. The steps shown here tie their outputs to stamps, so a second run over
 * unchanged inputs skips finished work. Order matters between steps: the tables carry recitation
 * lengths measured from the sound files on disk, so the recitations must be made first. Failures
 * to read or write leave as InputError and end the build.
 */
#include "tools/quran-data/builder.h"

#include "tools/quran-data/artwork/interfacestep.h"

#include "content/ayahindex.h"
#include "content/inktint.h"
#include "content/jpegdecoder.h"
#include "content/linegeometry.h"
#include "content/pathcase.h"
#include "content/surahfacts.h"
#include "tools/quran-data/mp3frames.h"
#include "tools/quran-data/mushaflayout.h"
#include "tools/quran-data/sounds.h"
#include "tools/quran-data/tables.h"
#include "tools/quran-data/translationpicture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

// Raise when the look or the layout of the tables changes, so existing folders are rebuilt.
constexpr char tablesRecipe[] = "tables-5"; // translations of two lines fit their strip

// Collects one job per ayah and reciter voice and hands the whole list to runSpeechJobs together
// with the stamps. Surahs left out by soundSoras add no jobs, so whatever sounds they already have
// stay untouched.
void recitationsStep(BuildContext &context)
{
    std::vector<SpeechJob> jobs;
    for (int sora : readerSoras()) {
        if (!context.wantsSounds(sora))
            continue;
        for (int aya : readerAyat(sora)) {
            for (const ReciterVoice &voice : reciterVoices())
                jobs.push_back({recitationPath(sora, aya, voice.telawaBy),
                                speakableArabic(context.inputs().arabic(sora, aya)),
                                recitationArgs(voice)});
        }
    }
    runSpeechJobs(
        context.options().folder, jobs, context.stamps(), context.threads(),
        [&](int done, int total) { context.progress(QStringLiteral("recitations"), done, total); });
}

// Works like recitationsStep with a single voice and the Russian text. The checker looks these
// files up by the names in the SoundTransFile column of Translations.db, so that column and
// translationSoundName have to agree.
void translationSoundsStep(BuildContext &context)
{
    std::vector<SpeechJob> jobs;
    for (int sora : readerSoras()) {
        if (!context.wantsSounds(sora))
            continue;
        for (int aya : readerAyat(sora)) {
            jobs.push_back(
                {translationSoundPath(russianLangNum, sora, translationSoundName(sora, aya)),
                 context.inputs().russian(sora, aya), translationArgs()});
        }
    }
    runSpeechJobs(context.options().folder, jobs, context.stamps(), context.threads(),
                  [&](int done, int total) {
                      context.progress(QStringLiteral("spoken translations"), done, total);
                  });
}

// Rebuilds all the tables together or none of them: one stamp, keyed by a hash of everything they
// are made from, covers the whole DB_ama folder.
void tablesStep(BuildContext &context)
{
    // Measured from the files present now, not from the jobs of this run. Sounds added by a later
    // build therefore change the key and bring the tables up to date.
    const auto lengths = recitationLengths(context.options().folder);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray(tablesRecipe));
    hash.addData(context.inputs().fingerprint);
    // The map is sorted, so equal lengths give equal hashes. The separators keep neighbouring
    // numbers apart: surah 78, ayah 1 at 4321.4 ms adds "78:1=4321;", which cannot be confused
    // with 7:81. Rounding keeps fractions of a millisecond from forcing a rebuild.
    for (const auto &[key, ms] : lengths)
        hash.addData(QByteArray::number(key.first) + ':' + QByteArray::number(key.second) + '=' +
                     QByteArray::number(qRound(ms)) + ';');
    const QByteArray key = hash.result().toHex();
    const QString stampName = QStringLiteral("DB_ama");
    // These must be names that makeTables yields; a name it did not write would be missing on each
    // run and the step would never count as up to date.
    const QStringList names = {QStringLiteral("pagesPich.db"),    QStringLiteral("LINES_ama.DB"),
                               QStringLiteral("Translations.db"), QStringLiteral("langs_ara.db"),
                               QStringLiteral("QuranIndex.DB"),   QStringLiteral("transTemp.db")};
    // A matching stamp is not enough, since a table may have been deleted after it was recorded.
    bool upToDate = context.stamps().upToDate(stampName, key);
    for (const QString &name : names)
        upToDate = upToDate && QFileInfo::exists(context.path(stampName + QLatin1Char('/') + name));
    if (upToDate) {
        context.say(QStringLiteral("tables: up to date"));
        return;
    }

    const MushafLayout &layout = context.layout();
    // The printed range starts at page 2, so page 1 does not enter the smallest and largest
    // figures.
    qreal smallest = layout.pixelSize(2), largest = smallest;
    int fewest = layout.lineCount(2, 1), most = fewest;
    for (int page = 2; page <= lastPage; ++page) {
        smallest = std::min(smallest, layout.pixelSize(page));
        largest = std::max(largest, layout.pixelSize(page));
        for (int half : {1, 2}) {
            fewest = std::min(fewest, layout.lineCount(page, half));
            most = std::max(most, layout.lineCount(page, half));
        }
    }
    context.say(QStringLiteral("tables: type size %1..%2 px, %3..%4 lines a half")
                    .arg(smallest, 0, 'f', 2)
                    .arg(largest, 0, 'f', 2)
                    .arg(fewest)
                    .arg(most));
    const auto tables = makeTables(context.inputs(), layout, lengths, [&](int done, int total) {
        context.progress(QStringLiteral("pictures"), done, total);
    });
    for (const NamedTable &t : tables) {
        const paradox::EncodedTable encoded = paradox::encodeTable(t.table);
        const QString base = stampName + QLatin1Char('/') + t.fileName;
        context.writeFile(base, QByteArray(reinterpret_cast<const char *>(encoded.db.data()),
                                           qsizetype(encoded.db.size())));
        // Tables with large values come with a second file of the same base name, which must be
        // written along with the first: DB_ama/pagesPich.db goes with DB_ama/pagesPich.MB.
        if (!encoded.mb.empty()) {
            const QString mbName =
                base.left(base.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".MB");
            context.writeFile(mbName, QByteArray(reinterpret_cast<const char *>(encoded.mb.data()),
                                                 qsizetype(encoded.mb.size())));
        }
    }
    // Recorded after the last file is written. If a write throws, the old stamp stays and the next
    // build makes the tables again.
    context.stamps().record(stampName, key);
    context.stamps().save();
}

// The find window's text index of every ayah of the reader, with the page it is printed on
// first. It sits at the folder's top, beside the programs of an installation.
void findIndexStep(BuildContext &context)
{
    // findFoldVersion is part of the key, so raising it rewrites the index even when the texts are
    // the same.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray(tablesRecipe));
    hash.addData("find-" + QByteArray::number(findFoldVersion));
    hash.addData(context.inputs().fingerprint);
    const QByteArray key = hash.result().toHex();
    const QString name = QLatin1String(ayahIndexFileName);
    if (context.stamps().upToDate(name, key) && QFileInfo::exists(context.path(name))) {
        context.say(QStringLiteral("text index: up to date"));
        return;
    }
    std::map<std::pair<int, int>, int> pages;
    // try_emplace keeps the first entry and ignores later ones. An ayah with segments on pages 5
    // and 6 gets page 5, which relies on the segments coming in page order.
    for (const SegmentRow &s : context.layout().segments())
        pages.try_emplace({s.geometry.soranum, s.geometry.ayanum}, s.geometry.pagenum);
    std::vector<IndexedAyah> ayat;
    for (int sora : readerSoras()) {
        for (int aya : readerAyat(sora)) {
            const auto page = pages.find({sora, aya});
            // An ayah without any segment is still indexed, with page 0.
            ayat.push_back({sora, aya, page == pages.end() ? 0 : page->second,
                            context.inputs().arabic(sora, aya), context.inputs().russian(sora, aya)});
        }
    }
    // writeAyahIndex needs a file to write to, so the index is made in a temporary folder and its
    // bytes go through writeFile. An identical index in the data folder is then left alone.
    QTemporaryDir scratch;
    const QString file = scratch.filePath(name);
    try {
        writeAyahIndex(file, ayat);
    } catch (const AyahIndexError &e) {
        // Turned into the error type the rest of the build throws, so a caller of runBuild has one
        // type to handle.
        throw InputError(e.what());
    }
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly))
        throw InputError(("cannot read " + file).toStdString());
    context.writeFile(name, written.readAll());
    context.say(QStringLiteral("text index: %1 ayat").arg(ayat.size()));
    context.stamps().record(name, key);
    context.stamps().save();
}

} // namespace

// The steps of `build`, in order. A step is a name and a function of the BuildContext; it
// writes its outputs below context.path(...) through context.writeFile (which skips
// unchanged files) and uses context.stamps() to skip outputs whose inputs did not change.
// To add a group of outputs, append one entry here: {"name", myStepFunction}.
const std::vector<BuildStep> &buildSteps()
{
    // "tables" has to stay after "recitations", because tablesStep reads the lengths of the files
    // that step makes.
    static const std::vector<BuildStep> steps = {
        {"recitations", recitationsStep},
        {"spoken translations", translationSoundsStep},
        {"tables", tablesStep},
        {"interface libraries", interfaceLibrariesStep},
        {"text index", findIndexStep},
    };
    return steps;
}

// The comma expression creates the folder and then yields its name, so the folder is made before
// Stamps is constructed from it.
BuildContext::BuildContext(const BuildOptions &options)
    : m_options(options), m_stamps((QDir().mkpath(options.folder), options.folder))
{}

// Defined here because the header only declares MushafLayout, and the unique_ptr needs the
// complete type to delete it.
BuildContext::~BuildContext() = default;

// Loads on the first call and returns the same object afterwards. The first call is not locked, so
// it belongs before any threads share the context; runBuild makes it up front.
const QuranInputs &BuildContext::inputs()
{
    if (!m_inputs)
        m_inputs = loadInputs(m_options.inputs);
    return *m_inputs;
}

// Builds the layout once and keeps it for the life of the context. It pulls in the inputs itself,
// so callers need no particular order.
const MushafLayout &BuildContext::layout()
{
    if (!m_layout)
        m_layout = std::make_unique<MushafLayout>(MushafLayout::build(inputs()));
    return *m_layout;
}

// No set means every surah is wanted, while a set that is present but empty means none.
bool BuildContext::wantsSounds(int sora) const
{
    return !m_options.soundSoras || m_options.soundSoras->count(sora);
}

// Zero and negative settings both fall back to the number of cores, and the result is at least 1
// even if Qt cannot tell that number.
int BuildContext::threads() const
{
    return m_options.threads > 0 ? m_options.threads : std::max(1, QThread::idealThreadCount());
}

void BuildContext::say(const QString &line) const
{
    // One lock for all contexts keeps lines from different threads whole. The print callback runs
    // while it is held, so it must not call say() itself: the mutex is not recursive and would
    // deadlock.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    if (m_options.print)
        m_options.print(line);
    else
        std::fprintf(stderr, "%s\n", qPrintable(line));
}

// A total of 0 stands for nothing to do. Otherwise the line reads like "recitations: 3/74".
void BuildContext::progress(const QString &step, int done, int total) const
{
    if (total == 0)
        say(step + QStringLiteral(": up to date"));
    else
        say(QStringLiteral("%1: %2/%3").arg(step).arg(done).arg(total));
}

void BuildContext::writeFile(const QString &relative, const QByteArray &bytes)
{
    const QString target = path(relative);
    QFile existing(target);
    // Sizes are compared first, so a file of another length is not read. An equal file keeps its
    // modification time and is not counted as written.
    if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() &&
        existing.readAll() == bytes)
        return;
    // Released before the replacement, because Windows refuses to rename over a file that is still
    // open.
    existing.close();
    QDir().mkpath(QFileInfo(target).path());
    // QSaveFile writes beside the target and swaps it in on commit, so a failed write leaves the
    // previous file whole.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw InputError(("cannot write " + target).toStdString());
    ++m_filesWritten;
}

int runBuild(const BuildOptions &options)
{
    BuildContext context(options);
    context.inputs(); // a missing input stops the build before anything is written
    for (const BuildStep &step : buildSteps())
        step.run(context);
    // Saves any stamp that a step recorded without saving it itself.
    context.stamps().save();
    if (!options.contactSheet.isEmpty()) {
        // The sheet goes to its own path and is not included in the returned count.
        if (!contactSheet(context).save(options.contactSheet))
            throw InputError(("cannot write " + options.contactSheet).toStdString());
        context.say(QStringLiteral("contact sheet: ") + options.contactSheet);
    }
    return context.filesWritten();
}

// An ayah whose file is missing or does not scan as MPEG audio has no entry at all, so callers
// must tell "unknown" from a length of 0.
std::map<std::pair<int, int>, double> recitationLengths(const QString &folder)
{
    std::map<std::pair<int, int>, double> lengths;
    for (int sora : readerSoras()) {
        for (int aya : readerAyat(sora)) {
            QFile file(findPathNoCase(folder, recitationPath(sora, aya, defaultReciter)));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            const mp3::Summary summary =
                mp3::scanFrames({reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                 std::size_t(bytes.size())});
            if (summary.ok)
                lengths[{sora, aya}] = summary.durationMs();
        }
    }
    return lengths;
}

QImage contactSheet(BuildContext &context)
{
    const MushafLayout &layout = context.layout();
    // Pages 3 and 24 whole, to hold beside the printed pages 583 and 604.
    const std::vector<std::pair<int, int>> shown = {{1, 1}, {2, 1},  {2, 2},  {3, 1}, {3, 2},
                                                    {9, 1}, {17, 2}, {24, 1}, {24, 2}};
    const int gap = 12;
    const int columns = 3;
    // Rounds up, so a part-filled last row gets its space: 9 pictures in 3 columns give (9 + 2) /
    // 3 = 3 rows, and 10 would give 4.
    const int rows = (int(shown.size()) + columns - 1) / columns;
    const int pagesHeight = rows * (halfPageHeight + gap);
    const QString family = loadTranslationFont(context.inputs().cyrillicFont);
    std::vector<QImage> translations;
    for (const auto &[s, a] :
         std::vector<std::pair<int, int>>{{1, 1}, {78, 0}, {78, 1}, {78, 40}, {103, 3}})
        translations.push_back(renderTranslation(family, a, context.inputs().russian(s, a)));
    int height = gap + pagesHeight;
    for (const QImage &t : translations)
        height += t.height() + gap;
    QImage sheet(gap + columns * (halfPageWidth + gap), height, QImage::Format_RGB32);
    sheet.fill(QColor(90, 90, 90));
    QPainter p(&sheet);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto [page, half] = shown[i];
        // The round trip through JPEG makes the sheet show what compression does to the script,
        // and the tint below then works on decoded pixels.
        QImage image = decodeJpeg(encodeJpeg(layout.renderHalf(page, half), 88));
        // Index 2 is page 2, half 2 in the list above; reordering that list moves the highlight to
        // another picture.
        if (i == 2) {
            // The reader's highlight of the half's second ayah, as the ink test finds it.
            std::vector<LineRow> rows;
            for (const SegmentRow &s : layout.segments())
                rows.push_back(s.geometry);
            int target = -1, seen = 0;
            for (const LineRow &r : rows) {
                if (r.pagenum == page && r.halfnum == half && r.ayanum > 0 && ++seen == 2) {
                    target = r.ayanum;
                    // An ayah can cover several lines, so each of its segments on this half is
                    // tinted. The surah is compared too, since ayah numbers repeat from surah to
                    // surah on one page.
                    for (const LineRow &seg : rows) {
                        if (seg.pagenum != page || seg.halfnum != half ||
                            seg.soranum != r.soranum || seg.ayanum != target)
                            continue;
                        tintBox(image, ayaSegmentRect(rows, seg), 60, QColor(220, 0, 0));
                    }
                    break;
                }
            }
        }
        // Fills the grid row by row: picture 4 goes to column 1, row 1, both counted from 0.
        p.drawImage(gap + int(i % columns) * (halfPageWidth + gap),
                    gap + int(i / columns) * (halfPageHeight + gap), image);
    }
    // The translations stand below the grid, one under another at their own size, matching the
    // heights summed for the sheet above.
    int y = gap + pagesHeight;
    for (const QImage &t : translations) {
        p.drawImage(gap, y, decodeJpeg(encodeJpeg(t, 85)));
        y += t.height() + gap;
    }
    return sheet;
}
