#include "content/logging.h"

Q_LOGGING_CATEGORY(lcContent, "quran.content")
