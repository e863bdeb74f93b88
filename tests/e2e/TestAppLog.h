// What the test application did, in order: each entry is also logged as "TestApp: <entry>", which
// the end-to-end driver reads; tests in the same process read the list.
#pragma once

#include <string>
#include <vector>

namespace TestAppLog {

void record(const std::string& entry);
std::vector<std::string>& entries();

}
