// The words of a sound device's result code for the user, in the interface language, beside the
// other fault texts of the reader.
#pragma once

#include "shell/faulttexts.h"
#include "shell/interfacelanguage.h"

#include <QString>

namespace faulttext {

// The text of a sound device's result code (playback/audioresult.h); `file` is the sound file
// involved (not named by NotOpen and NoOutput). The empty text for any other code, so the
// caller can fall back to its own "Unknown Error".
QString soundFault(InterfaceLanguage language, quint32 code, const QString &file = {});

} // namespace faulttext
