#include "reading/readingwindow.h"

#include "content/inktint.h"
#include "content/openingtrace.h"
#include "content/surahfacts.h"
#include "content/wincolor.h"
#include "index/surahindexwindow.h"
#include "playback/soundpaths.h"
#include "printing/transoptions.h"
#include "reading/logging.h"
#include "reading/pageview.h"
#include "reading/readinglayout.h"
#include "reading/readingpreparation.h"
#include "reading/readingsession.h"
#include "reading/readingtexts.h"
#include "reading/tempocontrol.h"
#include "reading/translationstrip.h"
#include "shell/artwork/builtinartwork.h"
#include "shell/creditswindow.h"
#include "shell/errormessagewindow.h"
#include "shell/faulttexts.h"
#include "shell/guarded.h"
#include "shell/imagecontrol.h"
#include "shell/picturecombobox.h"
#include "shell/readerapplication.h"
#include "shell/readersettings.h"
#include "shell/readerstyle.h"
#include "shell/resourceids.h"
#include "shell/updown.h"
#include "shell/userdialogs.h"
#include "shell/userguidewindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTime>
#include <QTimer>
#include <QWindow>

Tamm_frm *amm_frm = nullptr;

namespace {

constexpr int itemHeight = 22;
constexpr int ratioMinimum = 60;
constexpr int ratioMaximum = 100;
constexpr std::uint32_t optionButtonColour = 8421440; // the mode buttons
constexpr std::uint32_t trackBarColour = 7581550;
constexpr std::uint32_t translationBackground = 15597567;
constexpr int translationTop = 2; // Image2 inside the scroll box

QString clockText()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm"));
}

} // namespace

Tamm_frm::Tamm_frm(ReadingWindowSetup setup, QWidget *owner)
    : ModalWindow(owner, Qt::Dialog | Qt::FramelessWindowHint), m_setup(std::move(setup)),
      m_language(m_setup.language == InterfaceLanguage::Russian ? InterfaceLanguage::Russian
                                                                 : InterfaceLanguage::Arabic),
      m_session(ReadingSessionSetup{m_setup.workingDir, preparedOrOpened(m_setup.preparedContent, m_setup.openContent),
                                    m_setup.makeAudioDevice, m_language}),
      m_settings(m_setup.settings, m_language)
{
    setObjectName(QStringLiteral("amm_frm"));
    setWindowTitle(QStringLiteral("Quran"));
    setFixedSize(ReadingLayout::windowSize);
    fillWith(this, 0xFFFFFF);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    buildControls();
    installPictureButtons();
    installKeys();
    connectSession();
    openingtrace::phase(QStringLiteral("controls built"));
    FormCreate();
    nameControls();
    orderTabStops(this, m_language);
    openingtrace::phase(QStringLiteral("window made"));
}

Tamm_frm::~Tamm_frm()
{
    FormClose();
    m_reciterPictures.clear();
    m_soraPictures.clear();
}

