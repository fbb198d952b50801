// The two interface languages as the rows of a data-driven test.
#pragma once

#include "shell/interfacelanguage.h"

#include <QTest>

// A column named `column` with a row for each interface language.
inline void addInterfaceLanguageRows(const char *column = "language")
{
    QTest::addColumn<InterfaceLanguage>(column);
    QTest::newRow("Arabic") << InterfaceLanguage::Arabic;
    QTest::newRow("Russian") << InterfaceLanguage::Russian;
}
