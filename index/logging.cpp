#include "index/logging.h"

Q_LOGGING_CATEGORY(lcIndex, "quran.index")
