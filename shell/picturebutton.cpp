#include "shell/picturebutton.h"

#include "content/jpegdecoder.h"
#include "shell/readerapplication.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr char buttonProperty[] = "quranPictureButton";

// The picture button's control as assistive technology sees it: a button that can be pressed.
class PictureButtonAccessible : public QAccessibleWidget
{
public:
    explicit PictureButtonAccessible(QWidget *control)
        : QAccessibleWidget(control, QAccessible::Button)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction()) {
            if (PictureButton *button = PictureButton::of(widget()))
                button->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        return action == pressAction() ? QStringList{QStringLiteral("Space")}
                                       : QAccessibleWidget::keyBindingsForAction(action);
    }
};

QAccessibleInterface *pictureButtonAccessible(const QString &, QObject *object)
{
    if (object && object->isWidgetType() && PictureButton::of(object))
        return new PictureButtonAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

bool isPressKey(const QEvent *event)
{
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
           static_cast<const QKeyEvent *>(event)->modifiers() == Qt::NoModifier;
}

} // namespace

PictureButton::PictureButton(PictureButtonGroup &group, ImageControl *control,
                             std::optional<resid::Faces> faces, ButtonCaptions captions,
                             FaceRule rule)
    : QObject(&group), m_group(group), m_control(control), m_faces(faces), m_captions(captions),
      m_rule(std::move(rule))
{
    setObjectName(control->objectName());
    control->installEventFilter(this);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(pictureButtonAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    control->setProperty(buttonProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    // A plain widget's interface made before (a name given to the control is announced) would
    // stay cached: the next query makes the button's.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(control)) {
        if (made->role() != QAccessible::Button)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    control->setFocusPolicy(Qt::TabFocus);
    control->setProperty("focusRing", true);
    // A control that goes before its button stops being watched while it is still whole.
    connect(control, &ImageControl::destroying, this, [this] {
        if (m_control)
            m_control->removeEventFilter(this);
        m_control = nullptr;
    });
}

void PictureButton::loadFace(int id)
{
    if (!m_control)
        return;
    try {
        loadResBitmap(m_group.library(), m_control, id);
    } catch (const PictureError &error) {
        // The control keeps the face it had; a hover must not bring the report back.
        m_group.reportDamagedFace(id, error);
    }
}

void PictureButton::loadNormalFace()
{
    if (m_faces)
        loadFace(m_faces->normal);
}

static int ruledFace(const std::function<std::optional<int>()> &rule, int usual)
{
    if (rule) {
        if (const std::optional<int> active = rule())
            return *active;
    }
    return usual;
}

void PictureButton::entered()
{
    const InterfaceLanguage language = m_group.language();
    if (language != InterfaceLanguage::Arabic && language != InterfaceLanguage::Russian)
        return;
    if (m_faces)
        loadFace(ruledFace(m_rule.onEnter, m_faces->hover));
    m_control->setCursor(Qt::PointingHandCursor);
    QWidget *caption =
        language == InterfaceLanguage::Russian ? m_captions.russian : m_captions.arabic;
    if (caption)
        caption->setVisible(true);
}

void PictureButton::left()
{
    const InterfaceLanguage language = m_group.language();
    if (language != InterfaceLanguage::Arabic && language != InterfaceLanguage::Russian)
        return;
    if (m_captions.arabic || m_captions.russian)
        m_group.hideCaptions();
    if (m_faces)
        loadFace(ruledFace(m_rule.onLeave, m_faces->normal));
    m_control->setCursor(Qt::ArrowCursor);
}

void PictureButton::pressed()
{
    if (m_faces)
        loadFace(m_faces->pressed);
}

void PictureButton::released(bool click)
{
    // The click runs first, so a release rule sees the state the click has just set. The
    // click may close the window that owns this button, so look again before the face.
    QPointer<PictureButton> self(this);
    if (click)
        emit clicked();
    if (self && m_control && m_faces)
        loadFace(ruledFace(m_rule.onRelease, m_faces->normal));
}

PictureButton *PictureButton::of(const QObject *control)
{
    return control ? qobject_cast<PictureButton *>(control->property(buttonProperty).value<QObject *>())
                   : nullptr;
}

void PictureButton::click()
{
    if (m_control && m_control->isEnabled())
        emit clicked();
}

bool PictureButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Space and Enter press the button that has the keyboard, before the window's keys.
        if (isPressKey(event))
            event->accept();
        break;
    case QEvent::KeyPress:
        if (isPressKey(event) && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
            click();
            return true;
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_control->update();
        break;
    case QEvent::Enter:
        entered();
        break;
    case QEvent::Leave:
        left();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The toolkit still hands a disabled widget's presses to its filters.
        if (m_control->isEnabled()) {
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                m_leftHeld = true;
            pressed();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_control->isEnabled()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const bool click = mouse->button() == Qt::LeftButton && m_leftHeld &&
                               m_control->rect().contains(mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton)
                m_leftHeld = false;
            released(click);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

PictureButtonGroup::PictureButtonGroup(QObject *parent, std::function<ResLibHandle()> library,
                                       std::function<InterfaceLanguage()> language)
    : QObject(parent), m_library(std::move(library)), m_language(std::move(language))
{}

PictureButton *PictureButtonGroup::add(ImageControl *control, std::optional<resid::Faces> faces,
                                       ButtonCaptions captions, FaceRule rule)
{
    auto *button = new PictureButton(*this, control, faces, captions, std::move(rule));
    m_buttons.append(button);
    return button;
}

PictureButton *PictureButtonGroup::button(const QString &controlName) const
{
    for (PictureButton *b : m_buttons)
        if (b->control() && b->control()->objectName() == controlName)
            return b;
    return nullptr;
}

void PictureButtonGroup::hideCaptions()
{
    for (PictureButton *b : m_buttons)
        if (b->m_captions.arabic)
            b->m_captions.arabic->setVisible(false);
    for (PictureButton *b : m_buttons)
        if (b->m_captions.russian)
            b->m_captions.russian->setVisible(false);
}

void PictureButtonGroup::reportDamagedFace(int id, const std::exception &error)
{
    if (m_reportedFaces.contains(id))
        return;
    m_reportedFaces.insert(id);
    showException(error, language());
}

void PictureButtonGroup::loadNormalFaces()
{
    for (PictureButton *b : m_buttons)
        b->loadNormalFace();
}
