#include "shell/startwindow.h"

#include "content/openingtrace.h"
#include "shell/artwork/builtinartwork.h"
#include "shell/guarded.h"
#include "shell/readerapplication.h"
#include "shell/resourceids.h"
#include "shell/startmotion.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QThread>

Tmain_frm2 *main_frm2 = nullptr;

namespace {

QSize primaryScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

ImageControl *addImage(QWidget *parent, const char *name, int left, int top)
{
    auto *image = new ImageControl(parent);
    image->setObjectName(QLatin1String(name));
    image->move(left, top);
    return image;
}

const ControlText startTexts[] = {
    {"main_frm2", false, "نافذة البداية", "تختار لغة الواجهة وتفتح نافذة القراءة", "Начальное окно",
     "Выбор языка интерфейса и переход к окну чтения"},
    {"Panel1", false, "لوحة البداية", "تحمل صورة البداية وأزرار اللغة", "Начальная панель",
     "Содержит заставку и кнопки выбора языка"},
    {"main_im", false, "صورة البداية", "جزء عم مع ترجمة معانيه إلى اللغة الروسية", "Заставка",
     "Часть «Амма» с переводом смыслов на русский язык"},
    {"arabic_im", true, "العربية", "يفتح نافذة القراءة بالواجهة العربية", "Арабский",
     "Открывает окно чтения с арабским интерфейсом"},
    {"russian_im", true, "الروسية", "يفتح نافذة القراءة بالواجهة الروسية", "Русский",
     "Открывает окно чтения с русским интерфейсом"},
    {"swapLang_im", true, "تبديل اللغة", "يبدل لغة هذه النافذة بين العربية والروسية",
     "Сменить язык", "Переключает язык этого окна между арабским и русским"},
    {"close_im", true, "إغلاق البرنامج", "ينهي عمل البرنامج", "Выход",
     "Завершает работу программы"},
};

} // namespace

void prepareStartWindow(const QString &workingDir)
{
    // The toolkit takes the first thread that asks for its thread data as the main one: this
    // one asks before the helper opens its file.
    QThread::currentThread();
    // The background alone: it is most of the work, and a JPEG picture decodes without the
    // toolkit's image readers, which must not be set up while the application object is being
    // made (the buttons' bitmaps go through them).
    loadLanguageLibraryAhead(chooseInterfaceLanguage(), workingDir, {resid::startPicture}, {});
}

std::span<const ControlText> startWindowTexts()
{
    return startTexts;
}

Tmain_frm2::Tmain_frm2(StartWindowSetup setup, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_setup(std::move(setup)),
      m_screen(m_setup.screenSize.isEmpty() ? primaryScreenSize() : m_setup.screenSize)
{
    using namespace startmotion;
    // Form design.
    setObjectName(QStringLiteral("main_frm2"));
    setWindowTitle(QStringLiteral("Quran"));
    setFixedSize(windowWidth, windowHeight);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(rect());
    main_im = addImage(Panel1, "main_im", 0, 0);
    main_im->setAlignedToParent(true);
    main_im->setStretch(true);
    russian_im = addImage(Panel1, "russian_im", 128, 506);
    swapLang_im = addImage(Panel1, "swapLang_im", 368, 506);
    arabic_im = addImage(Panel1, "arabic_im", 599, 506);
    close_im = addImage(Panel1, "close_im", 18, 523);
    close_im->setPicture(builtinImage(QStringLiteral("close_im")));
    close_im->resize(46, 46);
    moveHor_tm = new QTimer(this);
    moveHor_tm->setObjectName(QStringLiteral("moveHor_tm"));
    moveHor_tm->setInterval(slideInterval);
    fading_tm = new QTimer(this);
    fading_tm->setObjectName(QStringLiteral("fading_tm"));
    fading_tm->setInterval(fadeInterval);

    // The picture buttons' hover handling.
    buttons = new PictureButtonGroup(
        this, [this] { return m_library; }, [this] { return m_language; });
    connect(buttons->add(arabic_im, resid::arabicFaces), &PictureButton::clicked, this,
            guarded([this] { arabic_imClick(); }));
    connect(buttons->add(russian_im, resid::russianFaces), &PictureButton::clicked, this,
            guarded([this] { russian_imClick(); }));
    connect(buttons->add(swapLang_im, resid::swapLangFaces), &PictureButton::clicked, this,
            guarded([this] { swapLang_imClick(); }));
    // The close picture has no faces: a plain click.
    connect(buttons->add(close_im, std::nullopt), &PictureButton::clicked, this,
            guarded([this] { close_imClick(); }));
    connect(moveHor_tm, &QTimer::timeout, this, guarded([this] { moveHor_tmTimer(); }));
    connect(fading_tm, &QTimer::timeout, this, guarded([this] { fading_tmTimer(); }));

    m_slideStep = startmotion::slideStep(m_screen.width(), windowWidth);
    setOpacity(0);
    setLeft(m_screen.width());
    m_top = centreTop(m_screen.height(), windowHeight);
    move(m_left, m_top);
    moveHor_tm->start();

    FormCreate();
}

void Tmain_frm2::FormCreate()
{
    m_language = m_setup.localeLanguage();
    interfaceLang = m_language;
    // The boxes that may come before a reading window (a missing table) speak the language.
    useQtTranslations(m_language);
    loadLangLibrary();
}

int Tmain_frm2::centrePosition() const
{
    return startmotion::centreLeft(m_screen.width(), startmotion::windowWidth);
}

void Tmain_frm2::setOpacity(int opacity)
{
    m_opacity = opacity;
    setWindowOpacity(opacity / 255.0);
}

void Tmain_frm2::setLeft(int left)
{
    m_left = left;
    move(m_left, m_top);
}

void Tmain_frm2::centre()
{
    setLeft(centrePosition());
}

// A damaged picture is reported once and leaves its place empty: the window still offers the
// other library, whose pictures may be sound.
void Tmain_frm2::loadStartPictures()
{
    FirstFault fault;
    fault.run([this] { loadResJpeg(m_library, main_im, resid::startPicture); });
    fault.run([this] { loadResBitmap(m_library, arabic_im, resid::arabicFaces.normal); });
    fault.run([this] { loadResBitmap(m_library, russian_im, resid::russianFaces.normal); });
    fault.run([this] { loadResBitmap(m_library, swapLang_im, resid::swapLangFaces.normal); });
    if (!fault.any() || m_reportedPictures.contains(fault.text()))
        return;
    m_reportedPictures << fault.text();
    fault.show(m_language);
}

void Tmain_frm2::loadLangLibrary()
{
    if (m_language == InterfaceLanguage::Arabic || m_language == InterfaceLanguage::Russian) {
        m_library = loadLanguageLibrary(m_language, m_setup.workingDir, {});
    }
    // The words for the user follow the window's language.
    applyControlTexts(this, startTexts, m_language);
    if (m_library) {
        loadStartPictures();
        return;
    }
    // The timers stop before the message: a tick while the box is open would load the library
    // again and stack a second box on the first.
    m_endRequested = true;
    moveHor_tm->stop();
    fading_tm->stop();
    reportLibraryFailure(unableToLoadLocalDll);
}

void Tmain_frm2::openReadingWindow()
{
    useQtTranslations(m_language);
    if (m_setup.keepLanguage)
        m_setup.keepLanguage(m_language);
    if (m_setup.openReadingWindow)
        m_setup.openReadingWindow(this, m_language);
    // For the next choice, once the loop turns again (not when the run is ending).
    QMetaObject::invokeMethod(this, guarded([this] { prepareReadingWindow(); }),
                              Qt::QueuedConnection);
}

void Tmain_frm2::prepareReadingWindow()
{
    if (m_setup.prepareReadingWindow && !m_endRequested)
        m_setup.prepareReadingWindow(m_language);
}

void Tmain_frm2::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_painted)
        return;
    m_painted = true;
    // Once the window is on screen: its first paint waits for nothing it does not show.
    QMetaObject::invokeMethod(this, guarded([this] { prepareReadingWindow(); }),
                              Qt::QueuedConnection);
}

