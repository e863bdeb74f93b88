/*
 * Checks the process-wide notification center: filtering by name and sender, removal during a
 * post, ownership and posting from several threads. A Listener appends "name:notification" to a
 * log shared by the fixture, so one vector shows both who heard a post and in what order. The
 * center does not retain observers, so the fixture owns the listeners and unregisters them before
 * they are freed.
 */
#include <Foundation/NSNotification.h>
#include <Foundation/NSNotificationCenter.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class Listener : public NSObject {
public:
    explicit Listener(std::vector<std::string>& heard, std::string name)
        : heard_(heard)
        , name_(std::move(name))
    {
    }
    void didHear(NSNotification* notification)
    {
        heard_.push_back(name_ + ":" + notification->name());
        // Runs inside the post that is being delivered, so the center's observer list changes
        // while the center is working through it.
        if (leaveOnHearing_)
            NSNotificationCenter::defaultCenter()->removeObserver(leaveOnHearing_);
    }
    NSObject* leaveOnHearing_ { nullptr };

private:
    std::vector<std::string>& heard_;
    std::string name_;
};

class NotificationCenterTest : public testing::Test {
protected:
    // The default center outlives the fixture. A registration left behind would point at a freed
    // listener when a later test posts.
    void TearDown() override
    {
        for (auto& listener : listeners_)
            center()->removeObserver(listener.get());
    }
    NSNotificationCenter* center() { return NSNotificationCenter::defaultCenter(); }
    // The raw pointer stays valid when listeners_ grows, because the vector moves its Refs and not
    // the listeners they hold.
    Listener* listener(const std::string& name)
    {
        listeners_.push_back(make<Listener>(heard_, name));
        return listeners_.back().get();
    }
    std::vector<std::string> heard_;
    std::vector<Ref<Listener>> listeners_;
};

TEST_F(NotificationCenterTest, ObserversHearTheNamesAndSendersTheyChose)
{
    auto sender = make<NSObject>();
    auto other = make<NSObject>();
    center()->addObserverSelectorNameObject(listener("warning"), SEL(Listener, didHear), "MemoryWarning", nullptr);
    center()->addObserverSelectorNameObject(listener("fromSender"), SEL(Listener, didHear), "MemoryWarning", sender.get());
    center()->addObserverSelectorNameObject(listener("all"), SEL(Listener, didHear), std::nullopt, nullptr);

    center()->postNotificationNameObject("MemoryWarning", sender.get());
    center()->postNotificationNameObject("MemoryWarning", other.get());
    center()->postNotificationNameObject("Other", nullptr);
    // The first post matches all three observers, in the order they registered. The second has
    // another sender, so "fromSender" drops out, and the third has another name, so only the
    // observer without a name filter hears it.
    EXPECT_EQ(heard_, (std::vector<std::string> { "warning:MemoryWarning", "fromSender:MemoryWarning",
                                                  "all:MemoryWarning", "warning:MemoryWarning", "all:MemoryWarning",
                                                  "all:Other" }));
}

TEST_F(NotificationCenterTest, TheNotificationCarriesItsNameAndSender)
{
    auto sender = make<NSObject>();
    Ref<NSNotification> notification = NSNotification::notificationWithNameObject("Ping", sender.get());
    EXPECT_EQ(notification->name(), "Ping");
    EXPECT_EQ(notification->object(), sender.get());
    center()->addObserverSelectorNameObject(listener("a"), SEL(Listener, didHear), "Ping", nullptr);
    center()->postNotification(notification.get());
    EXPECT_EQ(heard_, std::vector<std::string> { "a:Ping" });
}

TEST_F(NotificationCenterTest, ARemovedObserverHearsNothingMoreEvenDuringAPost)
{
    Listener* first = listener("first");
    Listener* second = listener("second");
    first->leaveOnHearing_ = second;
    center()->addObserverSelectorNameObject(first, SEL(Listener, didHear), "N", nullptr);
    center()->addObserverSelectorNameObject(second, SEL(Listener, didHear), "N", nullptr);
    // Here first hears "N" and removes second before its turn comes, so second is skipped although
    // it was registered when the post began.
    center()->postNotificationNameObject("N", nullptr);
    center()->removeObserver(first);
    center()->postNotificationNameObject("N", nullptr);
    EXPECT_EQ(heard_, std::vector<std::string> { "first:N" });
}

TEST_F(NotificationCenterTest, ObserversAreNotRetained)
{
    Listener* observer = listener("a");
    // Read after the fixture has taken its own reference, so a difference could come only from the
    // registration.
    uint32_t before = observer->retainCount();
    center()->addObserverSelectorNameObject(observer, SEL(Listener, didHear), "N", nullptr);
    EXPECT_EQ(observer->retainCount(), before);
}

TEST_F(NotificationCenterTest, PostsFromSeveralThreadsAreAllDelivered)
{
    class Counter : public NSObject {
    public:
        void count(NSNotification*) { ++heard; }
        std::atomic<int> heard { 0 };
    };
    auto counter = make<Counter>();
    center()->addObserverSelectorNameObject(counter.get(), SEL(Counter, count), "Tick", nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this] {
            for (int i = 0; i < 100; ++i)
                center()->postNotificationNameObject("Tick", nullptr);
        });
    for (auto& thread : threads)
        thread.join();
    // This counter is not in listeners_, so TearDown would not unregister it. The threads are
    // joined by now, so the 4 * 100 posts have returned before the total is read.
    center()->removeObserver(counter.get());
    EXPECT_EQ(counter->heard, 400);
}

}
