// The house ad seeds the random generator with the current second from the C library's time().
// This test program provides its own time(): the real one, unless a test pins a second for as
// long as a PinnedTime lives, so that the first pick of a rotation can be chosen.
#pragma once

#include <ctime>

class PinnedTime {
public:
    explicit PinnedTime(time_t second);
    ~PinnedTime();
    PinnedTime(const PinnedTime&) = delete;
    PinnedTime& operator=(const PinnedTime&) = delete;

    void set(time_t second);

    // What srandom(second) then random() % count gives: the first pick of a list of count entries
    // in that second.
    static long firstPick(time_t second, long count);
    // The first second from `from` on whose first pick of a list of count entries is `pick`.
    static time_t secondPicking(long pick, long count, time_t from = 1000);
};
