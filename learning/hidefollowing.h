// "Hide what follows": whether the ayat after the current one are hidden on the half page, and
// how far the learner has revealed them. The ayah the recitation reaches, or the one he clicks,
// is revealed; a new current ayah (a recitation moving on, a repeat starting over, a jump)
// hides again everything after it. The pixels themselves are drawn by hideFollowing()
// (content/inktint.h) from what this says.
#pragma once

#include "content/surahfacts.h"

#include <QObject>

class HideFollowingState : public QObject
{
    Q_OBJECT
public:
    explicit HideFollowingState(QObject *parent = nullptr) : QObject(parent) {}

    bool isOn() const { return m_on; }
    void setOn(bool on);
    void toggle() { setOn(!m_on); }

    // The current ayah moved: everything after it is hidden again.
    void follow(SoraAya current);
    // Reveals up to `place` (a click on a hidden ayah, the recitation reaching one that is not
    // current yet); never hides what is shown.
    void revealUpTo(SoraAya place);

    SoraAya current() const { return m_current; }
    // The last ayah shown: the current one, or further when more has been revealed.
    SoraAya shownUpTo() const;
    // Whether `place` is hidden now (hiding on, and the place after what is shown); a title
    // line (ayah -1) never is.
    bool hides(SoraAya place) const;

signals:
    // Something that changes the picture: on/off, or what is shown while on.
    void changed();

private:
    bool m_on = false;
    SoraAya m_current;
    SoraAya m_revealed;
};
