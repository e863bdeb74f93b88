// Delivers notifications to the observers registered for their name and sender, synchronously on
// the posting thread, in the order the observers registered. Observers are not retained: an
// observer removes itself before it is freed. Usable from any thread.
#pragma once

#include <Foundation/NSObject.h>
#include <Foundation/Selector.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class NSNotification;

class NSNotificationCenter : public NSObject {
public:
    static NSNotificationCenter* defaultCenter();

    // The selector is called with the notification. No name: every name; no sender: any sender.
    void addObserverSelectorNameObject(NSObject* observer, const Selector& selector, std::optional<std::string> name,
                                       NSObject* sender);
    // Removes every registration of the observer.
    void removeObserver(NSObject* observer);

    void postNotification(NSNotification* notification);
    void postNotificationNameObject(const std::string& name, NSObject* sender);

    // The default centre lives for the whole process.
    void release() override { }
    NSObject* autorelease() override { return this; }

private:
    NSNotificationCenter() = default;

    struct Registration {
        uint64_t id;
        NSObject* observer;
        Selector selector;
        std::optional<std::string> name;
        NSObject* sender;
    };
    bool isRegistered(uint64_t id) const;

    mutable std::mutex mutex_;
    std::vector<Registration> registrations_;
    uint64_t nextID_ { 1 };
};
