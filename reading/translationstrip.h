// The translation strip follows the sound: while an ayah or its spoken translation plays, the
// strip scrolls through the translation's picture at the pace of the sound, so the part being
// heard stays in view in a strip lower than the text.
#pragma once

// The strip's scroll position (0 at the top) for a picture `content` pixels high in a strip
// `view` pixels high, `position` milliseconds into a sound of `length`: the top for the first
// quarter of a view's worth of the sound, then evenly down to the bottom a little before the
// sound ends. 0 when the picture fits or the length is unknown.
int translationScroll(int content, int view, long long position, long long length);
