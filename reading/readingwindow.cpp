#include "reading/readingwindow.h"

#include "content/contentdatabase.h"
#include "content/surahfacts.h"
#include "content/wincolor.h"
#include "playback/qtaudiodevice.h"
#include "playback/soundpaths.h"
#include "index/surahindexwindow.h"
#include "printing/transoptions.h"
#include "reading/navigation.h"
#include "reading/readinglayout.h"
#include "shell/artwork/builtinartwork.h"
#include "shell/creditswindow.h"
#include "shell/errormessagewindow.h"
#include "shell/guarded.h"
#include "shell/imagecontrol.h"
#include "shell/picturecombobox.h"
#include "shell/readerapplication.h"
#include "shell/resourceids.h"
#include "shell/userdialogs.h"
#include "shell/updown.h"
#include "shell/userguidewindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QTime>
#include <QTimer>
#include <QTranslator>

std::uint32_t highlightColor = 255;
Tamm_frm *amm_frm = nullptr;

namespace {

constexpr int itemHeight = 22;
constexpr int ratioMinimum = 60;
constexpr int ratioMaximum = 100;
constexpr std::uint32_t optionPanelColour = 7188334;  // the option panels and the reciter list
constexpr std::uint32_t optionButtonColour = 8421440; // the mode buttons
constexpr std::uint32_t trackBarColour = 7581550;
constexpr std::uint32_t translationBackground = 15597567;
constexpr int translationTop = 2; // Image2 inside the scroll box

QString clockText()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm"));
}

void fillWith(QWidget *widget, std::uint32_t colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, winColor(colour));
    palette.setColor(QPalette::Base, winColor(colour));
    palette.setColor(QPalette::Button, winColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Qt's own dialogs in Russian for the rest of the run, once the Russian interface is chosen.
void loadQtRussian()
{
    static QTranslator *translator = nullptr;
    if (translator)
        return;
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

// One option field of the window: its edit, its up-down and the sunken panel they stand on.
class WindowOptionField : public OptionField
{
public:
    WindowOptionField(QLineEdit *edit, UpDown *upDown, QFrame *panel)
        : m_edit(edit), m_upDown(upDown), m_panel(panel)
    {}
    QString text() const override { return m_edit->text(); }
    void setText(const QString &text) override { m_edit->setText(text); }
    void setTextDetached(const QString &text) override
    {
        const QSignalBlocker detached(m_edit);
        m_edit->setText(text);
    }
    int position() const override { return m_upDown->position(); }
    void setPosition(int position) override { m_upDown->setPosition(position); }
    int minimum() const override { return m_upDown->minimum(); }
    int maximum() const override { return m_upDown->maximum(); }
    void setRange(int minimum, int maximum) override { m_upDown->setRange(minimum, maximum); }
    bool isReadOnly() const override { return m_edit->isReadOnly(); }
    void setReadOnly(bool readOnly) override { m_edit->setReadOnly(readOnly); }
    // The controls' own flags: a disabled panel disables what stands on it as well.
    bool upDownEnabled() const override { return !m_upDown->testAttribute(Qt::WA_ForceDisabled); }
    void setUpDownEnabled(bool enabled) override { m_upDown->setEnabled(enabled); }
    bool panelEnabled() const override { return !m_panel->testAttribute(Qt::WA_ForceDisabled); }
    void setPanelEnabled(bool enabled) override { m_panel->setEnabled(enabled); }

    QLineEdit *edit() const { return m_edit; }
    UpDown *upDown() const { return m_upDown; }

private:
    QLineEdit *m_edit;
    UpDown *m_upDown;
    QFrame *m_panel;
};

} // namespace

// The page edit's caret: hidden once a typed page is shown, back on the next click or focus.
class CaretStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    bool visible = true;
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_TextCursorWidth && !visible)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

Tamm_frm::Tamm_frm(ReadingWindowSetup setup, QWidget *owner)
    : ModalWindow(owner, Qt::Dialog | Qt::FramelessWindowHint), m_setup(std::move(setup)),
      m_language(m_setup.language == InterfaceLanguage::Russian ? InterfaceLanguage::Russian
                                                                 : InterfaceLanguage::Arabic),
      m_position(static_cast<ReadingPositionView &>(*this)),
      m_follower(static_cast<HalfPageHost &>(*this))
{
    setObjectName(QStringLiteral("amm_frm"));
    setWindowTitle(QStringLiteral("Quran"));
    setFixedSize(ReadingLayout::windowSize);
    fillWith(this, 0xFFFFFF);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    buildControls();
    m_position.setCurrSora(1);
    m_position.setCurrAya(1);
    m_position.setHalfNavigating(false);
    installPictureButtons();
    FormCreate();
}

Tamm_frm::~Tamm_frm()
{
    FormClose();
    // The tables' datasets and queries go before the database they read.
    delete m_content;
    m_content = nullptr;
    m_reciterPictures.clear();
    m_soraPictures.clear();
}

