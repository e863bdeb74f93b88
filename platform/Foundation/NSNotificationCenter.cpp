/*
 * Keeps registrations in one list in the order they were added, and posts by copying the matching
 * ones and invoking each copy's selector in turn. The id ties a copy back to its entry in the
 * list, so a removal made during a post takes effect even though the copy remains.
 */
#include <Foundation/NSNotificationCenter.h>

#include <Foundation/NSNotification.h>
#include <Foundation/Ref.h>

#include <algorithm>

NSNotificationCenter* NSNotificationCenter::defaultCenter()
{
    static NSNotificationCenter* center = new NSNotificationCenter;
    return center;
}

void NSNotificationCenter::addObserverSelectorNameObject(NSObject* observer, const Selector& selector,
                                                         std::optional<std::string> name, NSObject* sender)
{
    if (!observer)
        return;
    std::lock_guard lock(mutex_);
    // Ids are not reused, so an observer that removes itself and registers again during a post
    // counts as new and gets nothing more from that post.
    registrations_.push_back(Registration { nextID_++, observer, selector, std::move(name), sender });
}

void NSNotificationCenter::removeObserver(NSObject* observer)
{
    std::lock_guard lock(mutex_);
    std::erase_if(registrations_, [&](const Registration& registration) { return registration.observer == observer; });
}

// Takes the lock itself, so the caller must not already hold it.
bool NSNotificationCenter::isRegistered(uint64_t id) const
{
    std::lock_guard lock(mutex_);
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [&](const Registration& registration) { return registration.id == id; });
}

void NSNotificationCenter::postNotification(NSNotification* notification)
{
    if (!notification)
        return;
    // This reference keeps the notification alive even if an observer lets go of the poster's.
    Ref<NSNotification> keptAlive(notification);
    std::vector<Registration> matching;
    {
        std::lock_guard lock(mutex_);
        for (const Registration& registration : registrations_) {
            if ((!registration.name || *registration.name == notification->name())
                && (!registration.sender || registration.sender == notification->object()))
                matching.push_back(registration);
        }
    }
    // Delivered outside the lock, so an observer may add or remove registrations (its own too);
    // one removed during this post hears no more of it.
    for (const Registration& registration : matching) {
        if (isRegistered(registration.id))
            registration.selector.invoke(registration.observer, notification);
    }
}

void NSNotificationCenter::postNotificationNameObject(const std::string& name, NSObject* sender)
{
    // The temporary Ref lives until the end of this statement, which outlasts the whole
    // synchronous post.
    postNotification(NSNotification::notificationWithNameObject(name, sender).get());
}