void Tamm_frm::buildControls()
{
    m_controls = makeReadingControls(this, m_language);
    QString missing;
    const bool bound = bind(m_controls, &missing);
    Q_ASSERT_X(bound, "Tamm_frm", qPrintable(missing));
    Q_UNUSED(bound);

    // The background is the window's face; the arrow on every move over it.
    main_services_im->setStretch(true);
    main_services_im->setMouseTracking(true);
    main_services_im->installEventFilter(this);

    // Layout positions are absolute: nothing is mirrored, whatever the reading order.
    setLayoutDirection(Qt::LeftToRight);

    connect(PaintBox1, &PageView::mouseDown, this,
            guarded([this](Qt::MouseButton button, QPoint at) {
                m_session.clickPage(button, at.x(), at.y());
                // A right click on an ayah opens its menu, once the click has done what it
                // always did.
                if (button == Qt::RightButton)
                    if (const std::optional<SoraAya> place = m_session.ayaAt(at.x(), at.y()))
                        m_tools->openAyahMenu(*place, at);
            }));

    // The selectors.
    sora_cb->setLayoutDirection(Qt::RightToLeft);
    sora_cb->setItemHeight(itemHeight);
    telawaBy_cb->setItemHeight(itemHeight);
    telawaBy_cb->setItemTop(0); // reciter pictures sit at the item's top-left corner
    fillWith(telawaBy_cb, optionPanelColour);
    connect(telawaBy_cb, &QComboBox::activated, this,
            guarded([this](int index) { m_session.chooseReciter(index); }));
    connect(sora_cb, &QComboBox::activated, this,
            guarded([this](int item) { m_session.chooseSoraItem(item); }));
    // The user's typing only: what the session shows is written with the handlers detached.
    connect(aya_ed, &QLineEdit::textEdited, this, guarded([this](const QString &text) {
                bool number = false;
                if (const int aya = text.toInt(&number); number)
                    aya_ed->setVisible(aya != 0);
                m_session.typeAya(text);
            }));
    connect(aya_ud, &UpDown::clicked, this,
            guarded([this] { m_session.stepAya(aya_ud->position()); }));

    // Highlight ratio.
    TrackBar1->setRange(ratioMinimum, ratioMaximum);
    TrackBar1->setSingleStep(1);
    TrackBar1->setValue(ratioMinimum);
    TrackBar1->setLayoutDirection(Qt::LeftToRight);
    connect(TrackBar1, &QSlider::valueChanged, this, guarded([this] { TrackBar1Change(); }));
    connect(pageNum_ed, &QLineEdit::textEdited, this,
            guarded([this](const QString &text) { m_session.typePage(text); }));

    // The translation strip: a vertical bar when the picture is taller, never a horizontal one.
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox1->setLayoutDirection(Qt::LeftToRight);
    ScrollBox1->setWidgetResizable(false);
    fillWith(ScrollBox1->viewport(), translationBackground);
    fillWith(ScrollBox1->widget(), translationBackground);
    ScrollBox1->widget()->resize(ScrollBox1->size());

    // The option fields: plain edits on sunken panels, read-only until range mode.
    m_optionControls = {{{fromAya_ed, fromAya_ud, fromAya_pn},
                         {toAya_ed, toAya_ud, toAya_pn},
                         {NoOfAyaRepeat_ed, NoOfAyaRepeat_ud, NoOfAyaRepeat_pn},
                         {times_ed, times_ud, times_pn},
                         {delay_ed, delay_ud, delay_pn}}};
    for (RepeatField field : repeatFields) {
        const OptionControls &o = m_optionControls[std::size_t(field)];
        o.edit->setMaxLength(3);
        fillWith(o.edit, optionPanelColour);
        connect(o.edit, &QLineEdit::textEdited, this, guarded([this, field](const QString &text) {
                    m_session.typeOption(field, text);
                }));
        connect(o.upDown, &UpDown::clicked, this, guarded([this, field, o] {
                    m_session.clickOptionArrow(field, o.upDown->position());
                }));
        showOptionField(field, m_session.options().field(field));
    }
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(continuePlay_rb),
                               static_cast<QAbstractButton *>(ayaAya_rb),
                               static_cast<QAbstractButton *>(continueAya_rb),
                               static_cast<QAbstractButton *>(ayaAndTargamaSound_rb)})
        fillWith(b, optionButtonColour);
    continuePlay_rb->setChecked(true);
    ayaAndTargamaSound_rb->setChecked(true);
    const std::pair<QRadioButton *, PlayMode> modes[] = {{continuePlay_rb, PlayMode::Continuous},
                                                         {ayaAya_rb, PlayMode::AyaByAya},
                                                         {continueAya_rb, PlayMode::Range}};
    for (const auto &[button, mode] : modes)
        connect(button, &QRadioButton::toggled, this, guarded([this, mode](bool on) {
                    if (on)
                        m_session.setMode(mode);
                }));
    connect(ayaAndTargamaSound_rb, &QCheckBox::toggled, this,
            guarded([this](bool on) { m_session.setTranslationSound(on); }));


    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));
    Timer1->start();
}

