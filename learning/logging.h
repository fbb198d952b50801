// Diagnostics category of the learner's tools.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLearning)
