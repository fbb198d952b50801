#include "reading/readingkeys.h"

std::span<const ReadingKey> readingKeys()
{
    // The window reads right to left: Left goes on towards the book's end, as the arrow at the
    // left of the page does, and Right goes back.
    static const ReadingKey keys[] = {
        {QKeySequence(Qt::Key_Left), "prevHalf_im", nullptr, true},
        {QKeySequence(Qt::Key_Right), "nextHalf_im", nullptr, true},
        {QKeySequence(Qt::Key_Home), "firstSora_bt_im", nullptr, false},
        {QKeySequence(Qt::Key_End), "lastSora_bt_im", nullptr, false},
        {QKeySequence(Qt::Key_PageUp), "prevSora_bt_im", nullptr, true},
        {QKeySequence(Qt::Key_PageDown), "nextSora_bt_im", nullptr, true},
        {QKeySequence(Qt::Key_Space), "playAya_bt_im", "pause_bt_im", false},
        {QKeySequence(Qt::Key_Escape), "stop_bt_im", nullptr, false, true},
        {QKeySequence(Qt::CTRL | Qt::Key_P), "printTargama_im", nullptr, false},
        {QKeySequence(Qt::CTRL | Qt::Key_I), "quranIndex_im", nullptr, false},
        {QKeySequence(Qt::Key_F1), "help_im", nullptr, false},
        // As Linux programs do: Ctrl+W closes the window (back to the start window).
        {QKeySequence(Qt::CTRL | Qt::Key_W), "close_bt", nullptr, false},
    };
    return keys;
}

std::span<const LearnerKey> learnerKeys()
{
    static const LearnerKey keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_D), "ayahMenu"},
        {QKeySequence(Qt::CTRL | Qt::Key_H), "hideFollowing"},
        {QKeySequence(Qt::CTRL | Qt::Key_B), "bookmarks_frm"},
        {QKeySequence(Qt::CTRL | Qt::Key_G), "jump_frm"},
        {QKeySequence(Qt::CTRL | Qt::Key_R), "progress"},
        {QKeySequence(Qt::CTRL | Qt::Key_F), "find_frm"},
        {QKeySequence(Qt::CTRL | Qt::Key_N), "nightReading"},
    };
    return keys;
}

QList<QKeySequence> zoomInKeys()
{
    // Ctrl and "+" as typed on the main keyboard (with or without Shift) or the keypad.
    return {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)};
}

QList<QKeySequence> zoomOutKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_Minus)};
}

QList<QKeySequence> slowerKeys()
{
    return {QKeySequence(Qt::Key_BracketLeft)};
}

QList<QKeySequence> fasterKeys()
{
    return {QKeySequence(Qt::Key_BracketRight)};
}

QKeySequence quitKey()
{
    return QKeySequence(Qt::CTRL | Qt::Key_Q);
}

bool fieldLeavesKeyToReader(int key, Qt::KeyboardModifiers modifiers, bool typing)
{
    if (typing || (modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return key == Qt::Key_Space || key == Qt::Key_Left || key == Qt::Key_Right;
}
