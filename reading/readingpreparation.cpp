/*
 * Does the slow part of opening the reading window ahead of time, in two background tasks: one
 * opens a content store and loads its tables, the other loads a language's picture library and
 * decodes its pictures. prepare() starts them and may be called again for another language.
 * takeContent() hands the store over once, while library() can be asked repeatedly. The tasks work
 * on captured copies and never touch the members, which have no lock. What could not be prepared
 * comes back as null, and preparedOrOpened() then opens a store the ordinary way.
 */
#include "reading/readingpreparation.h"

#include "content/contentdatabase.h"
#include "content/datasetdesign.h"
#include "content/openingtrace.h"
#include "content/surahfacts.h"
#include "reading/logging.h"
#include "reading/readingwindow.h"
#include "shell/artwork/builtinartwork.h"
#include "shell/resourceids.h"

#include <QElapsedTimer>

OpeningPictures readingWindowPictures()
{
    OpeningPictures p;
    // The titles of surah 1 (current at opening) and the four decorative panels.
    p.jpegs = {resid::surahTitle(1), resid::colourPanel, resid::selectorPanel,
               resid::recitationPanel, resid::translationPanel};
    for (int reciter = 1; reciter <= 4; ++reciter)
        p.jpegs.push_back(resid::reciterItem(reciter));
    // Selector items count from 0, so each is turned into its surah number first: item 0 is surah
    // 1.
    for (int item = 0; item < soraItemCount; ++item)
        p.jpegs.push_back(resid::surahItem(soraOfItem(item)));
    for (const resid::Faces &faces :
         {resid::printTargamaFaces, resid::quranIndexFaces, resid::playTargamaFaces,
          resid::helpFaces, resid::colorFaces, resid::nextHalfFaces, resid::prevHalfFaces,
          resid::closeFaces, resid::groupFaces, resid::repeatAyaFaces, resid::firstSoraFaces,
          resid::prevSoraFaces, resid::stopFaces, resid::playAyaFaces, resid::pauseFaces,
          resid::nextSoraFaces, resid::lastSoraFaces})
        p.bitmaps.push_back(faces.normal);
    return p;
}

void readReadingTables(ContentDatabase &db)
{
    // A dataset without a design is passed over, so the list may be shorter than the names below.
    QStringList tables;
    for (const char *dataset : {"pagesPich_tb", "langs_ara_tb", "Translations_tb", "lines_ama_tb"})
        if (const DatasetDesign *design =
                datasetDesign(DatasetOwner::ReadingWindow, QLatin1String(dataset)))
            tables << QLatin1String(design->table);
    // The surah names, which the page view speaks from the first place on.
    tables << QStringLiteral("QuranIndex");
    for (const QString &table : tables) {
        // Caught per table, so one that fails to load does not keep the later ones from being
        // read.
        try {
            db.ensureTable(table);
        } catch (const std::exception &error) {
            qCDebug(lcReading) << "not read ahead:" << error.what();
        }
    }
}

ReadingPreparation::ReadingPreparation(OpenContent openContent, QString workingDir,
                                       std::function<ContentDatabase *()> loadedElsewhere)
    : m_openContent(std::move(openContent)), m_workingDir(std::move(workingDir)),
      m_loadedElsewhere(std::move(loadedElsewhere))
{}

ReadingPreparation::~ReadingPreparation()
{
    wait();
}

void ReadingPreparation::wait()
{
    // Waiting on an invalid future is undefined, and this one is invalid before prepare() and
    // again after takeContent().
    if (m_content.valid())
        m_content.wait();
    if (m_pictures.valid())
        m_pictures.wait();
    for (const auto &left : m_left)
        left.wait();
}

