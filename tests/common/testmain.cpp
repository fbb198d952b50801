// Runs every registered test class. `-class <Name>` runs only that class; other arguments go
// to QtTest (for example a test function name).
#include "tests/common/testregistryimpl.h"

#include <QApplication>
#include <QTest>
#include <cstring>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args;
    QString only;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc)
            only = QString::fromLocal8Bit(argv[++i]);
        else
            args << QString::fromLocal8Bit(argv[i]);
    }
    int failures = 0;
    int ran = 0;
    for (const auto &[name, factory] : testing::registeredTests()) {
        if (!only.isEmpty() && only != QLatin1String(name))
            continue;
        std::unique_ptr<QObject> test = factory();
        // QtTest reports an exception that escapes a test function as a failure and then
        // throws it on; the other classes still run.
        try {
            failures += QTest::qExec(test.get(), args);
        } catch (...) {
            ++failures;
        }
        ++ran;
    }
    if (ran == 0) {
        qWarning("no test class matched");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
