// The lock held on a class: one re-entrant lock per class, for creating its singleton.
#pragma once

#include <mutex>

template<typename Class>
std::recursive_mutex& classLock()
{
    static std::recursive_mutex lock;
    return lock;
}
