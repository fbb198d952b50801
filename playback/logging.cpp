#include "playback/logging.h"

Q_LOGGING_CATEGORY(lcPlayback, "quran.playback", QtWarningMsg)
