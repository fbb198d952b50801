// Self-registering QtTest classes, so one test program per subsystem can hold several
// test classes in files of their own:
//
//     class ParadoxReaderTest : public QObject { Q_OBJECT ... };
//     QURAN_TEST(ParadoxReaderTest)
//     #include "tst_paradox.moc"
#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace testing {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

bool registerTest(const char *name, TestFactory factory);

} // namespace testing

#define QURAN_TEST(Class)                                                                          \
    static const bool Class##Registered =                                                          \
        testing::registerTest(#Class, [] { return std::unique_ptr<QObject>(new Class); });
