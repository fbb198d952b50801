/*
 * Ties the learner's tools to the reading session: bookmarks, review log, count of surahs due, the
 * tool windows and the menu of an ayah. Signals from the stores and the session refresh the page
 * marks and the count, while run(), a click on the count or openAyahMenu() starts a tool. A window
 * reports a chosen place by signal, and the slot passes it to the session's jumpTo(). Messages
 * about the learner's files are held back until setOnScreen(true). The surah names are read on
 * first use and then shared by the windows.
 */
#include "reading/learnertools.h"

#include "content/ayahindex.h"
#include "content/contentdatabase.h"
#include "content/surahfacts.h"
#include "learning/bookmarkswindow.h"
#include "learning/duecountbadge.h"
#include "learning/findwindow.h"
#include "learning/jumpbox.h"
#include "learning/progresswindow.h"
#include "learning/reviewschedule.h"
#include "reading/bookmarkmarks.h"
#include "reading/logging.h"
#include "reading/pageview.h"
#include "reading/readingsession.h"
#include "reading/readingtexts.h"
#include "shell/controltexts.h"
#include "shell/guarded.h"
#include "shell/interfacefont.h"
#include "shell/readerstyle.h"
#include "shell/userdialogs.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>

LearnerTools::LearnerTools(LearnerToolsSetup setup, ReadingSession &session, PageView *page,
                           std::function<ResLibHandle()> library, QWidget *window)
    : QObject(window), m_setup(std::move(setup)), m_session(session), m_page(page),
      m_library(std::move(library)), m_window(window)
{
    // A damaged file is set aside by its store and reported once, when the window is on
    // screen.
    m_files = std::make_unique<LearnerFiles>(m_setup.folder, m_setup.language);
    // Connected before load(), so that a message raised while loading is heard. While m_onScreen
    // is false showMessages() returns at once, and setOnScreen() asks again later.
    connect(m_files.get(), &LearnerFiles::messagesWaiting, this,
            guarded([this] { showMessages(); }));
    m_files->load();
    // Every finished run and continuous play goes into the review log; a failed write is
    // reported by the log's own message.
    connect(&m_session, &ReadingSession::reviewed, this,
            [this](const ReviewRun &run) { reviewLog().append(run); });

    // The bookmarked ayat wear a mark on the page.
    m_marks = new BookmarkMarks(m_page);
    connect(&bookmarks(), &BookmarkStore::changed, this, [this] { showMarks(); });
    // The marks depend on the bookmarks and on the half on view, so a change of either places them
    // afresh.
    connect(&m_session, &ReadingSession::pageImageChanged, this, [this] { showMarks(); });

    // In the left column under the reciter list: the count of surahs due, which opens the
    // schedule.
    m_dueCount = new DueCountBadge(m_setup.language, window);
    m_dueCount->setGeometry(68, 506, 40, 40);
    m_dueCount->show();
    connect(m_dueCount, &QAbstractButton::clicked, this, guarded([this] { openProgress(true); }));
    connect(&reviewLog(), &ReviewLog::changed, this, &LearnerTools::showDueCount);
    // The connection above hears only later changes, so the first count is taken here, after
    // load().
    showDueCount();
}

// Defined in this file because deleting m_files needs the complete LearnerFiles type.
LearnerTools::~LearnerTools() = default;

// Finds the tool by the text of its name, not by pointer, and returns false when no row matches.
// The two switches, hideFollowing and nightReading, read the session's present state and set the
// opposite, so the same name turns them on and off.
bool LearnerTools::run(const char *tool)
{
    static const std::pair<const char *, void (*)(LearnerTools &)> tools[] = {
        {"ayahMenu", [](LearnerTools &t) { t.openCurrentAyahMenu(); }},
        {"hideFollowing",
         [](LearnerTools &t) { t.m_session.setHideFollowing(!t.m_session.hidingFollowing()); }},
        {"bookmarks_frm", [](LearnerTools &t) { t.openBookmarks(); }},
        {"jump_frm", [](LearnerTools &t) { t.openJumpBox(); }},
        {"progress", [](LearnerTools &t) { t.openProgress(); }},
        {"find_frm", [](LearnerTools &t) { t.openFind(); }},
        {"nightReading", [](LearnerTools &t) { t.m_session.setNight(!t.m_session.night()); }},
    };
    for (const auto &[name, handler] : tools) {
        if (qstrcmp(name, tool) == 0) {
            handler(*this);
            return true;
        }
    }
    return false;
}

void LearnerTools::setOnScreen(bool on)
{
    m_onScreen = on;
    // What the files had to say while the window was being made.
    showMessages();
}

