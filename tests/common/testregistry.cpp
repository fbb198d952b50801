#include "tests/common/testregistry.h"
#include "tests/common/testregistryimpl.h"

namespace testing {

std::vector<std::pair<const char *, TestFactory>> &registeredTests()
{
    static std::vector<std::pair<const char *, TestFactory>> tests;
    return tests;
}

bool registerTest(const char *name, TestFactory factory)
{
    registeredTests().emplace_back(name, std::move(factory));
    return true;
}

} // namespace testing
