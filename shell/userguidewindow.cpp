/*
 * Finds the guide page for a language and shows it in a modal window. Showing the window installs
 * an event filter on its native window; each exposure the filter sees queues one navigate(), which
 * loads the page or the not-found text. The first load therefore also comes from an exposure, not
 * from the constructor.
 */
#include "shell/userguidewindow.h"

#include "content/pathcase.h"
#include "shell/guarded.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

Tnobza_frm *nobza_frm = nullptr;

QString userGuidePath(const QString &programDir, InterfaceLanguage language)
{
    switch (language) {
    case InterfaceLanguage::Arabic:
        return findPathNoCase(programDir, QStringLiteral("doc/ara/userguide.htm"));
    case InterfaceLanguage::Russian:
        return findPathNoCase(programDir, QStringLiteral("doc/rus/userguide_RU.htm"));
    default:
        // "/opt/reader" becomes "/opt/reader/". navigate() finds no file there and shows the
        // not-found text.
        return programDir.endsWith(QLatin1Char('/')) ? programDir : programDir + QLatin1Char('/');
    }
}

QUrl userGuideUrl(const QString &programDir, InterfaceLanguage language)
{
    return QUrl::fromLocalFile(userGuidePath(programDir, language));
}

QString userGuideNotFoundHtml(InterfaceLanguage language, const QString &path)
{
    const bool arabic = language == InterfaceLanguage::Arabic;
    const QString heading = arabic ? QStringLiteral("لم يُعثر على دليل المستخدم")
                                   : QStringLiteral("Руководство пользователя не найдено");
    // The path is escaped because a folder name may hold "&" or "<", and stays left-to-right
    // inside the Arabic page. One arg() call fills all three places at once, so a "%1" in the path
    // is not replaced.
    return QStringLiteral("<html><body dir=\"%1\"><h2>%2</h2><p dir=\"ltr\">%3</p></body></html>")
        .arg(arabic ? QStringLiteral("rtl") : QStringLiteral("ltr"), heading, path.toHtmlEscaped());
}

Tnobza_frm::Tnobza_frm(QWidget *owner, InterfaceLanguage language, QString programDir)
    : ModalWindow(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_language(language), m_programDir(std::move(programDir))
{
    // Form design.
    setObjectName(QStringLiteral("nobza_frm"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("WebBrowser1"));
    browser->setOpenExternalLinks(true);
    layout->addWidget(browser);
    // This size and the centring below are what the window returns to when it is no longer
    // maximized. On a 1920 by 1080 screen at the origin it lands at 497, 213.
    resize(925, 653);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        move(desktop.left() + (desktop.width() - width()) / 2,
             desktop.top() + (desktop.height() - height()) / 2);
    }
    setWindowState(Qt::WindowMaximized);
}

void Tnobza_frm::keyPressEvent(QKeyEvent *event)
{
    // The keyboard's way out, beside the caption's close button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    ModalWindow::keyPressEvent(event);
}

void Tnobza_frm::showEvent(QShowEvent *event)
{
    ModalWindow::showEvent(event);
    // The native window exists by the time a show event arrives; in the constructor windowHandle()
    // could still be null.
    watchExposure();
}

// A widget hears nothing when its window is uncovered; its native window gets an Expose event
// each time. A compositing window manager keeps covered windows drawn and sends none, so there
// the guide is loaded when the window appears and not again.
void Tnobza_frm::watchExposure()
{
    // The window can be shown more than once. The flag is set only after a handle was found, so a
    // show without one leaves the next show to try again.
    if (m_watching)
        return;
    if (QWindow *window = windowHandle()) {
        window->installEventFilter(this);
        m_watching = true;
    }
}

bool Tnobza_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Expose events also arrive when a window stops being visible, and isExposed() leaves those
    // out.
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed() && !m_navigationQueued) {
        // Loading a page from inside the expose handling would repaint in the middle of it;
        // several exposures in a row load the page once.
        m_navigationQueued = true;
        // With this window as the context object, a call still queued when the window is destroyed
        // is dropped.
        QMetaObject::invokeMethod(this, guarded([this] { navigate(); }), Qt::QueuedConnection);
    }
    return ModalWindow::eventFilter(watched, event);
}

void Tnobza_frm::navigate()
{
    // Cleared before loading, so that an exposure from now on can queue the next load, whichever
    // way this one ends.
    m_navigationQueued = false;
    ++m_navigations;
    const QString path = userGuidePath(m_programDir, m_language);
    if (!QFileInfo(path).isFile()) {
        browser->setHtml(userGuideNotFoundHtml(m_language, path));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    // setSource() with the address already shown would not read the file again. If the user has
    // followed a link, the addresses differ and setSource() leads back to the guide.
    if (browser->source() == url)
        browser->reload();
    else
        browser->setSource(url);
    browser->verticalScrollBar()->setValue(0);
}

void openUserGuide(QWidget *owner, InterfaceLanguage language, const QString &programDir)
{
    openModal(nobza_frm, owner, language, programDir);
}
