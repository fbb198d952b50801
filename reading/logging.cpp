#include "reading/logging.h"

Q_LOGGING_CATEGORY(lcReading, "quran.reading", QtWarningMsg)