void Tamm_frm::installPictureButtons()
{
    m_buttons = new PictureButtonGroup(
        this, [this] { return m_resLib; }, [this] { return m_language; });
    const auto captions = [this](const char *arabic, const char *russian) {
        return ButtonCaptions{m_controls.value(QLatin1String(arabic)),
                              m_controls.value(QLatin1String(russian))};
    };
    // The transport buttons keep their active face while the mouse moves over them.
    const auto rule = [this](TransportButton button) {
        const auto at = [this, button](FaceMoment moment) {
            return [this, button, moment] {
                return activeFace(button, moment, m_session.transportState());
            };
        };
        return FaceRule{at(FaceMoment::Enter), at(FaceMoment::Leave), at(FaceMoment::Release)};
    };

    // In the order the window hooks them.
    connect(m_buttons->add(printTargama_im, resid::printTargamaFaces), &PictureButton::clicked,
            this, guarded([this] { printTargama_imClick(); }));
    connect(m_buttons->add(quranIndex_im, resid::quranIndexFaces), &PictureButton::clicked, this,
            guarded([this] { quranIndex_imClick(); }));
    connect(m_buttons->add(playTargamaSoun_bt, resid::playTargamaFaces,
                           captions("playTargama_ara_im", "playTargama_rus_im"),
                           rule(TransportButton::PlayTargama)),
            &PictureButton::clicked, this, guarded([this] { m_session.playTranslation(); }));
    connect(m_buttons->add(help_im, resid::helpFaces), &PictureButton::clicked, this,
            guarded([this] { help_imClick(); }));
    connect(m_buttons->add(color_bt_im, resid::colorFaces), &PictureButton::clicked, this,
            guarded([this] { color_bt_imClick(); }));
    connect(m_buttons->add(nextHalf_im, resid::nextHalfFaces,
                           captions("prevHalf_ara_im", "prevHalf_rus_im")),
            &PictureButton::clicked, this, guarded([this] { m_session.stepHalf(false); }));
    connect(m_buttons->add(prevHalf_im, resid::prevHalfFaces,
                           captions("nextHalf_ara_im", "nextHalf_rus_im")),
            &PictureButton::clicked, this, guarded([this] { m_session.stepHalf(true); }));
    connect(m_buttons->add(close_bt, resid::closeFaces), &PictureButton::clicked, this,
            guarded([this] { close_btClick(); }));
    connect(m_buttons->add(group_bt_im, resid::groupFaces), &PictureButton::clicked, this,
            guarded([this] { group_bt_imClick(); }));
    connect(m_buttons->add(repeatAya_bt_im, resid::repeatAyaFaces,
                           captions("repeatAya_ara_im", "repeatAya_rus_im"),
                           rule(TransportButton::RepeatAya)),
            &PictureButton::clicked, this, guarded([this] { m_session.repeat(); }));
    m_buttons->add(currentPage_bt_im, std::nullopt,
                   captions("currentPage_ara_im", "currentPage_rus_im"));
    connect(m_buttons->add(firstSora_bt_im, resid::firstSoraFaces,
                           captions("firstSora_im", "firstSora_rus_im")),
            &PictureButton::clicked, this, guarded([this] { m_session.soraButton(SoraButton::First); }));
    connect(m_buttons->add(prevSora_bt_im, resid::prevSoraFaces,
                           captions("prevSora_im", "prevSora_rus_im")),
            &PictureButton::clicked, this, guarded([this] { m_session.soraButton(SoraButton::Previous); }));
    connect(m_buttons->add(stop_bt_im, resid::stopFaces, captions("stop_im", "stop_rus_im")),
            &PictureButton::clicked, this, guarded([this] { m_session.stop(); }));
    connect(m_buttons->add(playAya_bt_im, resid::playAyaFaces,
                           captions("playAya_im", "playAya_rus_im"),
                           rule(TransportButton::PlayAya)),
            &PictureButton::clicked, this, guarded([this] { m_session.play(); }));
    connect(m_buttons->add(pause_bt_im, resid::pauseFaces, captions("pause_im", "pause_rus_im"),
                           rule(TransportButton::Pause)),
            &PictureButton::clicked, this, guarded([this] { m_session.pause(); }));
    connect(m_buttons->add(nextSora_bt_im, resid::nextSoraFaces,
                           captions("nextSora_im", "nextSora_rus_im")),
            &PictureButton::clicked, this, guarded([this] { m_session.soraButton(SoraButton::Next); }));
    connect(m_buttons->add(lastSora_bt_im, resid::lastSoraFaces,
                           captions("lastSora_im", "lastSora_rus_im")),
            &PictureButton::clicked, this, guarded([this] { m_session.soraButton(SoraButton::Last); }));
}

// The keys: the reading keys through their picture buttons, the learner's through their tools.
void Tamm_frm::installKeys()
{
    KeyTargets targets;
    targets.buttons = m_buttons;
    targets.soundOpen = [this] { return m_session.soundOpen(); };
    targets.reciting = [this] { return m_session.reciting(); };
    targets.tool = [this](const char *tool) { m_tools->run(tool); };
    targets.zoom = [this](bool larger) { changeZoom(larger); };
    targets.tempo = [this](bool faster) { faster ? tempo_pn->faster() : tempo_pn->slower(); };
    targets.quit = [this] {
        close();
        requestTermination(0);
    };
    m_keys = new KeyRouting(this, PaintBox1, std::move(targets), {pageNum_ed, aya_ed}, pageNum_ed);
}