// The window's design: every control of the reading layout, placed for the interface language,
// named as the layout names it.
void Tamm_frm::buildControls()
{
    using ReadingLayout::Kind;
    for (const ReadingLayout::Control &c : ReadingLayout::controls(m_language)) {
        QWidget *parent = this;
        if (!c.parent.isEmpty()) {
            QWidget *owner = m_controls.value(c.parent);
            if (auto *scroll = qobject_cast<QScrollArea *>(owner))
                parent = scroll->widget();
            else if (owner)
                parent = owner;
        }
        QWidget *widget = nullptr;
        switch (c.kind) {
        case Kind::Background:
        case Kind::Picture:
        case Kind::PictureButton:
        case Kind::Caption: {
            auto *image = new ImageControl(parent);
            if (c.kind == Kind::Background || c.kind == Kind::Caption ||
                c.name == QLatin1String("currentPage_bt_im"))
                image->setPicture(builtinImage(c.name));
            widget = image;
            break;
        }
        case Kind::PaintBox:
            widget = new PageView(parent);
            break;
        case Kind::Edit: {
            auto *edit = new QLineEdit(parent);
            edit->setFrame(false);
            edit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
            widget = edit;
            break;
        }
        case Kind::UpDown:
            widget = new UpDown(parent);
            break;
        case Kind::Label:
            widget = new QLabel(parent);
            break;
        case Kind::Combo:
            if (c.name == QLatin1String("langNames_cb"))
                widget = new QComboBox(parent);
            else
                widget = new PictureComboBox(parent);
            break;
        case Kind::Panel: {
            auto *panel = new QFrame(parent);
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            panel->setLineWidth(2);
            fillWith(panel, optionPanelColour);
            widget = panel;
            break;
        }
        case Kind::TrackBar:
            widget = new QSlider(Qt::Horizontal, parent);
            break;
        case Kind::RadioButton:
            widget = new QRadioButton(parent);
            break;
        case Kind::CheckBox:
            widget = new QCheckBox(parent);
            break;
        case Kind::ScrollBox: {
            auto *scroll = new QScrollArea(parent);
            scroll->setWidget(new QWidget);
            widget = scroll;
            break;
        }
        }
        widget->setObjectName(c.name);
        widget->setGeometry(c.rect);
        widget->setVisible(!c.hidden && c.kind != Kind::Caption);
        m_controls.insert(c.name, widget);
    }

    const auto find = [this]<typename T>(T *&member, const char *name) {
        member = qobject_cast<T *>(m_controls.value(QLatin1String(name)));
        Q_ASSERT_X(member, "Tamm_frm", name);
    };
    find(main_services_im, "main_services_im");
    find(PaintBox1, "PaintBox1");
    find(soraPich_im, "soraPich_im");
    find(partPich_im, "partPich_im");
    find(sora_cb, "sora_cb");
    find(Panel2, "Panel2");
    find(aya_ed, "aya_ed");
    find(aya_ud, "aya_ud");
    find(pageNum_ed, "pageNum_ed");
    find(pageNum_lb, "pageNum_lb");
    find(TrackBar1, "TrackBar1");
    find(highlightFactor_lb, "highlightFactor_lb");
    find(telawaBy_cb, "telawaBy_cb");
    find(langNames_cb, "langNames_cb");
    find(ScrollBox1, "ScrollBox1");
    find(Image2, "Image2");
    find(currTime_lb, "currTime_lb");
    find(ayaAndTargamaSound_rb, "ayaAndTargamaSound_rb");
    find(continuePlay_rb, "continuePlay_rb");
    find(ayaAya_rb, "ayaAya_rb");
    find(continueAya_rb, "continueAya_rb");
    find(fromAya_pn, "fromAya_pn");
    find(toAya_pn, "toAya_pn");
    find(NoOfAyaRepeat_pn, "NoOfAyaRepeat_pn");
    find(times_pn, "times_pn");
    find(delay_pn, "delay_pn");
    find(fromAya_ed, "fromAya_ed");
    find(toAya_ed, "toAya_ed");
    find(NoOfAyaRepeat_ed, "NoOfAyaRepeat_ed");
    find(times_ed, "times_ed");
    find(delay_ed, "delay_ed");
    find(fromAya_ud, "fromAya_ud");
    find(toAya_ud, "toAya_ud");
    find(NoOfAyaRepeat_ud, "NoOfAyaRepeat_ud");
    find(times_ud, "times_ud");
    find(delay_ud, "delay_ud");
    find(ayaRepeatFinished_ed, "ayaRepeatFinished_ed");
    find(targamaRepeatFinished_ed, "targamaRepeatFinished_ed");
    find(color_control_im, "color_control_im");
    find(dumy_im, "dumy_im");
    find(telawa_control_im, "telawa_control_im");
    find(targama_control_im, "targama_control_im");
    find(printTargama_im, "printTargama_im");
    find(quranIndex_im, "quranIndex_im");
    find(playTargamaSoun_bt, "playTargamaSoun_bt");
    find(help_im, "help_im");
    find(color_bt_im, "color_bt_im");
    find(nextHalf_im, "nextHalf_im");
    find(prevHalf_im, "prevHalf_im");
    find(close_bt, "close_bt");
    find(group_bt_im, "group_bt_im");
    find(repeatAya_bt_im, "repeatAya_bt_im");
    find(currentPage_bt_im, "currentPage_bt_im");
    find(firstSora_bt_im, "firstSora_bt_im");
    find(prevSora_bt_im, "prevSora_bt_im");
    find(stop_bt_im, "stop_bt_im");
    find(playAya_bt_im, "playAya_bt_im");
    find(pause_bt_im, "pause_bt_im");
    find(nextSora_bt_im, "nextSora_bt_im");
    find(lastSora_bt_im, "lastSora_bt_im");

    // The background is the window's face; the arrow on every move over it.
    main_services_im->setStretch(true);
    main_services_im->setMouseTracking(true);
    main_services_im->installEventFilter(this);

    // Layout positions are absolute: nothing is mirrored, whatever the reading order.
    setLayoutDirection(Qt::LeftToRight);

    connect(PaintBox1, &PageView::mouseDown, this,
            guarded([this](Qt::MouseButton button, QPoint at) {
                PaintBox1MouseDown(button, at.x(), at.y());
            }));

    // The selectors.
    sora_cb->setLayoutDirection(Qt::RightToLeft);
    sora_cb->setItemHeight(itemHeight);
    telawaBy_cb->setItemHeight(itemHeight);
    telawaBy_cb->setItemTop(0); // reciter pictures sit at the item's top-left corner
    fillWith(telawaBy_cb, optionPanelColour);
    connect(telawaBy_cb, &QComboBox::activated, this,
            guarded([this](int index) { m_options.telawaBy_cbChange(index); }));
    connect(sora_cb, &QComboBox::activated, this, guarded([this] { sora_cbChange(); }));
    // Edits run their handlers on every change of their text, the program's own included.
    connect(aya_ed, &QLineEdit::textChanged, this, guarded([this] { aya_edChange(); }));
    connect(aya_ud, &UpDown::clicked, this, guarded([this] { aya_udClick(); }));
    m_pageCaret = new CaretStyle;
    m_pageCaret->setParent(pageNum_ed);
    pageNum_ed->setStyle(m_pageCaret);
    pageNum_ed->installEventFilter(this);

    // Highlight ratio.
    TrackBar1->setRange(ratioMinimum, ratioMaximum);
    TrackBar1->setSingleStep(1);
    TrackBar1->setValue(ratioMinimum);
    TrackBar1->setLayoutDirection(Qt::LeftToRight);
    connect(TrackBar1, &QSlider::valueChanged, this, guarded([this] { TrackBar1Change(); }));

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
    const struct
    {
        RepeatField field;
        QLineEdit *edit;
        UpDown *upDown;
        QFrame *panel;
    } options[] = {{RepeatField::FromAya, fromAya_ed, fromAya_ud, fromAya_pn},
                   {RepeatField::ToAya, toAya_ed, toAya_ud, toAya_pn},
                   {RepeatField::NoOfAyaRepeat, NoOfAyaRepeat_ed, NoOfAyaRepeat_ud, NoOfAyaRepeat_pn},
                   {RepeatField::Times, times_ed, times_ud, times_pn},
                   {RepeatField::Delay, delay_ed, delay_ud, delay_pn}};
    for (const auto &o : options) {
        m_optionFields[std::size_t(o.field)] =
            std::make_unique<WindowOptionField>(o.edit, o.upDown, o.panel);
        o.edit->setMaxLength(3);
        fillWith(o.edit, optionPanelColour);
    }
    m_options.setStartState();
    NoOfAyaRepeat_ed->setLayoutDirection(Qt::RightToLeft);
    NoOfAyaRepeat_ed->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(continuePlay_rb),
                               static_cast<QAbstractButton *>(ayaAya_rb),
                               static_cast<QAbstractButton *>(continueAya_rb),
                               static_cast<QAbstractButton *>(ayaAndTargamaSound_rb)})
        fillWith(b, optionButtonColour);
    continuePlay_rb->setChecked(true);
    ayaAndTargamaSound_rb->setChecked(true);

    connectPlayback();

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
    const auto playing = [this] { return playerPlaying(); };
    const auto when = [](bool active, int face) {
        return active ? std::optional<int>(face) : std::nullopt;
    };

    // In the order the window hooks them.
    connect(m_buttons->add(printTargama_im, resid::printTargamaFaces), &PictureButton::clicked,
            this, guarded([this] { printTargama_imClick(); }));
    connect(m_buttons->add(quranIndex_im, resid::quranIndexFaces), &PictureButton::clicked, this,
            guarded([this] { quranIndex_imClick(); }));
    const auto targamaActive = [=, this] {
        return when(playing() && ayaAndTargamaSound_rb->isChecked(),
                    resid::playTargamaFaces.pressed);
    };
    connect(m_buttons->add(playTargamaSoun_bt, resid::playTargamaFaces,
                           captions("playTargama_ara_im", "playTargama_rus_im"),
                           FaceRule{targamaActive, targamaActive,
                                    [=] { return when(playing(), resid::playTargamaFaces.pressed); }}),
            &PictureButton::clicked, this,
            guarded([this] { m_sequencer->playTargamaSoun_btClick(); }));
    connect(m_buttons->add(help_im, resid::helpFaces), &PictureButton::clicked, this,
            guarded([this] { help_imClick(); }));
    connect(m_buttons->add(color_bt_im, resid::colorFaces), &PictureButton::clicked, this,
            guarded([this] { color_bt_imClick(); }));
    connect(m_buttons->add(nextHalf_im, resid::nextHalfFaces,
                           captions("prevHalf_ara_im", "prevHalf_rus_im")),
            &PictureButton::clicked, this, guarded([this] { nextHalf_imClick(); }));
    connect(m_buttons->add(prevHalf_im, resid::prevHalfFaces,
                           captions("nextHalf_ara_im", "nextHalf_rus_im")),
            &PictureButton::clicked, this, guarded([this] { prevHalf_imClick(); }));
    connect(m_buttons->add(close_bt, resid::closeFaces), &PictureButton::clicked, this,
            guarded([this] { close_btClick(); }));
    connect(m_buttons->add(group_bt_im, resid::groupFaces), &PictureButton::clicked, this,
            guarded([this] { group_bt_imClick(); }));
    const auto repeatActive = [=, this] {
        return when(playing() && continueAya_rb->isChecked(), resid::repeatAyaFaces.pressed);
    };
    connect(m_buttons->add(repeatAya_bt_im, resid::repeatAyaFaces,
                           captions("repeatAya_ara_im", "repeatAya_rus_im"),
                           FaceRule{repeatActive, repeatActive,
                                    [=] { return when(playing(), resid::repeatAyaFaces.pressed); }}),
            &PictureButton::clicked, this, guarded([this] { m_sequencer->repeatAya_bt_imClick(); }));
    m_buttons->add(currentPage_bt_im, std::nullopt,
                   captions("currentPage_ara_im", "currentPage_rus_im"));
    connect(m_buttons->add(firstSora_bt_im, resid::firstSoraFaces,
                           captions("firstSora_im", "firstSora_rus_im")),
            &PictureButton::clicked, this, guarded([this] { firstSora_bt_imClick(); }));
    connect(m_buttons->add(prevSora_bt_im, resid::prevSoraFaces,
                           captions("prevSora_im", "prevSora_rus_im")),
            &PictureButton::clicked, this, guarded([this] { prevSora_bt_imClick(); }));
    connect(m_buttons->add(stop_bt_im, resid::stopFaces, captions("stop_im", "stop_rus_im")),
            &PictureButton::clicked, this, guarded([this] { m_sequencer->stop_bt_imClick(); }));
    const auto playActive = [=] { return when(playing(), resid::playAyaFaces.pressed); };
    connect(m_buttons->add(playAya_bt_im, resid::playAyaFaces,
                           captions("playAya_im", "playAya_rus_im"),
                           FaceRule{playActive, playActive, playActive}),
            &PictureButton::clicked, this, guarded([this] { m_sequencer->playAya_bt_imClick(); }));
    const auto pauseActive = [=, this] { return when(playerPaused(), resid::pauseFaces.pressed); };
    connect(m_buttons->add(pause_bt_im, resid::pauseFaces, captions("pause_im", "pause_rus_im"),
                           FaceRule{pauseActive, pauseActive, pauseActive}),
            &PictureButton::clicked, this, guarded([this] { m_sequencer->pause_bt_imClick(); }));
    connect(m_buttons->add(nextSora_bt_im, resid::nextSoraFaces,
                           captions("nextSora_im", "nextSora_rus_im")),
            &PictureButton::clicked, this, guarded([this] { nextSora_bt_imClick(); }));
    connect(m_buttons->add(lastSora_bt_im, resid::lastSoraFaces,
                           captions("lastSora_im", "lastSora_rus_im")),
            &PictureButton::clicked, this, guarded([this] { lastSora_bt_imClick(); }));
}

