#include "shell/logging.h"

Q_LOGGING_CATEGORY(lcShell, "quran.shell")
