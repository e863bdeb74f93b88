/*
 * Gives objects their reference count, identity and description, and routes deferred work and
 * change notices to the run loop, to threads and to the key-value registry. Releasing the last
 * reference deletes the object, while autorelease leaves that release to the pool. Delayed and
 * main-thread performs go through the main run loop; a background perform starts a detached thread
 * that holds the target and argument until it is done. A flag on the object lets one that was
 * never observed skip the registry.
 */
#include <Foundation/NSObject.h>

#include <Foundation/AutoreleasePool.h>
#include <Foundation/KeyValueRegistry.h>
#include <Foundation/Ref.h>
#include <Foundation/RunLoop.h>
#include <Foundation/Selector.h>

#include <cstdio>
#include <cxxabi.h>
#include <memory>
#include <thread>
#include <typeinfo>

NSObject::~NSObject()
{
    // Entries left behind would notify whatever object is allocated at this address next.
    if (observed_.load(std::memory_order_relaxed))
        KeyValueRegistry::shared().removeObject(this);
}

NSObject* NSObject::retain()
{
    // Relaxed order is enough, as the caller already holds a reference and the new one publishes
    // no data.
    referenceCount_.fetch_add(1, std::memory_order_relaxed);
    return this;
}

void NSObject::release()
{
    // fetch_sub returns the old value, so 1 means this was the last reference. Acquire-release
    // order makes what other threads wrote before their own release visible to the destructor.
    if (referenceCount_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

NSObject* NSObject::autorelease()
{
    AutoreleasePool::addObject(this);
    return this;
}

uint32_t NSObject::retainCount() const
{
    return referenceCount_.load(std::memory_order_relaxed);
}

bool NSObject::isEqual(const NSObject* other) const
{
    return this == other;
}

std::string NSObject::className() const
{
    int status = 0;
    // The demangled name comes from malloc, hence std::free as the deleter. On failure the status
    // is not 0 and the mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 ? demangled.get() : typeid(*this).name();
}

std::string NSObject::description() const
{
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + className() + ": " + address + ">";
}

bool NSObject::respondsToSelector(const Selector& selector) const
{
    return selector.isImplementedBy(this);
}

void NSObject::performSelectorWithObjectAfterDelay(const Selector& selector, NSObject* argument, double delay)
{
    RunLoop::main().schedulePerform(this, selector, argument, delay);
}

void NSObject::cancelPreviousPerformRequestsWithTarget(NSObject* target)
{
    RunLoop::main().cancelPerforms(target);
}

void NSObject::cancelPreviousPerformRequestsWithTargetSelectorObject(NSObject* target, const Selector& selector,
                                                                     NSObject* argument)
{
    RunLoop::main().cancelPerforms(target, selector, argument);
}

namespace {
std::atomic<size_t> runningBackgroundPerforms { 0 };
}

void NSObject::performSelectorInBackgroundWithObject(const Selector& selector, NSObject* argument)
{
    // Counted before the thread starts, so a perform already requested is not missed while its
    // thread is still coming up.
    runningBackgroundPerforms.fetch_add(1, std::memory_order_relaxed);
    std::thread([target = Ref<NSObject>(this), selector, argument = Ref<NSObject>(argument)]() mutable {
        {
            // The pool's scope ends before both references are dropped and the count goes down.
            AutoreleasePool pool;
            selector.invoke(target.get(), argument.get());
        }
        // Let go of both before counting the perform as ended, so a waiter may free them itself.
        target = nullptr;
        // Assigning to the captures is what needs the lambda to be mutable.
        argument = nullptr;
        // Pairs with the acquire load in backgroundPerformsRunning: a thread that reads the
        // lowered count also sees what this one did before it.
        runningBackgroundPerforms.fetch_sub(1, std::memory_order_release);
    }).detach();
}

size_t NSObject::backgroundPerformsRunning()
{
    return runningBackgroundPerforms.load(std::memory_order_acquire);
}

void NSObject::performSelectorOnMainThreadWithObjectWaitUntilDone(const Selector& selector, NSObject* argument,
                                                                    bool wait)
{
    // The captured Refs keep the target and argument alive for as long as the closure exists.
    auto perform = [target = Ref<NSObject>(this), selector, argument = Ref<NSObject>(argument)] {
        selector.invoke(target.get(), argument.get());
    };
    RunLoop::main().post(std::move(perform), wait);
}

void NSObject::addObserverForKeyPath(KeyValueObserver* observer, const std::string& keyPath,
                                     KeyValueObservingOptions options)
{
    if (!observer)
        return;
    // Nothing clears this again, so an object whose observers are all gone still asks the
    // registry, which then finds no entry for it.
    observed_.store(true, std::memory_order_relaxed);
    KeyValueRegistry::shared().add(this, observer, keyPath, options);
}

void NSObject::removeObserverForKeyPath(KeyValueObserver* observer, const std::string& keyPath)
{
    KeyValueRegistry::shared().remove(this, observer, keyPath);
}

void NSObject::willChangeValueForKey(const std::string& key)
{
    if (observed_.load(std::memory_order_relaxed))
        KeyValueRegistry::shared().notify(this, key, true);
}

void NSObject::didChangeValueForKey(const std::string& key)
{
    if (observed_.load(std::memory_order_relaxed))
        KeyValueRegistry::shared().notify(this, key, false);
}
