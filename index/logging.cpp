#include "index/logging.h"

// Diagnostics only: quiet unless QT_LOGGING_RULES asks (quran.*.debug=true).
Q_LOGGING_CATEGORY(lcIndex, "quran.index", QtWarningMsg)