void Tamm_frm::FormCreate()
{
    currTime_lb->setText(clockText());
    applyLanguage();
    m_resLib = loadLanguageLibrary(m_language, m_setup.workingDir);
    if (m_resLib)
        loadWindowPictures();

    openContent();

    // The selector lists need no table.
    for (int reciter = 1; reciter <= 4; ++reciter) {
        telawaBy_cb->addItem(QString());
        auto picture = std::make_unique<ImageControl>();
        loadResJpeg(m_resLib, picture.get(), resid::reciterItem(reciter));
        m_reciterPictures.push_back(std::move(picture));
    }
    for (int item = 0; item < soraItemCount; ++item) {
        auto picture = std::make_unique<ImageControl>();
        loadResJpeg(m_resLib, picture.get(), resid::surahItem(soraOfItem(item)));
        m_soraPictures.push_back(std::move(picture));
        sora_cb->addItem(QString());
    }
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
    telawaBy = 2;

    // The first paint: page 1, half 1 with the highlight of 1:1, whose translation it brings.
    PaintBox1Paint();
    connect(pageNum_ed, &QLineEdit::textChanged, this, guarded([this] { pageNum_edChange(); }));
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
        loadQtRussian();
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

void Tamm_frm::openContent()
{
    try {
        m_db = m_setup.openContent ? m_setup.openContent()
                                   : std::make_unique<ContentDatabase>(QStringLiteral("Trans_RUS"));
        m_content = new ReadingContent(*m_db, this);
        connect(m_content, &ReadingContent::translationMoved, this,
                guarded([this] { Translations_tbAfterScroll(); }));
        m_content->openTables();
    } catch (const std::exception &error) {
        // Without its tables the window still opens, with an empty page view.
        showException(error);
        return;
    }
    setCurrPage(1);
    setCurrHalf(1);
    pageNum_ed->setText(QString::number(currPage()));
    highlightFactor_lb->setText(QStringLiteral("%1 % ").arg(TrackBar1->value()));
    fillWith(TrackBar1, trackBarColour);
    try {
        m_pagePicture = m_content->firstHalfPicture();
    } catch (const std::exception &error) {
        // A damaged first picture fails that half page only.
        showException(error);
    }
    runGuarded([this] {
        const QList<LanguageItem> languages = m_content->languages();
        QStringList names;
        m_languageItems.clear();
        for (const LanguageItem &item : languages) {
            names << item.langname;
            m_languageItems << item.telawa;
        }
        langNames_cb->addItems(names);
        langNames_cb->setCurrentIndex(0);
        if (!m_languageItems.isEmpty())
            telawaBy = m_languageItems.first().TelawaBy;
    });
}

void Tamm_frm::showEvent(QShowEvent *event)
{
    ModalWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Once the window is on screen: opening the probe sound may wait for the device.
    QMetaObject::invokeMethod(this, guarded([this] { FormShow(); }), Qt::QueuedConnection);
}

void Tamm_frm::FormShow()
{
    if (m_closed)
        return;
    m_device = m_setup.makeAudioDevice ? m_setup.makeAudioDevice()
                                       : std::make_unique<QtAudioDevice>();
    m_player = std::make_unique<TaudioPlayer>(*m_device, static_cast<PlayerWindow &>(*this));
    m_follower.setPlayer(m_player.get());
    connect(m_player.get(), &TaudioPlayer::notice, m_sequencer.get(), &PlaybackSequencer::notice);
    if (const quint32 error = m_player->open(probeSoundPath(m_setup.workingDir)))
        m_player->showMciError(error);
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
    if (m_content)
        m_content->closeTables();
    m_follower.setDelayTimerEnabled(false);
    m_follower.setPlayer(nullptr);
    if (m_sequencer)
        m_sequencer->cancelPendingPlay();
    if (m_player) {
        m_player->close();
        m_player.reset();
    }
    m_device.reset();
}

bool Tamm_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == main_services_im && event->type() == QEvent::MouseMove)
        main_services_im->setCursor(Qt::ArrowCursor);
    if (watched == pageNum_ed &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        setPageCaretVisible(true);
    return ModalWindow::eventFilter(watched, event);
}