// Every control's name and description for screen readers and the tooltips, in the interface
// language; the picture items of the lists get texts that are spoken and never drawn.
void Tamm_frm::nameControls()
{
    applyControlTexts(this, ReadingTexts::controls(), m_language);
    for (int item = 0; item < sora_cb->count(); ++item)
        sora_cb->setItemText(item, ReadingTexts::soraItem(soraOfItem(item), m_language));
    for (int item = 0; item < telawaBy_cb->count(); ++item)
        telawaBy_cb->setItemText(item, ReadingTexts::reciterItem(item + 1, m_language));
    nameUpDownArrows(this, m_language);
    tellPlace(m_session.place());
}

// What the session says, drawn on the controls.
void Tamm_frm::connectSession()
{
    ReadingSession *s = &m_session;
    connect(s, &ReadingSession::placeChanged, this, &Tamm_frm::showPlace);
    connect(s, &ReadingSession::pageImageChanged, PaintBox1, &PageView::setImage);
    connect(s, &ReadingSession::pageLabelsChanged, this, [this](int ayaPage, int viewPage) {
        pageNum_lb->setText(QString::number(ayaPage));
        if (!pageNum_ed->hasFocus() || pageNum_ed->text() != QString::number(viewPage))
            pageNum_ed->setText(QString::number(viewPage));
    });
    connect(s, &ReadingSession::typedPageShown, this, [this] { m_keys->setCaretVisible(false); });
    connect(s, &ReadingSession::translationChanged, this, &Tamm_frm::showTranslation);
    connect(s, &ReadingSession::nightChanged, this, &Tamm_frm::showNight);
    connect(s, &ReadingSession::transportPicturesChanged, this, &Tamm_frm::showTransportPictures);
    connect(s, &ReadingSession::repeatEnabledChanged, repeatAya_bt_im, &QWidget::setEnabled);
    connect(s, &ReadingSession::optionFieldChanged, this, &Tamm_frm::showOptionField);
    connect(s, &ReadingSession::invalidEntry, this, guarded([this] { showInvalidEntryMessage(); }));
    connect(s, &ReadingSession::fault, this,
            [](const QString &text) { userDialogs().exception(text); });
    repeatAya_bt_im->setEnabled(m_session.repeatEnabled());
}

