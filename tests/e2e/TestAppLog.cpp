/*
 * Appends each entry, once logged, to one process-wide list created on first use.
 */
#include "TestAppLog.h"

#include <Foundation/NSLog.h>

namespace TestAppLog {

void record(const std::string& entry)
{
    NSLog("TestApp: %s", entry.c_str());
    entries().push_back(entry);
}

std::vector<std::string>& entries()
{
    static std::vector<std::string> list;
    return list;
}

}