// --- Reading position on the controls -------------------------------------------------------

void Tamm_frm::setSoraItem(int item)
{
    sora_cb->setCurrentIndex(item < sora_cb->count() ? item : -1);
}

void Tamm_frm::setAyaBounds(int minimum, int maximum)
{
    for (UpDown *upDown : {aya_ud, fromAya_ud, toAya_ud})
        upDown->setRange(minimum, maximum);
}

void Tamm_frm::showAyaPosition(int aya)
{
    const QSignalBlocker detached(aya_ed);
    aya_ud->setPosition(aya);
    showAyaNumber(aya);
}

void Tamm_frm::showAyaNumber(int aya)
{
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

int Tamm_frm::firstHalfOfAya(int sora, int aya)
{
    // Before the tables open the view stays where it is.
    return contentReady() ? m_content->firstHalfOfAya(sora, aya) : currHalf();
}

// --- Page view ------------------------------------------------------------------------------

void Tamm_frm::PaintBox1Paint()
{
    std::vector<SegmentBox> boxes;
    if (contentReady() && !(currSora() == 0 || (currSora() == 1 && currAya() == 0)))
        boxes = m_content->ayaBoxes(currSora(), currAya(), currPage(), currHalf());
    PaintBox1->canvas().render(m_pagePicture, boxes, TrackBar1->value(), winColor(highlightColor));
    PaintBox1->update();
}

void Tamm_frm::highlightAya(int sora, int aya, int ratio)
{
    if (!contentReady())
        return;
    const std::vector<SegmentBox> boxes = m_content->ayaBoxes(sora, aya, currPage(), currHalf());
    PaintBox1->canvas().tint(boxes, ratio, winColor(highlightColor));
    PaintBox1->update();
}

void Tamm_frm::showHalfPicture()
{
    if (contentReady()) {
        try {
            m_pagePicture = m_content->halfPicture(currPage(), currHalf());
        } catch (const std::exception &error) {
            // A damaged picture fails its own half page: the view shows the paper, the page
            // numbers stay true, and every other half page keeps working.
            m_pagePicture = QImage();
            showException(error);
        }
    }
    PaintBox1Paint();
}

void Tamm_frm::showAyaHalf()
{
    if (!contentReady())
        return;
    const PageHalf first = m_content->firstPageHalf(currSora(), currAya());
    setCurrPage(first.page);
    setCurrHalf(first.half);
    showHalfPicture();
    PaintBox1->repaint();
    refreshPageLabels();
}

void Tamm_frm::refreshPageLabels()
{
    if (contentReady())
        pageNum_lb->setText(QString::number(m_content->firstPageOfAya(currSora(), currAya())));
    pageNum_ed->setText(QString::number(currPage()));
}

// --- Handlers -------------------------------------------------------------------------------

void Tamm_frm::PaintBox1MouseDown(Qt::MouseButton button, int x, int y)
{
    m_follower.setDelayTimerEnabled(false);
    if (continueAya_rb->isChecked())
        readRepeatOptions();
    if (button != Qt::LeftButton || !contentReady())
        return;
    const ClickHit hit = m_content->hitTest(x, y, currPage(), currHalf());
    switch (hit.kind) {
    case ClickHit::Nothing:
        return;
    case ClickHit::TitleLine:
        // The surah of a title line, without an ayah: nothing repaints, nothing plays.
        setCurrAya(-1);
        setCurrSora(hit.soranum);
        return;
    case ClickHit::Aya:
        break;
    }
    setCurrSora(hit.soranum);
    setCurrAya(hit.ayanum);
    highlightAya(currSora(), currAya(), TrackBar1->value());
    m_sequencer->playClickedAya();
}

void Tamm_frm::TrackBar1Change()
{
    if (TrackBar1->value() < ratioMinimum)
        TrackBar1->setValue(ratioMinimum);
    // Tints the kept picture again: a higher ratio adds ink at once, a lower one removes none
    // until the next full paint.
    highlightAya(currSora(), currAya(), TrackBar1->value());
    highlightFactor_lb->setText(QStringLiteral("%1 % ").arg(TrackBar1->value()));
}

void Tamm_frm::color_bt_imClick()
{
    QColor colour = winColor(highlightColor);
    const bool chosen =
        m_setup.chooseColour
            ? m_setup.chooseColour(this, colour)
            : [&] {
                  const QColor picked = QColorDialog::getColor(colour, this);
                  if (picked.isValid())
                      colour = picked;
                  return picked.isValid();
              }();
    if (chosen)
        highlightColor = toWinColor(colour);
    PaintBox1Paint();
}

void Tamm_frm::close_btClick()
{
    if (playerPlaying())
        m_player->close();
    close();
}

void Tamm_frm::Translations_tbAfterScroll()
{
    if (!m_content->translationRecord())
        return; // no translation row: the previous picture stays
    QImage picture;
    try {
        picture = m_content->translationPicture();
    } catch (const std::exception &error) {
        // Reported once while the view keeps coming back to the same damaged row.
        const QString text = QString::fromUtf8(error.what());
        if (text != m_reportedTranslationFault) {
            m_reportedTranslationFault = text;
            showException(error);
        }
        return;
    }
    m_reportedTranslationFault.clear();
    Image2->setPicture(picture);
    Image2->setControlSize(picture.width(), picture.height());
    QWidget *strip = ScrollBox1->widget();
    // The box has no frame: before it is first laid out its viewport is not yet its size.
    strip->resize(ScrollBox1->width(),
                  std::max(translationTop + picture.height(), ScrollBox1->height()));
    Image2->update();
}

void Tamm_frm::Timer1Timer()
{
    currTime_lb->setText(clockText());
}

// --- Navigation ----------------------------------------------------------------------------

void Tamm_frm::closePlaying(bool orOpen)
{
    // A move of the reading position also drops a play waiting for the end of a repeat pause.
    m_sequencer->cancelPendingPlay();
    if (!m_player)
        return;
    const AudioMode mode = m_player->getMode();
    if (mode == AudioMode::Playing || (orOpen && mode == AudioMode::Open))
        m_player->close();
}

bool Tamm_frm::checkIntText(const QString &text)
{
    return m_options.checkIntText(text);
}

void Tamm_frm::showInvalidEntryMessage()
{
    if (m_setup.showErrorMsg)
        m_setup.showErrorMsg(this);
    else
        showErrorMsg(this, m_resLib, m_language);
}

void Tamm_frm::makeFirstAyaOfHalfCurrent()
{
    const auto [sora, aya] = m_content->firstAyaOfHalf(currPage(), currHalf());
    setCurrSora(sora);
    setCurrAya(aya);
    // A half that begins with a title line begins with its surah's opening; surah 1 has none
    // of its own (its first ayah is the opening), and an ayah 0 there would leave the forward
    // step nowhere to start from.
    if (currAya() < 0)
        setCurrAya(currSora() == 1 ? 1 : 0);
}

void Tamm_frm::nextHalf_imClick()
{
    if (currSora() == 1 || !contentReady())
        return;
    stepHalf(false);
}

void Tamm_frm::prevHalf_imClick()
{
    if ((currPage() == lastPage && currHalf() == 2) || !contentReady())
        return;
    stepHalf(true);
}

void Tamm_frm::stepHalf(bool forward)
{
    setHalfNavigating(true);
    closePlaying(true);
    // From where the current ayah lies (its first page, its highest half there), not from the
    // half on view.
    const PageHalf at = m_content->firstPageHighestHalf(currSora(), currAya(), forward);
    setCurrPage(at.page);
    setCurrHalf(at.half);
    const PageHalf to = forward ? halfForward(at, currSora()) : halfBack(at);
    setCurrPage(to.page);
    setCurrHalf(to.half);
    makeFirstAyaOfHalfCurrent();
    showHalfPicture();
    setHalfNavigating(false);
    refreshPageLabels();
}

void Tamm_frm::pageNum_edChange()
{
    // Only the user's typing stops a recitation: the program rewrites the page number when a
    // recitation turns the page itself, and must not cut that recitation off.
    if (pageNum_ed->isModified())
        closePlaying();
    if (!checkIntText(pageNum_ed->text()))
        return;
    if (!pageNum_ed->isModified())
        return;
    const QString text = pageNum_ed->text();
    if (text.isEmpty() || text.size() > 5)
        return;
    const int page = text.toInt();
    if (page >= firstPage && page <= lastPage) {
        goToPage(page);
        setPageCaretVisible(false);
    }
}

void Tamm_frm::goToPage(int page)
{
    if (!contentReady())
        return;
    setCurrPage(page);
    setCurrHalf(1);
    setHalfNavigating(true);
    makeFirstAyaOfHalfCurrent();
    showHalfPicture();
    PaintBox1->repaint();
    setHalfNavigating(false);
}

bool Tamm_frm::pageCaretVisible() const
{
    return m_pageCaret->visible;
}

void Tamm_frm::setPageCaretVisible(bool visible)
{
    if (m_pageCaret->visible == visible)
        return;
    m_pageCaret->visible = visible;
    // The edit reads its caret width again on a style change.
    QEvent changed(QEvent::StyleChange);
    QCoreApplication::sendEvent(pageNum_ed, &changed);
    pageNum_ed->update();
}

void Tamm_frm::sora_cbChange()
{
    closePlaying();
    const int item = sora_cb->currentIndex();
    int base = 1;
    int lowest = 1;
    if (item != 0) {
        setCurrAya(0);
        base = firstPartSora - 1;
        lowest = 0;
    } else {
        setCurrAya(1);
    }
    const int sora = base + item;
    for (UpDown *upDown : {aya_ud, fromAya_ud, toAya_ud})
        upDown->setRange(lowest, upDown->maximum());
    setCurrSora(sora);
    for (UpDown *upDown : {aya_ud, fromAya_ud, toAya_ud})
        upDown->setRange(upDown->minimum(), ayaCount(sora));
    aya_ud->setPosition(aya_ud->minimum());
    showAyaNumber(aya_ud->position());
    showAyaHalf();
}

void Tamm_frm::soraButtonClick(int button)
{
    closePlaying();
    const std::optional<SoraAya> to = soraButtonTarget(SoraButton(button), currSora());
    if (!to)
        return;
    setCurrSora(to->sora);
    setCurrAya(to->aya);
    showAyaHalf();
}

void Tamm_frm::firstSora_bt_imClick()
{
    soraButtonClick(int(SoraButton::First));
}

void Tamm_frm::prevSora_bt_imClick()
{
    soraButtonClick(int(SoraButton::Previous));
}

void Tamm_frm::nextSora_bt_imClick()
{
    soraButtonClick(int(SoraButton::Next));
}

void Tamm_frm::lastSora_bt_imClick()
{
    soraButtonClick(int(SoraButton::Last));
}

void Tamm_frm::aya_edChange()
{
    if (!checkIntText(aya_ed->text()))
        return;
    int aya = aya_ed->text().toInt();
    aya_ed->setVisible(aya != 0);
    const int count = ayaCount(currSora());
    if (aya > count) {
        const QSignalBlocker detached(aya_ed);
        showAyaNumber(count);
        aya = count;
    }
    aya_ud->setPosition(aya);
    closePlaying();
    setCurrAya(aya_ud->position());
}

void Tamm_frm::aya_udClick()
{
    if (aya_ud->position() == 0)
        return;
    closePlaying();
    if (aya_ud->position() > ayaCount(currSora()))
        aya_ud->setPosition(ayaCount(currSora()));
    {
        const QSignalBlocker detached(aya_ed);
        showAyaNumber(aya_ud->position());
    }
    setCurrAya(aya_ud->position());
}

// --- The windows it opens -------------------------------------------------------------------

void Tamm_frm::quranIndex_imClick()
{
    SurahIndexTargetOf<Tamm_frm> target(*this);
    openSurahIndex(this, m_resLib, m_language, m_setup.openContent, target);
}

void Tamm_frm::printTargama_imClick()
{
    openPrintRangeDialog(this, m_resLib, m_language);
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

// --- Playback -------------------------------------------------------------------------------

void Tamm_frm::connectPlayback()
{
    m_sequencer = std::make_unique<PlaybackSequencer>(static_cast<PlaybackWindow &>(*this), m_options);
    // Qt clicks a checked radio button again; the mode handlers run when a mode is chosen.
    for (QRadioButton *single : {continuePlay_rb, ayaAya_rb})
        connect(single, &QRadioButton::toggled, this, guarded([this](bool on) {
                    if (on)
                        m_options.continuePlay_rbClick();
                }));
    connect(continueAya_rb, &QRadioButton::toggled, this, guarded([this](bool on) {
                if (on)
                    m_options.continueAya_rbClick();
            }));
    for (std::size_t i = 0; i < m_optionFields.size(); ++i) {
        const auto field = RepeatField(i);
        const auto &controls = static_cast<const WindowOptionField &>(*m_optionFields[i]);
        connect(controls.edit(), &QLineEdit::textChanged, this,
                guarded([this, field] { m_options.editChanged(field); }));
        connect(controls.upDown(), &UpDown::clicked, this,
                guarded([this, field] { m_options.upDownClicked(field); }));
    }
}

void Tamm_frm::highlightCurrentAya()
{
    highlightAya(currSora(), currAya(), TrackBar1->value());
}

bool Tamm_frm::continuePlayChecked() const
{
    return continuePlay_rb->isChecked();
}

bool Tamm_frm::ayaAyaChecked() const
{
    return ayaAya_rb->isChecked();
}

bool Tamm_frm::ayaAndTargamaSoundChecked() const
{
    return ayaAndTargamaSound_rb->isChecked();
}

void Tamm_frm::setRepeatButtonEnabled(bool enabled)
{
    repeatAya_bt_im->setEnabled(enabled);
}

std::optional<SpokenTranslation> Tamm_frm::spokenTranslation() const
{
    if (!contentReady())
        return std::nullopt;
    const std::optional<TranslationRecord> record = m_content->translationRecord();
    if (!record)
        return std::nullopt;
    return SpokenTranslation{record->langNum, record->soundTransFile};
}

void Tamm_frm::showTransportPicture(TransportButton button, int pictureId)
{
    ImageControl *control = nullptr;
    switch (button) {
    case TransportButton::Pause:
        control = pause_bt_im;
        break;
    case TransportButton::PlayAya:
        control = playAya_bt_im;
        break;
    case TransportButton::PlayTargama:
        control = playTargamaSoun_bt;
        break;
    case TransportButton::RepeatAya:
        control = repeatAya_bt_im;
        break;
    }
    loadResBitmap(m_resLib, control, pictureId);
}

OptionField &Tamm_frm::optionField(RepeatField field)
{
    return *m_optionFields[std::size_t(field)];
}

// --- Player and follower --------------------------------------------------------------------

bool Tamm_frm::playerPlaying()
{
    return m_player && m_player->getMode() == AudioMode::Playing;
}

bool Tamm_frm::playerPaused()
{
    return m_player && m_player->getMode() == AudioMode::Paused;
}

void Tamm_frm::setDelayTimerEnabled(bool enabled)
{
    m_follower.setDelayTimerEnabled(enabled);
}

void Tamm_frm::showTransportPictures(const TransportPictures &pictures)
{
    showTransportPicture(TransportButton::Pause, pictures.pause);
    showTransportPicture(TransportButton::PlayAya, pictures.playAya);
    showTransportPicture(TransportButton::PlayTargama, pictures.playTargama);
    showTransportPicture(TransportButton::RepeatAya, pictures.repeatAya);
}

bool Tamm_frm::continueAyaChecked() const
{
    return continueAya_rb->isChecked();
}

std::optional<AyaTurnRow> Tamm_frm::lastAyaRow(int sora, int aya)
{
    return contentReady() ? m_content->lastAyaRow(sora, aya) : std::nullopt;
}

std::optional<PageHalf> Tamm_frm::pageHalfRow(int sora, int aya)
{
    return contentReady() ? m_content->pageHalfRow(sora, aya) : std::nullopt;
}

std::optional<PageHalf> Tamm_frm::pageHalfEx2Row(int sora, int aya)
{
    return contentReady() ? m_content->pageHalfEx2Row(sora, aya) : std::nullopt;
}

void openReadingWindow(QWidget *owner, InterfaceLanguage language)
{
    ReadingWindowSetup setup;
    setup.language = language;
    openModal(amm_frm, std::move(setup), owner);
}
