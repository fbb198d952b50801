#include "index/surahindexwindow.h"

#include "content/contentdatabase.h"
#include "content/dataset.h"
#include "content/datasetdesign.h"
#include "content/jpegdecoder.h"
#include "content/surahfacts.h"
#include "content/wincolor.h"
#include "index/indextexts.h"
#include "shell/guarded.h"
#include "shell/localizedmessagewindow.h"
#include "shell/readerapplication.h"
#include "shell/resourceids.h"
#include "shell/boxdialogs.h"
#include "shell/userdialogs.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

TSoraIndex_frm *SoraIndex_frm = nullptr;

const QStringList TSoraIndex_frm::rowPrefixes = {
    QStringLiteral("soraName_lb"), QStringLiteral("soraNum_lb"), QStringLiteral("NumOfAya_lb"),
    QStringLiteral("whereDescend_lb")};

namespace {

constexpr QSize windowSize(800, 600);
constexpr char tagProperty[] = "Tag";
constexpr std::uint32_t radioBackground = 7372894;

// Rows: pictures from 146, text labels from 151, 23 pixels apart.
constexpr int pictureTop = 146;
constexpr int labelTop = 151;
constexpr int rowHeight = 23;
constexpr QSize pictureSize(120, 23);
constexpr QSize labelSize(74, 23);
// The frame of the keyboard's row spans the four columns of either language.
constexpr int rowMarkerLeft = 170;
constexpr int rowMarkerWidth = 448;

// Left edge of each column (in the order of rowPrefixes) for each interface language.
constexpr int arabicLefts[] = {492, 405, 311, 176};
constexpr int russianLefts[] = {176, 311, 405, 492};

// The page arrows wear the faces of the reading window's half-page arrows.
constexpr resid::Faces prevPageFaces = resid::nextHalfFaces; // 517, 518, 519
constexpr resid::Faces nextPageFaces = resid::prevHalfFaces; // 520, 521, 522

enum Column
{
    NameColumn,
    NumberColumn,
    AyaCountColumn,
    PlaceColumn
};

bool isPictureColumn(int column)
{
    return column == NameColumn || column == PlaceColumn;
}

} // namespace

TSoraIndex_frm::TSoraIndex_frm(QWidget *owner, ResLibHandle library, InterfaceLanguage language,
                               ContentOpener openContent, SurahIndexTarget &target)
    : ModalWindow(owner, Qt::Dialog | Qt::FramelessWindowHint), m_library(std::move(library)),
      m_language(language == InterfaceLanguage::Russian ? InterfaceLanguage::Russian
                                                        : InterfaceLanguage::Arabic),
      m_openContent(std::move(openContent)), m_target(target)
{
    setObjectName(QStringLiteral("SoraIndex_frm"));
    setFixedSize(windowSize);
    setLayoutDirection(Qt::RightToLeft);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // The list has the keyboard; Tab goes on to the filters.
    setFocusPolicy(Qt::StrongFocus);
    buildControls();
    applyControlTexts(this, IndexTexts::controls(), m_language);
    runGuarded([this] { setUpTables(); }, m_language);
    installPictureButtons();
    FormCreate();

    // A focus that goes to another window of the program (the message window) brings the
    // list back to its start when the index is active again. The report of a fault of the
    // index itself is no such window: resetting the list would meet the fault again.
    m_focusWatch =
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focus) {
            m_activation.focusMoved(focus && focus != windowHandle() && !isReportBox(focus));
        });
}

TSoraIndex_frm::~TSoraIndex_frm()
{
    // Taking the window down may move the focus; this object is no longer there to hear it.
    disconnect(m_focusWatch);
    // The table closes once more on destruction; the members then go paging first, table
    // next, database last.
    if (m_table)
        m_table->close();
}

template <typename Control> Control *TSoraIndex_frm::add(Control *control, const QString &name)
{
    control->setObjectName(name);
    m_controls.insert(name, control);
    return control;
}

