#include "printing/logging.h"

// Diagnostics only: quiet unless QT_LOGGING_RULES asks (quran.*.debug=true).
Q_LOGGING_CATEGORY(lcPrinting, "quran.printing", QtWarningMsg)
