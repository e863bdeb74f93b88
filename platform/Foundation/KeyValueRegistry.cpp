/*
 * Keeps a list of registrations for each observed object in a map guarded by one mutex, and turns
 * a change of a key into calls on the matching observers. A notice first copies those observers
 * under the lock, then looks each one up again and calls it with the lock released. The copy keeps
 * the loop valid while callbacks add or remove registrations.
 */
#include <Foundation/KeyValueRegistry.h>

#include <algorithm>

KeyValueRegistry& KeyValueRegistry::shared()
{
    static KeyValueRegistry* registry = new KeyValueRegistry; // objects may be freed during exit
    return *registry;
}

void KeyValueRegistry::add(NSObject* object, KeyValueObserver* observer, const std::string& key,
                           KeyValueObservingOptions options)
{
    std::lock_guard lock(mutex_);
    registrations_[object].push_back(Registration { observer, key, options });
}

void KeyValueRegistry::remove(NSObject* object, KeyValueObserver* observer, const std::string& key)
{
    std::lock_guard lock(mutex_);
    auto found = registrations_.find(object);
    if (found == registrations_.end())
        return;
    // One registration goes per removal, as each addition made one.
    auto& list = found->second;
    auto registration = std::find_if(list.begin(), list.end(), [&](const Registration& entry) {
        return entry.observer == observer && entry.key == key;
    });
    if (registration != list.end())
        list.erase(registration);
    // No empty list stays behind, so the map holds just the objects that still have a
    // registration.
    if (list.empty())
        registrations_.erase(found);
}

void KeyValueRegistry::removeObject(NSObject* object)
{
    std::lock_guard lock(mutex_);
    registrations_.erase(object);
}

// The caller holds mutex_, which is not re-entrant, so this must not lock it again.
bool KeyValueRegistry::isRegistered(NSObject* object, KeyValueObserver* observer, const std::string& key) const
{
    auto found = registrations_.find(object);
    return found != registrations_.end()
        && std::any_of(found->second.begin(), found->second.end(),
                       [&](const Registration& entry) { return entry.observer == observer && entry.key == key; });
}

void KeyValueRegistry::notify(NSObject* object, const std::string& key, bool prior)
{
    std::vector<KeyValueObserver*> observers;
    {
        std::lock_guard lock(mutex_);
        auto found = registrations_.find(object);
        if (found == registrations_.end())
            return;
        for (const Registration& entry : found->second) {
            bool wantsPrior = (static_cast<unsigned>(entry.options) & static_cast<unsigned>(KeyValueObservingOptions::Prior)) != 0;
            // A did-change notice goes to every registration of the key, a will-change one only to
            // those with Prior. Two registrations, one of them with Prior, give one call before
            // the change and two after it.
            if (entry.key == key && (!prior || wantsPrior))
                observers.push_back(entry.observer);
        }
    }
    // Outside the lock: an observer may remove itself (or another) while it is told.
    for (KeyValueObserver* observer : observers) {
        bool stillRegistered;
        {
            std::lock_guard lock(mutex_);
            stillRegistered = isRegistered(object, observer, key);
        }
        if (stillRegistered)
            observer->observeValueForKeyPath(key, object, KeyValueChange { prior });
    }
}