void TSoraIndex_frm::buildControls()
{
    // In the window's stacking order: the background at the bottom.
    Index_back_im = add(new ImageControl(this), QStringLiteral("Index_back_im"));
    Index_back_im->setAlignedToParent(true);
    Index_back_im->setStretch(true);

    soraType_im = add(new ImageControl(this), QStringLiteral("soraType_im"));
    soraType_im->move(672, 22);

    const auto radio = [this](const QString &name, QPoint at) {
        auto *button = add(new QRadioButton(this), name);
        button->setGeometry(QRect(at, QSize(14, 17)));
        QPalette palette = button->palette();
        palette.setColor(QPalette::Window, winColor(radioBackground));
        palette.setColor(QPalette::Button, winColor(radioBackground));
        button->setPalette(palette);
        button->setAutoFillBackground(true);
        return button;
    };
    makkaSora_rb = radio(QStringLiteral("makkaSora_rb"), QPoint(762, 34));
    madenahSora_rb = radio(QStringLiteral("madenahSora_rb"), QPoint(763, 68));
    // A click selects the list even on the button already checked: the activation reset
    // leaves the buttons as they are while it shows every surah again.
    connect(makkaSora_rb, &QRadioButton::clicked, this,
            guarded([this] { makkaSora_rbClick(); }, m_language));
    connect(madenahSora_rb, &QRadioButton::clicked, this,
            guarded([this] { madenahSora_rbClick(); }, m_language));

    QFont numberFont(QStringLiteral("Tahoma"));
    numberFont.setPixelSize(11);
    for (int row = 1; row <= rowCount; ++row) {
        for (int column = 0; column < rowPrefixes.size(); ++column) {
            const QString name = rowPrefixes[column] + QString::number(row);
            QWidget *control;
            if (isPictureColumn(column)) {
                auto *picture = add(new ImageControl(this), name);
                picture->setGeometry(QRect(
                    QPoint(arabicLefts[column], pictureTop + rowHeight * (row - 1)), pictureSize));
                picture->setCursor(Qt::PointingHandCursor);
                control = picture;
            } else {
                auto *label = add(new QLabel(this), name);
                label->setGeometry(QRect(
                    QPoint(arabicLefts[column], labelTop + rowHeight * (row - 1)), labelSize));
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                label->setFont(numberFont);
                control = label;
            }
            control->installEventFilter(this);
        }
    }

    // The keyboard's row: a frame over the row's four controls, in the artwork's green.
    m_rowMarker = add(new QFrame(this), QStringLiteral("rowMarker"));
    m_rowMarker->setGeometry(rowMarkerLeft, pictureTop, rowMarkerWidth, rowHeight);
    m_rowMarker->setStyleSheet(QStringLiteral(
        "QFrame#rowMarker { border: 2px solid rgb(24, 96, 56); border-radius: 3px; "
        "background: transparent; }"));
    m_rowMarker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rowMarker->hide();

    cancelButton_im = add(new ImageControl(this), QStringLiteral("cancelButton_im"));
    cancelButton_im->move(678, 528);
    prevSora_bt_im = add(new ImageControl(this), QStringLiteral("prevSora_bt_im"));
    prevSora_bt_im->move(426, 558);
    nextSora_bt_im = add(new ImageControl(this), QStringLiteral("nextSora_bt_im"));
    nextSora_bt_im->move(332, 558);
}

void TSoraIndex_frm::installPictureButtons()
{
    m_buttons = new PictureButtonGroup(
        this, [this] { return m_library; }, [this] { return m_language; });
    connect(m_buttons->add(cancelButton_im, resid::cancelFaces), &PictureButton::clicked, this,
            guarded([this] { cancelButton_imClick(); }, m_language));
    connect(m_buttons->add(prevSora_bt_im, prevPageFaces), &PictureButton::clicked, this,
            guarded([this] { prevSora_bt_imClick(); }, m_language));
    connect(m_buttons->add(nextSora_bt_im, nextPageFaces), &PictureButton::clicked, this,
            guarded([this] { nextSora_bt_imClick(); }, m_language));
}

void TSoraIndex_frm::setUpTables()
{
    // Without an opener there are no tables, as with a folder that holds none.
    m_db = m_openContent ? m_openContent() : std::make_unique<ContentDatabase>(TableFolder{});
    m_table.reset(
        makeDataset(*m_db, DatasetOwner::SurahIndex, QStringLiteral("QuranIndex_tb"), nullptr));
    m_pagingInfo = std::make_unique<PagingInfo>(*m_table, static_cast<IndexRowsView &>(*this));
}

void TSoraIndex_frm::FormCreate()
{
    // Each step on its own: a missing table still leaves the pictures and the columns in
    // place, a damaged picture still leaves the list readable.
    runGuarded([this] { openTable(); }, m_language);
    runGuarded([this] { loadWindowPictures(); }, m_language);
    arrangeColumns();
}

void TSoraIndex_frm::openTable()
{
    if (m_table)
        m_table->open();
}

void TSoraIndex_frm::loadWindowPictures()
{
    loadPicture(Index_back_im, resid::indexBackground);
    loadPicture(soraType_im, resid::surahTypePicture);
    runGuarded([this] { m_buttons->loadNormalFaces(); }, m_language);
}