void Tamm_frm::FormCreate()
{
    currTime_lb->setText(clockText());
    applyLanguage();
    m_resLib = loadLanguageLibrary(m_language, m_setup.workingDir);
    openingtrace::phase(QStringLiteral("library loaded"));
    // A damaged picture is reported once, when all are loaded, and leaves its place (or its
    // list item, still named for screen readers) without a picture; the window opens.
    FirstFault pictureFault;
    if (m_resLib)
        pictureFault.run([this] { loadWindowPictures(); });

    // The selector lists need no table.
    for (int reciter = 1; reciter <= 4; ++reciter) {
        telawaBy_cb->addItem(QString());
        auto picture = std::make_unique<ImageControl>();
        pictureFault.run(
            [&] { loadResJpeg(m_resLib, picture.get(), resid::reciterItem(reciter)); });
        m_reciterPictures.push_back(std::move(picture));
    }
    for (int item = 0; item < soraItemCount; ++item) {
        auto picture = std::make_unique<ImageControl>();
        pictureFault.run(
            [&] { loadResJpeg(m_resLib, picture.get(), resid::surahItem(soraOfItem(item))); });
        m_soraPictures.push_back(std::move(picture));
        sora_cb->addItem(QString());
    }
    openingtrace::phase(QStringLiteral("pictures decoded"));
    pictureFault.show(m_language);
    QList<QImage> reciters;
    for (const auto &picture : m_reciterPictures)
        reciters << picture->picture();
    telawaBy_cb->setItemPictures(reciters);
    QList<QImage> soras;
    for (const auto &picture : m_soraPictures)
        soras << picture->picture();
    sora_cb->setItemPictures(soras);
    telawaBy_cb->setCurrentIndex(1);
    sora_cb->setCurrentIndex(0);
    showAyaNumber(m_session.currAya());
    aya_ud->setRange(1, ayaCount(1));
    aya_ud->setPosition(m_session.currAya());

    pageNum_ed->setText(QString::number(m_session.currPage()));
    highlightFactor_lb->setText(QStringLiteral("%1 % ").arg(TrackBar1->value()));
    fillWith(TrackBar1, trackBarColour);
    buildTempo();
    LearnerToolsSetup learner = m_setup.learner;
    learner.language = m_language;
    learner.workingDir = m_setup.workingDir;
    m_tools = new LearnerTools(std::move(learner), m_session, PaintBox1,
                               [this] { return m_resLib; }, this);
    auto *follow = new QTimer(this);
    follow->setObjectName(QStringLiteral("translationFollow"));
    follow->setInterval(250);
    connect(follow, &QTimer::timeout, this, [this] { followTranslation(); });
    follow->start();
    try {
        m_session.open();
    } catch (const std::exception &error) {
        // What could not be opened is said; the window opens with what could.
        showException(error, m_language);
    }
    openingtrace::phase(QStringLiteral("tables opened, the first half page drawn"));
    // The surah list's items, as a screen reader speaks them, say the surahs' names too.
    for (int item = 0; item < sora_cb->count(); ++item) {
        const int sora = soraOfItem(item);
        sora_cb->setItemText(item, ReadingTexts::soraItem(sora, m_language,
                                                          m_tools->surahNames().name(sora, m_language)));
    }
    // The reciter list's own item, whatever language the table puts first.
    m_session.chooseReciter(telawaBy_cb->currentIndex());
    m_settings.restore(m_session, *this, *tempo_pn);
    // The strip and the learner's windows as the page: by day or by night as it was kept, even
    // when an earlier window left them otherwise.
    showNight(m_session.night());
    QStringList names;
    for (const LanguageItem &item : m_session.languages())
        names << item.langname;
    langNames_cb->addItems(names);
    langNames_cb->setCurrentIndex(names.isEmpty() ? -1 : 0);
    PaintBox1->setImage(m_session.pageImage());
}

void Tamm_frm::applyLanguage()
{
    const bool russian = m_language == InterfaceLanguage::Russian;
    for (QWidget *w : std::initializer_list<QWidget *>{highlightFactor_lb, currTime_lb, pageNum_lb,
                                                       pageNum_ed, times_ed, delay_ed, aya_ed,
                                                       toAya_ed, fromAya_ed}) {
        // Arabic keeps the reading order right to left without moving the text; Russian reads
        // left to right. Alignment is absolute in both, so the numbers stay at the left.
        w->setLayoutDirection(russian ? Qt::LeftToRight : Qt::RightToLeft);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        else if (auto *label = qobject_cast<QLabel *>(w))
            label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
    if (russian) {
        // Stays for the rest of the run. An Arabic default is never set: its numbers would
        // come out in Arabic-Indic digits.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        useQtTranslations(InterfaceLanguage::Russian);
    }
}

void Tamm_frm::loadWindowPictures()
{
    loadResJpeg(m_resLib, partPich_im, resid::surahTitle(1));
    loadResJpeg(m_resLib, soraPich_im, resid::surahTitle(1));
    loadResJpeg(m_resLib, color_control_im, resid::colourPanel);
    loadResJpeg(m_resLib, dumy_im, resid::selectorPanel);
    loadResJpeg(m_resLib, telawa_control_im, resid::recitationPanel);
    loadResJpeg(m_resLib, targama_control_im, resid::translationPanel);
    m_buttons->loadNormalFaces();
}

void Tamm_frm::showEvent(QShowEvent *event)
{
    ModalWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    openingtrace::phase(QStringLiteral("window shown"));
    // Mapped once the window system exposes it.
    if (QWindow *window = windowHandle())
        window->installEventFilter(this);
    PaintBox1->setFocus(Qt::OtherFocusReason);
    qCDebug(lcReading).noquote() << QStringLiteral("reading window shown with %1:%2 and %3/%4 on view")
                                        .arg(m_session.currSora())
                                        .arg(m_session.currAya())
                                        .arg(m_session.currPage())
                                        .arg(m_session.currHalf());
    // Once the page has been painted: the sound output does not hold the window's first
    // paint, nor (started step by step in the background) the input that comes after it. A
    // window system that never paints the page gets it a moment later.
    connect(PaintBox1, &PageView::firstPainted, this, &Tamm_frm::startSound, Qt::QueuedConnection);
    QTimer::singleShot(firstPaintWaitMs, this, &Tamm_frm::startSound);
}

void Tamm_frm::startSound()
{
    if (m_soundStarted || m_closed)
        return;
    m_soundStarted = true;
    runGuarded([this] {
        m_session.startAudio();
        applyTempo();
        m_tools->setOnScreen(true);
    });
}

void Tamm_frm::closeEvent(QCloseEvent *event)
{
    FormClose();
    ModalWindow::closeEvent(event);
}

void Tamm_frm::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    Timer1->stop();
    if (m_tools)
        m_tools->setOnScreen(false);
    m_settings.keep(m_session, *this, *tempo_pn);
    m_session.close();
}

