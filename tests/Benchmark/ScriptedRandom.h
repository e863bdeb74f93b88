// The C library's arc4random, replaced in this test program so that a test can choose what the
// workloads draw and count the draws. Without a script every draw comes from the C library.
#pragma once

#include "Timeline.h"

#include <cstdint>
#include <functional>

class ScriptedRandom {
public:
    // Draw i gives valueAt(i); none draws from the C library (still counted and recorded).
    explicit ScriptedRandom(std::function<uint32_t(uint64_t draw)> valueAt, Timeline* timeline = nullptr);
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    uint64_t draws() const;
};
