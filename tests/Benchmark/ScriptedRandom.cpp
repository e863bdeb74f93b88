/*
 * Defines arc4random for the whole test program, answering from one process-wide script. A
 * ScriptedRandom puts its function and timeline into that script, and its destructor takes them
 * out; in between, draws are numbered from 0 and recorded under the script's mutex.
 */
#include "ScriptedRandom.h"

#include <dlfcn.h>
#include <mutex>
#include <stdlib.h>

namespace {

struct Script {
    std::mutex mutex;
    std::function<uint32_t(uint64_t)> valueAt;
    Timeline* timeline { nullptr };
    uint64_t draws { 0 };
    bool installed { false };
};

Script& script()
{
    // Never deleted, so a thread that still draws while the program exits finds it alive.
    static Script* instance = new Script;
    return *instance;
}

uint32_t libraryDraw()
{
    using Draw = uint32_t (*)();
    // RTLD_NEXT looks past this program's own definition; calling arc4random by name would
    // recurse.
    static Draw next = reinterpret_cast<Draw>(dlsym(RTLD_NEXT, "arc4random"));
    return next();
}

}

// Everything in this program that calls arc4random (the app's workloads) links to this one.
extern "C" uint32_t arc4random() noexcept
{
    Script& current = script();
    std::unique_lock lock(current.mutex);
    if (!current.installed)
        return libraryDraw();
    uint64_t draw = current.draws++;
    if (current.timeline)
        current.timeline->record(TimelineEntry::Draw);
    if (!current.valueAt)
        return libraryDraw();
    // Runs with the mutex held: a valueAt that itself draws would deadlock.
    return current.valueAt(draw);
}

ScriptedRandom::ScriptedRandom(std::function<uint32_t(uint64_t)> valueAt, Timeline* timeline)
{
    Script& current = script();
    std::lock_guard lock(current.mutex);
    current.valueAt = std::move(valueAt);
    current.timeline = timeline;
    current.draws = 0;
    current.installed = true;
}

ScriptedRandom::~ScriptedRandom()
{
    Script& current = script();
    std::lock_guard lock(current.mutex);
    current.valueAt = nullptr;
    current.timeline = nullptr;
    current.installed = false;
}

uint64_t ScriptedRandom::draws() const
{
    Script& current = script();
    std::lock_guard lock(current.mutex);
    return current.draws;
}
