// The reading window's keys. Each key stands for a picture button and makes that button's
// click, so the keyboard goes through the same handlers as the mouse and keeps the same rules.
// Space is the pause button while a recitation goes on and the play button otherwise; Escape
// stops what sounds and does nothing when nothing does. The zoom
// keys are the window's own: they change the kept zoom of the whole reader, and so are the keys
// of the learner's tools.
#pragma once

#include <QKeySequence>
#include <QList>
#include <span>

struct ReadingKey
{
    QKeySequence key;
    const char *button;              // the picture button the key clicks
    const char *buttonWhileReciting; // the one it clicks while a recitation goes on, if another
    bool repeats;                    // whether holding the key clicks again and again
    bool needsSound = false;         // does nothing unless a sound is open (playing, paused)
};

std::span<const ReadingKey> readingKeys();

// The keys of the learner's tools, which have no picture button: each opens a window or a menu,
// or turns the hiding of what follows or night reading on and off. `tool` is the object name of what it opens
// or does, as ReadingTexts::learnerTools() names it.
struct LearnerKey
{
    QKeySequence key;
    const char *tool;
};

std::span<const LearnerKey> learnerKeys();

// The key that ends the program from the reading window, its place kept as on closing.
QKeySequence quitKey();

// Whether a key pressed in one of the window's fields is the reader's rather than the field's.
// A field reached with Tab only passes through: Space and the arrows keep their meaning on the
// page until the user types in it or clicks into it (`typing`); digits and Return are always
// the field's, so a typed number still goes where it says.
bool fieldLeavesKeyToReader(int key, Qt::KeyboardModifiers modifiers, bool typing);

// The keys that make the reader larger or smaller by one zoom step.
QList<QKeySequence> zoomInKeys();
QList<QKeySequence> zoomOutKeys();

// The keys that make the recitation one tempo step slower ([) or faster (]).
QList<QKeySequence> slowerKeys();
QList<QKeySequence> fasterKeys();