void TSoraIndex_frm::loadPicture(ImageControl *control, int id)
{
    try {
        loadResJpeg(m_library, control, id);
    } catch (const PictureError &error) {
        // The control shows nothing; the user hears of each damaged picture once, however
        // often the rows are filled again.
        control->setPicture(QImage());
        control->setControlSize(0, 0);
        if (!m_reportedPictures.contains(id)) {
            m_reportedPictures.insert(id);
            showException(error, m_language);
        }
    }
}

void TSoraIndex_frm::arrangeColumns()
{
    const bool russian = m_language == InterfaceLanguage::Russian;
    const int *lefts = russian ? russianLefts : arabicLefts;
    for (int row = 1; row <= rowCount; ++row) {
        for (int column = 0; column < rowPrefixes.size(); ++column) {
            QWidget *control = rowControl(rowPrefixes[column], row);
            control->move(lefts[column], control->y());
            if (!isPictureColumn(column))
                control->setLayoutDirection(russian ? Qt::LeftToRight : Qt::RightToLeft);
        }
    }
}

QWidget *TSoraIndex_frm::rowControl(const QString &prefix, int row) const
{
    return control(prefix + QString::number(row));
}

int TSoraIndex_frm::tagOf(const QObject *control)
{
    return control ? control->property(tagProperty).toInt() : 0;
}

void TSoraIndex_frm::hideRowControls(int row)
{
    for (const QString &prefix : rowPrefixes)
        if (QWidget *c = rowControl(prefix, row))
            c->setVisible(false);
}

void TSoraIndex_frm::showRow(int row, const IndexRowContent &content)
{
    const int s = content.sora;
    if (auto *name = qobject_cast<ImageControl *>(rowControl(rowPrefixes[NameColumn], row))) {
        // Only the reader's surahs have a name picture; any other number would read some
        // other picture of the library.
        if (isReaderSora(s)) {
            loadPicture(name, resid::surahItem(s));
        } else {
            name->setPicture(QImage());
            name->setControlSize(0, 0);
        }
        name->setVisible(true);
        name->setProperty(tagProperty, s);
        name->setAccessibleName(IndexTexts::rowName(s, m_language));
        name->setAccessibleDescription(IndexTexts::rowDescription(m_language));
    }
    if (auto *number = qobject_cast<QLabel *>(rowControl(rowPrefixes[NumberColumn], row))) {
        number->setText(content.soraNumText);
        number->setVisible(true);
        number->setProperty(tagProperty, s);
        number->setAccessibleName(IndexTexts::rowNumber(s, m_language));
        number->setAccessibleDescription(IndexTexts::rowDescription(m_language));
    }
    if (auto *count = qobject_cast<QLabel *>(rowControl(rowPrefixes[AyaCountColumn], row))) {
        count->setText(content.ayaCountText);
        count->setVisible(true);
        count->setProperty(tagProperty, s);
        count->setAccessibleName(IndexTexts::rowAyaCount(content.ayaCountText, m_language));
        count->setAccessibleDescription(IndexTexts::rowDescription(m_language));
    }
    if (auto *place = qobject_cast<ImageControl *>(rowControl(rowPrefixes[PlaceColumn], row))) {
        if (content.descendOrder == 1)
            loadPicture(place, resid::meccanPicture);
        else if (content.descendOrder == 2)
            loadPicture(place, resid::medinanPicture);
        place->setVisible(true);
        place->setProperty(tagProperty, s);
        // Another value leaves the picture, and so its words, as they were.
        if (content.descendOrder == 1 || content.descendOrder == 2 ||
            place->accessibleName().isEmpty())
            place->setAccessibleName(IndexTexts::rowPlace(content.descendOrder, m_language));
        place->setAccessibleDescription(IndexTexts::rowDescription(m_language));
    }
}

bool TSoraIndex_frm::event(QEvent *event)
{
    const bool handled = ModalWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        runGuarded([this] { FormActivate(); }, m_language);
    return handled;
}

void TSoraIndex_frm::showEvent(QShowEvent *event)
{
    ModalWindow::showEvent(event);
    // The first show counts as the first activation, so the rows stand before the first
    // paint whenever the window system activates the window.
    if (!m_shownBefore && !event->spontaneous()) {
        m_shownBefore = true;
        runGuarded([this] { FormActivate(); }, m_language);
        setFocus(Qt::OtherFocusReason);
    }
}

void TSoraIndex_frm::FormActivate()
{
    if (m_activation.activated())
        quranOrder_rbClick();
}

void TSoraIndex_frm::showList(SurahList list)
{
    if (!m_table || !m_pagingInfo)
        return;
    selectSurahList(*m_table, list);
    m_pagingInfo->rebuildPages();
    m_cursor.setList(m_pagingInfo->listedSurahs());
    showChosenRow();
}

