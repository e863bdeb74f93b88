// A per-thread stack of pools: autorelease() puts an object into the innermost one,
// and a pool releases what it holds when it goes out of scope.
#pragma once

#include <vector>

class NSObject;

class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    // Releases every object added so far, newest first; the pool stays in place.
    void drain();

    static void addObject(NSObject* object);
    // How many pools stand on this thread.
    static int depth();

private:
    std::vector<NSObject*> objects_;
    AutoreleasePool* outer_;
};
