// Diagnostics category of the printing subsystem.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPrinting)