void Tmain_frm2::moveHor_tmTimer()
{
    const startmotion::SlideTick tick =
        startmotion::slideTick(m_left, m_opacity, centrePosition(), m_slideStep);
    if (tick.ended) {
        moveHor_tm->stop();
        setOpacity(tick.opacity);
        fading_tm->start();
        return;
    }
    setLeft(tick.left);
    setOpacity(tick.opacity);
    if (tick.reloadLibrary)
        loadLangLibrary();
}

void Tmain_frm2::fading_tmTimer()
{
    const startmotion::FadeTick tick = startmotion::fadeTick(m_opacity);
    setOpacity(tick.opacity);
    if (tick.ended) {
        fading_tm->stop();
        moveHor_tm->stop();
        // The language chosen last; Arabic on a first run.
        openingtrace::start(QStringLiteral("the fade has ended"));
        const std::optional<InterfaceLanguage> last =
            m_setup.lastLanguage ? m_setup.lastLanguage() : std::nullopt;
        openFaded(last == InterfaceLanguage::Russian ? InterfaceLanguage::Russian
                                                     : InterfaceLanguage::Arabic);
    }
}

void Tmain_frm2::arabic_imClick()
{
    openingtrace::start(QStringLiteral("click on the Arabic picture"));
    openFaded(InterfaceLanguage::Arabic);
}

// Opens the reading window in `language` while the start window stays invisible, and shows
// the start window again once the reading window has closed.
void Tmain_frm2::openFaded(InterfaceLanguage language)
{
    centre();
    m_language = interfaceLang = language;
    moveHor_tm->stop();
    fading_tm->stop();
    loadLangLibrary();
    if (m_endRequested)
        return;
    openingtrace::phase(QStringLiteral("start window set aside, its library loaded"));
    openReadingWindow();
    setOpacity(startmotion::opaque);
}

void Tmain_frm2::russian_imClick()
{
    openingtrace::start(QStringLiteral("click on the Russian picture"));
    centre();
    moveHor_tm->stop();
    fading_tm->stop();
    setOpacity(startmotion::opaque);
    m_language = interfaceLang = InterfaceLanguage::Russian;
    loadLangLibrary();
    if (m_endRequested)
        return;
    openingtrace::phase(QStringLiteral("start window set aside, its library loaded"));
    openReadingWindow();
}

void Tmain_frm2::swapLang_imClick()
{
    centre();
    if (m_language == InterfaceLanguage::Arabic)
        m_language = InterfaceLanguage::Russian;
    else if (m_language == InterfaceLanguage::Russian)
        m_language = InterfaceLanguage::Arabic;
    interfaceLang = m_language;
    loadLangLibrary();
    if (m_painted)
        prepareReadingWindow();
}

void Tmain_frm2::close_imClick()
{
    moveHor_tm->stop();
    fading_tm->stop();
    requestTermination(0);
}

void Tmain_frm2::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    hide();
    if (m_left != centrePosition())
        centre();
    show();
}

void Tmain_frm2::closeEvent(QCloseEvent *event)
{
    // Closed by the system (Alt+F4): the main window closes and the run ends.
    moveHor_tm->stop();
    fading_tm->stop();
    event->accept();
    requestTermination(0);
}
