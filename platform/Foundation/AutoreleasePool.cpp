/*
 * Links the pools of a thread through outer_, with the innermost in a thread-local pointer, so
 * pools must be destroyed on their own thread in reverse order of creation.
 */
#include <Foundation/AutoreleasePool.h>

#include <Foundation/NSLog.h>
#include <Foundation/NSObject.h>

namespace {
thread_local AutoreleasePool* innermost = nullptr;
thread_local int poolDepth = 0;
}

AutoreleasePool::AutoreleasePool()
    : outer_(innermost)
{
    innermost = this;
    ++poolDepth;
}

AutoreleasePool::~AutoreleasePool()
{
    // Drained while still innermost, so objects autoreleased by these releases land here.
    drain();
    innermost = outer_;
    --poolDepth;
}

void AutoreleasePool::drain()
{
    // Releasing may autorelease more objects into this same pool; keep going until it is empty.
    while (!objects_.empty()) {
        NSObject* object = objects_.back();
        // Removed before release(), which may push to the vector and move its storage.
        objects_.pop_back();
        object->release();
    }
}

void AutoreleasePool::addObject(NSObject* object)
{
    if (!innermost) {
        NSLog("*** %s autoreleased with no pool in place - just leaking", object->className().c_str());
        return;
    }
    innermost->objects_.push_back(object);
}

int AutoreleasePool::depth()
{
    return poolDepth;
}
