#include "learning/logging.h"

// Diagnostics only: quiet unless QT_LOGGING_RULES asks (quran.*.debug=true); what the user
// must know about his files comes in a box.
Q_LOGGING_CATEGORY(lcLearning, "quran.learning", QtWarningMsg)