bool Tamm_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        openingtrace::phase(QStringLiteral("mapped"));
    }
    if (watched == main_services_im && event->type() == QEvent::MouseMove)
        main_services_im->setCursor(Qt::ArrowCursor);
    return ModalWindow::eventFilter(watched, event);
}

// --- Drawing what the session says ----------------------------------------------------------

// The selectors as the place has them: the surah item, the ayah's bounds and number, the titles.
void Tamm_frm::showPlace(const ReadingPlace &place)
{
    const PlaceControls c = placeControls(place);
    sora_cb->setCurrentIndex(c.soraItem < sora_cb->count() ? c.soraItem : -1);
    aya_ud->setRange(c.ayaMinimum, c.ayaMaximum);
    if (c.ayaShown >= 0)
        showAyaNumber(c.ayaShown);
    if (c.titleSora != m_titleSora) {
        m_titleSora = c.titleSora;
        showSoraTitle(c.titleSora);
    }
    tellPlace(place);
}

// The page view's name is the place on view: a screen reader hears it on Tab, and again, as
// the name changes, whenever the place does.
void Tamm_frm::tellPlace(const ReadingPlace &place)
{
    if (!isReaderSora(place.sora))
        return;
    const QString text = ReadingTexts::placeText(place.sora, place.aya, place.page, m_language,
                                                 m_tools->surahNames().name(place.sora, m_language));
    if (text == PaintBox1->accessibleName())
        return;
    PaintBox1->setAccessibleName(text); // which the toolkit announces as a name change
}

void Tamm_frm::showAyaNumber(int aya)
{
    const QSignalBlocker detached(aya_ed);
    aya_ud->setPosition(aya);
    if (aya_ed->text() != QString::number(aya))
        aya_ed->setText(QString::number(aya));
    aya_ed->setVisible(aya != 0);
}

void Tamm_frm::showSoraTitle(int sora)
{
    if (!isReaderSora(sora)) {
        soraPich_im->setPicture(QImage());
        partPich_im->setPicture(QImage());
        return;
    }
    loadResJpeg(m_resLib, soraPich_im, resid::surahTitle(sora));
    loadResJpeg(m_resLib, partPich_im, sora == 1 ? resid::surahTitle(1) : resid::partTitle);
}

// While a sound plays, the translation strip keeps the part heard in view.
void Tamm_frm::followTranslation()
{
    QScrollBar *bar = ScrollBox1->verticalScrollBar();
    TaudioPlayer *player = m_session.player();
    if (!player || !player->opened() || bar->maximum() <= 0)
        return;
    // Asked of the device alone: the player's own state stays as its handlers leave it.
    AudioMode mode = AudioMode::Closed;
    quint32 position = 0, length = 0;
    if (player->device().mode(mode) != 0 || mode != AudioMode::Playing ||
        player->device().position(position) != 0 || player->device().length(length) != 0)
        return;
    bar->setValue(translationScroll(ScrollBox1->widget()->height(),
                                    ScrollBox1->viewport()->height(), position, length));
}

void Tamm_frm::showTranslation(const QImage &picture)
{
    Image2->setPicture(picture);
    Image2->setControlSize(picture.width(), picture.height());
    QWidget *strip = ScrollBox1->widget();
    // The box has no frame: before it is first laid out its viewport is not yet its size.
    strip->resize(ScrollBox1->width(),
                  std::max(translationTop + picture.height(), ScrollBox1->height()));
    ScrollBox1->verticalScrollBar()->setValue(0);
    Image2->update();
}

