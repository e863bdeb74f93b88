// The root of every object with identity and a lifetime of its own: intrusive,
// thread-safe reference counting that a class may override, plus the perform family.
#pragma once

#include <Foundation/KeyValueObserver.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

class Selector;

class NSObject {
public:
    NSObject() = default;
    NSObject(const NSObject&) = delete;
    NSObject& operator=(const NSObject&) = delete;

    // A new object starts with one reference, its creator's. Ref<T>::adopt takes it over.
    virtual NSObject* retain();
    virtual void release();
    virtual NSObject* autorelease();
    virtual uint32_t retainCount() const;

    virtual bool isEqual(const NSObject* other) const;
    virtual std::string description() const;
    virtual std::string className() const;

    // Whether this object's class implements the operation the selector names.
    virtual bool respondsToSelector(const Selector& selector) const;

    // Sent to every object of an interface file once all of them are created and connected.
    virtual void awakeFromNib() { }

    // Delayed performs on the main run loop. A pending request retains its target and argument.
    void performSelectorWithObjectAfterDelay(const Selector& selector, NSObject* argument, double delay);
    static void cancelPreviousPerformRequestsWithTarget(NSObject* target);
    static void cancelPreviousPerformRequestsWithTargetSelectorObject(NSObject* target, const Selector& selector,
                                                                      NSObject* argument);

    // A new thread with its own autorelease pool runs the operation.
    void performSelectorInBackgroundWithObject(const Selector& selector, NSObject* argument);
    // Background performs whose thread has not yet let go of its target and argument. Tests wait
    // for none before they take down what such a thread uses.
    static size_t backgroundPerformsRunning();
    // Posts the operation to the main run loop's inbox; waits for it when asked (runs it at once on the main thread).
    void performSelectorOnMainThreadWithObjectWaitUntilDone(const Selector& selector, NSObject* argument, bool wait);

    // Key-value change notices, on the main thread. Observers are not retained; one removes itself
    // before it is freed. Registering twice gives two notices per change, as removing twice takes both.
    void addObserverForKeyPath(KeyValueObserver* observer, const std::string& keyPath,
                               KeyValueObservingOptions options = KeyValueObservingOptions::None);
    void removeObserverForKeyPath(KeyValueObserver* observer, const std::string& keyPath);
    void willChangeValueForKey(const std::string& key);
    void didChangeValueForKey(const std::string& key);

protected:
    virtual ~NSObject();

private:
    std::atomic<uint32_t> referenceCount_ { 1 };
    // Set once the object has had an observer, so only such objects consult the registry when freed.
    std::atomic<bool> observed_ { false };
};
