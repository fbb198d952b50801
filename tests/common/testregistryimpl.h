#pragma once

#include "tests/common/testregistry.h"
#include <utility>
#include <vector>

namespace testing {
std::vector<std::pair<const char *, TestFactory>> &registeredTests();
}
