// The user's persistent settings: a dictionary of property-list values, saved by the runtime
// after every change (temporary file, fsync, rename), so a crash or kill never leaves a torn
// file. A file that cannot be read is set aside, not deleted, and the defaults start empty.
// Thread-safe.
#pragma once

#include <Foundation/NSObject.h>
#include <Foundation/PropertyList.h>

#include <mutex>
#include <optional>
#include <string>

class NSUserDefaults : public NSObject {
public:
    static NSUserDefaults* standardUserDefaults();

    // Where the defaults live: $QUORVANE_DEFAULTS, else $XDG_CONFIG_HOME/quorvane/defaults.plist,
    // else ~/.config/quorvane/defaults.plist.
    static std::string defaultStoragePath();
    // The launch's --defaults option, before first use; tests switch files with it. The shared
    // defaults then hold what the file at that path holds.
    static void setStoragePath(const std::string& path);
    std::string storagePath() const;

    // The value's boolValue; false when the key has no value.
    bool boolForKey(const std::string& key) const;
    void setBoolForKey(bool value, const std::string& key);
    std::optional<PropertyList> objectForKey(const std::string& key) const;
    void setObjectForKey(PropertyList value, const std::string& key);
    // None when missing or not a string.
    std::optional<std::string> stringForKey(const std::string& key) const;
    void removeObjectForKey(const std::string& key);

    // The shared defaults live for the whole process.
    void release() override { }
    NSObject* autorelease() override { return this; }

private:
    explicit NSUserDefaults(std::string path);

    void load();
    void save();
    void setAside(const std::string& reason);

    mutable std::mutex mutex_;
    std::string path_;
    PropertyList::Dictionary values_;
};