void Tamm_frm::showTransportPictures(const TransportPictures &pictures)
{
    loadResBitmap(m_resLib, pause_bt_im, pictures.pause);
    loadResBitmap(m_resLib, playAya_bt_im, pictures.playAya);
    loadResBitmap(m_resLib, playTargamaSoun_bt, pictures.playTargama);
    loadResBitmap(m_resLib, repeatAya_bt_im, pictures.repeatAya);
}

void Tamm_frm::showOptionField(RepeatField field, const OptionFieldState &state)
{
    const OptionControls &o = m_optionControls[std::size_t(field)];
    {
        const QSignalBlocker detached(o.edit);
        if (o.edit->text() != state.text)
            o.edit->setText(state.text);
    }
    o.upDown->setRange(state.minimum, state.maximum);
    o.upDown->setPosition(state.position);
    o.edit->setReadOnly(state.readOnly);
    o.upDown->setEnabled(state.upDownEnabled);
    o.panel->setEnabled(state.panelEnabled);
}

void Tamm_frm::showInvalidEntryMessage()
{
    if (m_setup.showErrorMsg)
        m_setup.showErrorMsg(this);
    else
        showErrorMsg(this, m_resLib, m_language);
}

// --- The window's own handlers --------------------------------------------------------------

void Tamm_frm::TrackBar1Change()
{
    m_session.setHighlightRatio(TrackBar1->value());
    highlightFactor_lb->setText(QStringLiteral("%1 % ").arg(m_session.highlightRatio()));
}

void Tamm_frm::color_bt_imClick()
{
    QColor colour = m_session.highlightColour();
    const bool chosen =
        m_setup.chooseColour
            ? m_setup.chooseColour(this, colour)
            : [&] {
                  const QColor picked = QColorDialog::getColor(colour, this);
                  if (picked.isValid())
                      colour = picked;
                  return picked.isValid();
              }();
    m_session.setHighlightColour(chosen ? colour : QColor());
}

void Tamm_frm::close_btClick()
{
    close();
}

void Tamm_frm::changeZoom(bool larger)
{
    // Only a zoom at which the window fits the screen it is on is offered.
    QSize screen = m_setup.screenPixels ? m_setup.screenPixels() : QSize();
    if (!m_setup.screenPixels)
        if (const QScreen *on = this->screen())
            screen = on->availableGeometry().size() * on->devicePixelRatio();
    m_settings.changeZoom(larger, screen);
}

void Tamm_frm::Timer1Timer()
{
    currTime_lb->setText(clockText());
}

// --- The windows it opens -------------------------------------------------------------------

void Tamm_frm::quranIndex_imClick()
{
    openSurahIndex(this, m_resLib, m_language, m_setup.openContent, m_session);
}

void Tamm_frm::printTargama_imClick()
{
    openPrintRangeDialog(this, m_resLib, m_language, m_session.currSora());
}

void Tamm_frm::help_imClick()
{
    openUserGuide(this, m_language);
}

void Tamm_frm::group_bt_imClick()
{
    // Over the page view's top-left corner.
    openCredits(this, m_resLib, m_language, PaintBox1->mapToGlobal(QPoint(0, 0)));
}

// --- The look and the tempo ----------------------------------------------------------------

// The translation strip and the learner's windows take the page's look.
void Tamm_frm::showNight(bool on)
{
    const QColor strip = winColor(translationBackground);
    const QColor shown = on ? nightColour(strip, lowestHighlightRatio) : strip;
    for (QWidget *w : {ScrollBox1->viewport(), ScrollBox1->widget()})
        fillWith(w, toWinColor(shown));
    readerstyle::setNight(on);
}

// Beside the recitation options (right column, under their panel).
void Tamm_frm::buildTempo()
{
    tempo_pn = new TempoControl(m_language, this);
    tempo_pn->setGeometry(735, 512, 121, 30);
    tempo_pn->show();
    connect(tempo_pn, &TempoControl::tempoChosen, this, [this] { applyTempo(); });
}

// The tempo goes to the sound device for the recitation; the spoken translation keeps its own.
void Tamm_frm::applyTempo()
{
    if (TaudioPlayer *player = m_session.player()) {
        player->device().setTempoFilter(isRecitationSound);
        player->device().setTempo(tempo_pn->tempo());
    }
}

void openReadingWindow(QWidget *owner, ReadingWindowSetup setup)
{
    openModal(amm_frm, std::move(setup), owner);
}