void LearnerTools::showMessages()
{
    // Off screen the texts are not taken from the files, so they are still there for the next
    // call.
    if (!m_onScreen)
        return;
    for (const QString &text : m_files->takeMessages())
        userDialogs().message(text);
}

void LearnerTools::showMarks()
{
    ReadingContent *content = m_session.contentReady() ? m_session.content() : nullptr;
    if (!content) {
        // Without open tables there are no boxes to place marks by, so earlier marks are cleared
        // instead of staying on the page.
        m_marks->setMarks({});
        return;
    }
    QList<SoraAya> places;
    for (const LearnerBookmark &bookmark : bookmarks().bookmarks())
        places << bookmark.place;
    const int page = m_session.currPage(), half = m_session.currHalf();
    m_marks->setMarks(bookmarkMarkRects(
        places,
        [&](SoraAya place) -> std::vector<SegmentBox> {
            // An ayah whose boxes cannot be read counts as having none on this half: it goes
            // without a mark and the others are still placed. Let through, the exception would
            // leave the whole page with its former marks.
            try {
                return content->ayaBoxes(place.sora, place.aya, page, half);
            } catch (const std::exception &) {
                return {};
            }
        },
        m_page->width()));
}

void LearnerTools::showDueCount()
{
    // Worked out each time from all logged runs and today's date; no running count is kept that
    // could drift from the log.
    m_dueCount->setCount(dueCount(reviewSchedule(reviewLog().runs(), QDate::currentDate())));
}

const SurahNames &LearnerTools::surahNames()
{
    // m_names is filled before the read is tried, so the read happens once. After a failure, or
    // with no database at that moment, the default names stay and later calls return them.
    if (!m_names) {
        m_names.emplace();
        if (ContentDatabase *db = m_session.database()) {
            try {
                *m_names = SurahNames::fromIndexTable(*db);
            } catch (const std::exception &error) {
                qCWarning(lcReading) << "the surah names cannot be read:" << error.what();
            }
        }
    }
    return *m_names;
}

void LearnerTools::openAyahMenu(SoraAya place, QPoint at)
{
    const InterfaceLanguage language = m_setup.language;
    // The menu is the clicked ayah's, and each entry acts on it.
    const bool current = place == SoraAya{m_session.currSora(), m_session.currAya()};
    // The hiding state is true only for the current ayah. With 2:5 current and hiding on, a menu
    // on 2:7 holds false, so its switch moves to 2:7 and hides from there; a menu on 2:5 holds
    // true, so its switch turns hiding off.
    const AyahMenuState state{place, bookmarks().contains(place),
                              m_session.hidingFollowing() && current,
                              referenceText(place, surahNames(), language)};
    // Owned by this call, so the menu is gone when it returns and repeated openings do not pile
    // up.
    const std::unique_ptr<QMenu> menu(makeAyahMenu(state, language, m_window));
    readerstyle::apply(menu.get());
    applyControlTexts(menu.get(), ReadingTexts::learnerTools(), language);
    const ControlWords hiding =
        controlWords(ReadingTexts::learnerTools(), QStringLiteral("hideFollowing"), language);
    for (QAction *action : menu->actions())
        if (ayahMenuChoice(action) == AyahMenuChoice::ToggleHideFollowing)
            action->setToolTip(hiding.description);
    // QMenu shows the tooltips of its actions only when told to; without this the hint set above
    // would not appear.
    menu->setToolTipsVisible(true);
    // `at` is in the page's own coordinates, while QMenu::exec() takes a point on the screen.
    const QPoint global = m_page->mapToGlobal(at);
    const AyahMenuChoice choice = m_setup.chooseFromMenu
                                      ? m_setup.chooseFromMenu(menu.get(), global)
                                      : ayahMenuChoice(menu->exec(global));
    switch (choice) {
    case AyahMenuChoice::None:
        return;
    case AyahMenuChoice::AddBookmark:
        // The notice appears only if add() reports success. The ribbon is not drawn from here but
        // through the store's changed signal.
        if (bookmarks().add(place, m_session.pageOfAya(place.sora, place.aya)))
            m_marks->say(ReadingTexts::bookmarkAdded(language));
        return;
    case AyahMenuChoice::RemoveBookmark:
        bookmarks().remove(place);
        return;
    case AyahMenuChoice::CopyReference:
        QGuiApplication::clipboard()->setText(referenceText(place, surahNames(), language));
        return;
    case AyahMenuChoice::ToggleHideFollowing:
        hideFollowing(place, !state.hidingFollowing);
        return;
    }
}