void TSoraIndex_frm::showChosenRow()
{
    if (!m_pagingInfo || m_cursor.chosen() < 0) {
        m_rowMarker->hide();
        return;
    }
    m_pagingInfo->showPageNumber(m_cursor.page());
    m_rowMarker->move(rowMarkerLeft, pictureTop + rowHeight * (m_cursor.row() - 1));
    m_rowMarker->raise();
    m_rowMarker->show();
    tellChosenRow();
}

// The marked row is what a screen reader says: its cells' words, told as the item that has
// the focus inside the list (the list itself keeps the keys), as item views tell theirs.
void TSoraIndex_frm::tellChosenRow()
{
    QStringList words;
    for (const QString &prefix : rowPrefixes) {
        if (const QWidget *cell = rowControl(prefix, m_cursor.row());
            cell && !cell->accessibleName().isEmpty())
            words << cell->accessibleName();
    }
    m_rowMarker->setAccessibleName(
        words.join(m_language == InterfaceLanguage::Russian ? QStringLiteral(", ")
                                                            : QStringLiteral("، ")));
    if (hasFocus()) {
        QAccessibleEvent focus(m_rowMarker, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void TSoraIndex_frm::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        ModalWindow::keyPressEvent(event);
        return;
    }
    switch (m_cursor.press(event->key(), event->text(), QDateTime::currentMSecsSinceEpoch())) {
    case IndexCursor::Action::None:
        ModalWindow::keyPressEvent(event);
        return;
    case IndexCursor::Action::Moved:
        runGuarded([this] { showChosenRow(); }, m_language);
        break;
    case IndexCursor::Action::Open:
        if (QWidget *name = rowControl(rowPrefixes[NumberColumn], m_cursor.row()))
            runGuarded([this, name] { soraName_lb1Click(name); }, m_language);
        break;
    case IndexCursor::Action::Close:
        close();
        break;
    }
    event->accept();
}

void TSoraIndex_frm::quranOrder_rbClick()
{
    showList(SurahList::QuranOrder);
}

void TSoraIndex_frm::makkaSora_rbClick()
{
    showList(SurahList::Meccan);
}

void TSoraIndex_frm::madenahSora_rbClick()
{
    showList(SurahList::Medinan);
}

void TSoraIndex_frm::prevSora_bt_imClick()
{
    if (m_pagingInfo)
        m_pagingInfo->movePage(PagingInfo::prevDir);
    if (m_pagingInfo && m_pagingInfo->shownPage() != m_cursor.page()) {
        m_cursor.choosePage(m_pagingInfo->shownPage());
        showChosenRow();
    }
}

void TSoraIndex_frm::nextSora_bt_imClick()
{
    if (m_pagingInfo)
        m_pagingInfo->movePage(PagingInfo::nextDir);
    if (m_pagingInfo && m_pagingInfo->shownPage() != m_cursor.page()) {
        m_cursor.choosePage(m_pagingInfo->shownPage());
        showChosenRow();
    }
}

void TSoraIndex_frm::soraName_lb1Click(QObject *sender)
{
    const int s = tagOf(sender);
    if (!isReaderSora(s)) {
        // The index stays open; the message window is its own.
        showMessageLoc(this, m_library);
        return;
    }
    m_target.setCurrSora(s);
    if (m_target.currSora() == 1)
        m_target.setCurrAya(1);
    else if (m_target.currSora() >= firstPartSora)
        m_target.setCurrAya(0); // the opening formula
    close();
    m_target.showAyaHalf();
}

void TSoraIndex_frm::cancelButton_imClick()
{
    close();
}

void TSoraIndex_frm::closeEvent(QCloseEvent *event)
{
    FormClose();
    ModalWindow::closeEvent(event);
}

void TSoraIndex_frm::FormClose()
{
    if (m_table)
        m_table->close();
    m_pagingInfo.reset();
}

bool TSoraIndex_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The row controls click like buttons: a left press and a release inside the same control.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_pressedRowControl = qobject_cast<QWidget *>(watched);
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        auto *control = qobject_cast<QWidget *>(watched);
        const bool click = mouse->button() == Qt::LeftButton && control &&
                           control == m_pressedRowControl &&
                           control->rect().contains(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton)
            m_pressedRowControl = nullptr;
        if (click)
            runGuarded([this, control] { soraName_lb1Click(control); }, m_language);
        return true;
    }
    default:
        return ModalWindow::eventFilter(watched, event);
    }
}

void openSurahIndex(QWidget *owner, const ResLibHandle &library, InterfaceLanguage language,
                    ContentOpener openContent, SurahIndexTarget &target)
{
    openModal(SoraIndex_frm, owner, library, language, std::move(openContent), target);
}
