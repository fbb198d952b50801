#include "learning/logging.h"

Q_LOGGING_CATEGORY(lcLearning, "quran.learning")