void LearnerTools::openCurrentAyahMenu()
{
    // There is no click to give a point here, so the menu opens at the middle of the current ayah,
    // or of the page when the ayah's area is empty.
    const QRect area = m_session.currentAyaArea();
    openAyahMenu({m_session.currSora(), m_session.currAya()},
                 area.isEmpty() ? m_page->rect().center() : area.center());
}

void LearnerTools::hideFollowing(SoraAya place, bool on)
{
    // Hiding works from the session's current ayah, so turning it on for another one has to jump
    // there first. If the jump is refused nothing is switched, or the hiding would start from the
    // wrong ayah. Turning it off never moves the place.
    if (on && place != SoraAya{m_session.currSora(), m_session.currAya()} &&
        !m_session.jumpTo(place.sora, place.aya))
        return;
    m_session.setHideFollowing(on);
}

// Gives a tool window its texts, style and font, then runs it. The callers keep their windows on
// the stack, so a replacement in m_setup.runWindow must be done with the window when it returns.
void LearnerTools::runWindow(QDialog *window)
{
    applyControlTexts(window, ReadingTexts::learnerTools(), m_setup.language);
    readerstyle::apply(window);
    // The face the interface library names, as its own windows write; the sizes stay those the
    // window is laid out for.
    const QString face = interfaceFont(m_library()).face.trimmed();
    if (!face.isEmpty()) {
        // Copied after the style is applied, so that only the family changes and whatever else the
        // window's font holds is kept.
        QFont font = window->font();
        font.setFamily(face);
        window->setFont(font);
    }
    if (m_setup.runWindow)
        m_setup.runWindow(window);
    else
        window->exec();
}

void LearnerTools::openBookmarks()
{
    // The window lives for this one call. Its signals have to be connected before runWindow(),
    // which with exec() returns only after closing; the connections end with the window. The other
    // tool windows follow the same order.
    BookmarksWindow window(bookmarks(), surahNames(), m_library(), m_setup.language, m_window);
    // As navigation does: the recitation stops and the ayah is marked where it begins.
    connect(&window, &BookmarksWindow::jumpRequested, this,
            guarded([this](int sora, int aya) { m_session.jumpTo(sora, aya); }));
    runWindow(&window);
}

// A row of the schedule goes to its surah as the bookmarks do.
void LearnerTools::openProgress(bool schedule)
{
    // One date serves both the summary and the schedule, so the two agree even when the window is
    // opened around midnight.
    const QDate today = QDate::currentDate();
    ProgressWindow window(summarizeReviews(reviewLog().runs(), today), surahNames(),
                          m_setup.language, m_window, reviewSchedule(reviewLog().runs(), today));
    // Has to come before runWindow(), since that call does not return while the window is open.
    if (schedule)
        window.showSchedule();
    connect(&window, &ProgressWindow::surahChosen, this,
            guarded([this](int sora) { m_session.jumpTo(sora, firstAyaOf(sora)); }));
    runWindow(&window);
}

void LearnerTools::openJumpBox()
{
    JumpDialog window(surahNames(), m_setup.language, m_window);
    connect(&window, &JumpDialog::jumpRequested, this,
            guarded([this](int sora, int aya) { m_session.jumpTo(sora, aya); }));
    runWindow(&window);
}

void LearnerTools::openFind()
{
    // A path given in the setup wins; the search beside the program and in the working folder is
    // made only without one.
    const QString path = !m_setup.findIndex.isEmpty()
                             ? m_setup.findIndex
                             : locateAyahIndex(QCoreApplication::applicationDirPath(),
                                               m_setup.workingDir);
    std::unique_ptr<AyahIndex> index;
    QString why;
    try {
        // When the search finds nothing the bare file name is tried, so a failure still passes
        // through the handler below and gives the user a reason.
        index = std::make_unique<AyahIndex>(path.isEmpty() ? QLatin1String(ayahIndexFileName) : path);
    } catch (const AyahIndexError &e) {
        why = QString::fromUtf8(e.what());
    }
    // The window opens even without an index: the pointer is then null and `why` holds the reason.
    // It gets a bare pointer, so `index` is declared first and, as locals are destroyed in reverse
    // order, outlives the window.
    FindWindow window(index.get(), why, surahNames(), m_setup.language,
                      [this](int sora, int aya) { return m_session.pageOfAya(sora, aya); },
                      m_window);
    // A found ayah is navigation: current, its first half on view, the recitation ended.
    connect(&window, &FindWindow::goRequested, this,
            guarded([this](int sora, int aya) { m_session.jumpTo(sora, aya); }));
    runWindow(&window);
}
