// Who observes which key of which object: the registry behind NSObject's change notices.
// Observers are not retained; an observed object's entries go with it.
#pragma once

#include <Foundation/KeyValueObserver.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

class KeyValueRegistry {
public:
    static KeyValueRegistry& shared();

    void add(NSObject* object, KeyValueObserver* observer, const std::string& key, KeyValueObservingOptions options);
    void remove(NSObject* object, KeyValueObserver* observer, const std::string& key);
    void removeObject(NSObject* object);
    void notify(NSObject* object, const std::string& key, bool prior);

private:
    struct Registration {
        KeyValueObserver* observer;
        std::string key;
        KeyValueObservingOptions options;
    };
    bool isRegistered(NSObject* object, KeyValueObserver* observer, const std::string& key) const;

    mutable std::mutex mutex_;
    std::map<NSObject*, std::vector<Registration>> registrations_;
};
