// Diagnostics category of the index subsystem.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcIndex)
