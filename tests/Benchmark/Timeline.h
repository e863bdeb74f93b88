// What the benchmark thread did, in order: each wall-clock stamp and each random draw, as runs of
// the same kind ("1 stamp, 4 draws, 1 stamp, ..."). Written from any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <ostream>
#include <vector>

struct TimelineEntry {
    enum Kind { Stamp, Draw };
    Kind kind;
    uint64_t count;
    bool operator==(const TimelineEntry&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TimelineEntry& entry)
{
    return out << entry.count << (entry.kind == TimelineEntry::Stamp ? " stamp" : " draw") << (entry.count == 1 ? "" : "s");
}

class Timeline {
public:
    void record(TimelineEntry::Kind kind)
    {
        std::lock_guard lock(mutex_);
        if (!entries_.empty() && entries_.back().kind == kind)
            ++entries_.back().count;
        else
            entries_.push_back({ kind, 1 });
    }
    std::vector<TimelineEntry> entries() const
    {
        std::lock_guard lock(mutex_);
        return entries_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<TimelineEntry> entries_;
};
