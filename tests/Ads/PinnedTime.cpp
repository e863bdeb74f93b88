/*
 * Keeps one second for the whole program, which time() answers while it is set; -1 stands for the
 * system clock, so a pinned second must not be negative and pins do not nest.
 */
#include "Ads/PinnedTime.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<time_t> pinned { -1 };

}

// Replaces the C library's time() in this program; clock_gettime stays the system's.
extern "C" time_t time(time_t* out)
{
    time_t now = pinned.load();
    if (now < 0) {
        timespec real {};
        clock_gettime(CLOCK_REALTIME, &real);
        now = real.tv_sec;
    }
    if (out)
        *out = now;
    return now;
}

PinnedTime::PinnedTime(time_t second)
{
    set(second);
}

PinnedTime::~PinnedTime()
{
    pinned = -1;
}

void PinnedTime::set(time_t second)
{
    pinned = second;
}

long PinnedTime::firstPick(time_t second, long count)
{
    srandom(static_cast<unsigned>(second));
    return random() % count;
}

time_t PinnedTime::secondPicking(long pick, long count, time_t from)
{
    // The pick must lie between 0 and count - 1, since only a match ends the search.
    time_t second = from;
    while (firstPick(second, count) != pick)
        ++second;
    return second;
}
