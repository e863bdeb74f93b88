/*
 * Checks key-value observing with a small observed object and an observer that logs what it is
 * told. Counter wraps a real change in a will/did pair, and Watcher turns each callback into text
 * with the value it reads at that moment. The tests compare that text with the expected order.
 * Observers live on the stack and are registered by pointer, so a registration has to end before
 * its observer does.
 */
#include <Foundation/NSObject.h>
#include <Foundation/Ref.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A counter that announces its changes, as a manager announces its count of banners.
class Counter : public NSObject {
public:
    int count() const { return count_; }
    void setCount(int count)
    {
        if (count == count_)
            return;
        // The old value must still be in count_ here, because a prior observer reads it through
        // count(). Storing first would turn "will count 0" into "will count 1".
        willChangeValueForKey("count");
        count_ = count;
        didChangeValueForKey("count");
    }

private:
    int count_ { 0 };
};

class Watcher : public KeyValueObserver {
public:
    void observeValueForKeyPath(const std::string& keyPath, NSObject* object, const KeyValueChange& change) override
    {
        auto* counter = dynamic_cast<Counter*>(object);
        notices.push_back((change.isPrior ? "will " : "did ") + keyPath + " " + std::to_string(counter->count()));
        if (leaveAfterFirst)
            object->removeObserverForKeyPath(this, keyPath);
    }
    std::vector<std::string> notices;
    bool leaveAfterFirst { false };
};

TEST(KeyValueObservingTest, OneWillChangeThenOneDidChangeThatSeesTheNewValue)
{
    auto counter = make<Counter>();
    Watcher watcher;
    counter->addObserverForKeyPath(&watcher, "count", KeyValueObservingOptions::Prior);
    counter->setCount(1);
    counter->setCount(1); // no change, no notice
    EXPECT_EQ(watcher.notices, (std::vector<std::string> { "will count 0", "did count 1" }));
    // Locals are destroyed in reverse order, so watcher dies before counter and must be
    // unregistered first.
    counter->removeObserverForKeyPath(&watcher, "count");
}

TEST(KeyValueObservingTest, ObserversHearOnlyTheirKeyAndOnlyWhileRegistered)
{
    auto counter = make<Counter>();
    Watcher countWatcher, otherWatcher;
    counter->addObserverForKeyPath(&countWatcher, "count");
    counter->addObserverForKeyPath(&otherWatcher, "other");
    counter->setCount(2);
    counter->removeObserverForKeyPath(&countWatcher, "count");
    counter->setCount(3);
    EXPECT_EQ(countWatcher.notices, std::vector<std::string> { "did count 2" });
    EXPECT_TRUE(otherWatcher.notices.empty());
    counter->removeObserverForKeyPath(&otherWatcher, "other");
}

TEST(KeyValueObservingTest, AnObserverMayRemoveItselfWhileItIsTold)
{
    auto counter = make<Counter>();
    Watcher watcher;
    watcher.leaveAfterFirst = true;
    counter->addObserverForKeyPath(&watcher, "count", KeyValueObservingOptions::Prior);
    // The prior notice logs 0 and removes the registration, so the "did" half of this same change
    // goes unheard, as does the change to 6.
    counter->setCount(5);
    counter->setCount(6);
    EXPECT_EQ(watcher.notices, std::vector<std::string> { "will count 0" });
}

// An observed object that goes away takes its registrations with it, so an object later made
// at the same address does not notify the old observers.
TEST(KeyValueObservingTest, AFreedObjectLeavesNoRegistrationsBehind)
{
    Watcher watcher;
    Counter* address;
    {
        auto counter = make<Counter>();
        address = counter.get();
        counter->addObserverForKeyPath(&watcher, "count");
    }
    // Each pass frees its counter, giving the allocator a chance to hand out the old address
    // again. The new count starts at 1, since setting 0 would be no change.
    for (int attempt = 0; attempt < 64; ++attempt) {
        auto next = make<Counter>();
        next->setCount(attempt + 1);
        if (next.get() == address)
            break;
    }
    EXPECT_TRUE(watcher.notices.empty());
}

}