void ReadingPreparation::prepare(InterfaceLanguage language)
{
    // An untaken store is not prepared twice; once takeContent() has emptied the future, the next
    // call starts a new one.
    if (!m_content.valid() && m_openContent) {
        // The translation table as the store that lives for the run has it, taken here: that
        // store is used on this thread only.
        std::unique_ptr<ContentDatabase> taken;
        if (ContentDatabase *elsewhere = m_loadedElsewhere ? m_loadedElsewhere() : nullptr) {
            try {
                taken = m_openContent();
                const DatasetDesign *translations =
                    datasetDesign(DatasetOwner::ReadingWindow, QStringLiteral("Translations_tb"));
                if (taken && translations &&
                    taken->takeLoadedTable(*elsewhere, QLatin1String(translations->table)))
                    qCDebug(lcReading) << "translation table taken, not read again";
            } catch (const std::exception &error) {
                qCDebug(lcReading) << "translation table not taken:" << error.what();
                // A half-prepared store is dropped, and the task below opens its own. When the
                // table merely could not be taken, the opened store is kept and the task reads
                // that table too.
                taken.reset();
            }
        }
        m_content = std::async(std::launch::async, [open = m_openContent,
                                                    taken = std::move(taken)]() mutable {
            QElapsedTimer clock;
            clock.start();
            std::unique_ptr<ContentDatabase> db = std::move(taken);
            try {
                if (!db)
                    db = open();
                if (db)
                    readReadingTables(*db);
            } catch (const std::exception &error) {
                // The window makes its own store and says what is wrong.
                qCDebug(lcReading) << "tables not read ahead:" << error.what();
                // Null travels through the future to takeContent(), so the failure never throws
                // there.
                db.reset();
            }
            qCDebug(lcReading) << "tables read ahead in" << clock.elapsed() << "ms";
            return db;
        });
    }
    if (language != InterfaceLanguage::Arabic && language != InterfaceLanguage::Russian)
        return;
    if (m_pictures.valid() && m_picturesLanguage == language)
        return;
    // The last future of a std::async task blocks in its destructor until the task ends. Keeping a
    // copy here lets the assignment below replace an unfinished one without stalling the caller:
    // going from Arabic to Russian parks the Arabic task.
    if (m_pictures.valid())
        m_left.push_back(m_pictures);
    // Only finished tasks are dropped, as their futures are destroyed without waiting.
    std::erase_if(m_left, [](const std::shared_future<ResLibHandle> &left) {
        return left.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    m_picturesLanguage = language;
    m_pictures = std::async(std::launch::async, [language, dir = m_workingDir] {
                     QElapsedTimer clock;
                     clock.start();
                     // A missing library is said by the window that needs it.
                     ResLibHandle library = loadLanguageLibrary(language, dir, {});
                     const OpeningPictures pictures = readingWindowPictures();
                     decodeAhead(library, pictures.jpegs, pictures.bitmaps);
                     for (const QString &name : readingWindowBuiltinPictures(language))
                         builtinImage(name);
                     qCDebug(lcReading) << "pictures decoded ahead in" << clock.elapsed() << "ms";
                     return library;
                 }).share();
}

std::unique_ptr<ContentDatabase> ReadingPreparation::takeContent()
{
    if (!m_content.valid())
        return nullptr;
    // Asked for the trace only; get() below waits when the tables are not ready, and leaves the
    // future invalid.
    const bool ready = m_content.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    openingtrace::phase(ready ? QStringLiteral("tables read ahead taken")
                              : QStringLiteral("waiting for the tables being read ahead"));
    return m_content.get();
}

ResLibHandle ReadingPreparation::library(InterfaceLanguage language)
{
    if (!m_pictures.valid() || m_picturesLanguage != language)
        return nullptr;
    // Blocks until decoding ends. The future is shared, so get() leaves it valid for the next
    // call.
    return m_pictures.get();
}

std::function<std::unique_ptr<ContentDatabase>()>
preparedOrOpened(std::function<std::unique_ptr<ContentDatabase>()> prepared,
                 std::function<std::unique_ptr<ContentDatabase>()> open)
{
    if (!prepared)
        return open;
    // Preparation is tried on each call, so a second call, finding the store already taken, opens
    // a new one.
    return [prepared = std::move(prepared), open = std::move(open)] {
        if (std::unique_ptr<ContentDatabase> db = prepared())
            return db;
        return open ? open() : std::make_unique<ContentDatabase>(TableFolder{});
    };
}
