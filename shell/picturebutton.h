// Picture buttons: image controls whose faces come from the window's interface library. The
// hover face and the hand cursor on entering, the normal face and the arrow on leaving, the
// pressed face while a mouse button is held, a click when the left button is released inside,
// the caption picture of the interface language while hovered, and state rules that put an
// active face in place of the normal or hover one. Every face change decodes its picture from
// the library again.
// To assistive technology a picture button is a button: role Button with a press action that
// makes its click, reached with Tab, pressed with Space or Enter while it has the keyboard, and
// drawn with a focus ring then.
#pragma once

#include "shell/imagecontrol.h"
#include "shell/interfacelanguage.h"
#include "shell/resourceids.h"
#include "shell/resourcelibrary.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <optional>

class PictureButtonGroup;

// The caption pictures a button shows while hovered, one per interface language.
struct ButtonCaptions
{
    QWidget *arabic = nullptr;
    QWidget *russian = nullptr;
};

// Active faces: each function, when set, names the face to show instead of the hover face on
// entering, the normal face on leaving, or the normal face on release; nullopt keeps the usual.
struct FaceRule
{
    std::function<std::optional<int>()> onEnter;
    std::function<std::optional<int>()> onLeave;
    std::function<std::optional<int>()> onRelease;
};

class PictureButton : public QObject
{
    Q_OBJECT
public:
    ImageControl *control() const { return m_control; }
    // nullopt for a button that only shows its caption and the hand cursor.
    std::optional<resid::Faces> faces() const { return m_faces; }
    // Loads face `id` from the group's library into the control (sized by the picture). A face
    // that does not decode leaves the control as it was and is reported once by the group.
    void loadFace(int id);
    void loadNormalFace();
    // A click without the mouse (a key standing for the button, Space or Enter while it has
    // the keyboard, a screen reader's press action): the same click when the control is
    // enabled, with no face change of its own.
    void click();

    // The picture button a control stands for; nullptr for any other control.
    static PictureButton *of(const QObject *control);

signals:
    // The left button was pressed and released inside the enabled control.
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class PictureButtonGroup;
    PictureButton(PictureButtonGroup &group, ImageControl *control,
                  std::optional<resid::Faces> faces, ButtonCaptions captions, FaceRule rule);

    void entered();
    void left();
    void pressed();
    void released(bool click);

    PictureButtonGroup &m_group;
    QPointer<ImageControl> m_control;
    std::optional<resid::Faces> m_faces;
    ButtonCaptions m_captions;
    FaceRule m_rule;
    bool m_leftHeld = false;
};

// The picture buttons of one window: its library, its language, its captions.
class PictureButtonGroup : public QObject
{
    Q_OBJECT
public:
    // `library` and `language` are asked at every change, since a window may load another
    // library or change its language while its buttons live.
    PictureButtonGroup(QObject *parent, std::function<ResLibHandle()> library,
                       std::function<InterfaceLanguage()> language);

    PictureButton *add(ImageControl *control, std::optional<resid::Faces> faces,
                       ButtonCaptions captions = {}, FaceRule rule = {});
    PictureButton *button(const QString &controlName) const;
    const QList<PictureButton *> &buttons() const { return m_buttons; }

    // Hides every caption picture, the Arabic ones first, each column in the order the buttons
    // were added.
    void hideCaptions();
    // Loads the normal face of every button that has faces.
    void loadNormalFaces();

    ResLibHandle library() const { return m_library(); }
    InterfaceLanguage language() const { return m_language(); }

    // Shows the report of a damaged face, the first time only for each id.
    void reportDamagedFace(int id, const std::exception &error);

private:
    std::function<ResLibHandle()> m_library;
    std::function<InterfaceLanguage()> m_language;
    QList<PictureButton *> m_buttons;
    QSet<int> m_reportedFaces;
};
