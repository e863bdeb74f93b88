/*
 * Keeps settings in a dictionary in memory and rewrites their whole file whenever a change alters
 * them. Getters answer from the dictionary; the file is read only when the object is made or its
 * path is switched. load() and save() take no lock themselves: once the object is shared, their
 * callers hold mutex_. sharedMutex guards the pointer to the shared object and is taken before
 * mutex_ where both are needed.
 */
#include <Foundation/NSUserDefaults.h>

#include <Foundation/NSLog.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex sharedMutex;
NSUserDefaults* sharedDefaults = nullptr;

bool writeAll(int fd, const std::string& bytes)
{
    // A write may accept only part of the bytes, so each round continues after what is already
    // written. A count of zero is a failure, or the loop could spin forever.
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<size_t>(count);
    }
    return true;
}

// So the rename itself survives a power cut.
void syncDirectory(const std::filesystem::path& directory)
{
    // A bare file name has an empty parent path, which stands for the current directory.
    int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}

NSUserDefaults::NSUserDefaults(std::string path)
    : path_(std::move(path))
{
    load();
}

std::string NSUserDefaults::defaultStoragePath()
{
    // A variable set to an empty string counts as unset, and XDG_CONFIG_HOME is used only when it
    // is an absolute path.
    if (const char* path = std::getenv("QUORVANE_DEFAULTS"); path && *path)
        return path;
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::filesystem::path(home) / ".config";
    else
        config = ".config";
    return (config / "quorvane" / "defaults.plist").string();
}

NSUserDefaults* NSUserDefaults::standardUserDefaults()
{
    std::lock_guard lock(sharedMutex);
    if (!sharedDefaults)
        sharedDefaults = new NSUserDefaults(defaultStoragePath());
    return sharedDefaults;
}

void NSUserDefaults::setStoragePath(const std::string& path)
{
    std::lock_guard sharedLock(sharedMutex);
    // With no shared object yet, making it here loads the given file and never touches the default
    // one.
    if (!sharedDefaults) {
        sharedDefaults = new NSUserDefaults(path);
        return;
    }
    std::lock_guard lock(sharedDefaults->mutex_);
    sharedDefaults->path_ = path;
    // Cleared first because load() leaves the values alone when the file is missing or unreadable;
    // the old file's settings would otherwise carry over.
    sharedDefaults->values_.clear();
    sharedDefaults->load();
}

std::string NSUserDefaults::storagePath() const
{
    std::lock_guard lock(mutex_);
    return path_;
}

void NSUserDefaults::load()
{
    struct stat status {};
    // A missing file just means nothing was saved yet. Other stat errors go on to the read.
    if (stat(path_.c_str(), &status) != 0 && errno == ENOENT)
        return;
    auto values = PropertyList::rootOfType<PropertyList::Dictionary>(PropertyList::fromFile(path_));
    if (!values) {
        setAside("it is not a readable property list with a dictionary at its root");
        return;
    }
    values_ = std::move(*values);
}

void NSUserDefaults::setAside(const std::string& reason)
{
    char stamp[32];
    std::time_t now = std::time(nullptr);
    tm local {};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = path_ + ".corrupt-" + stamp;
    // Two files set aside within one second share a stamp, so the second gets "-2"; a rename onto
    // a taken name would replace the earlier copy. The symlink test catches dangling links, which
    // exists() reports as absent.
    for (int n = 2; std::filesystem::exists(aside) || std::filesystem::is_symlink(aside); ++n)
        aside = path_ + ".corrupt-" + stamp + "-" + std::to_string(n);
    if (std::rename(path_.c_str(), aside.c_str()) == 0)
        NSLog("User defaults: set %s aside as %s, since %s; starting empty", path_.c_str(), aside.c_str(), reason.c_str());
    else
        NSLog("User defaults: cannot read %s (%s) nor set it aside (%s); starting empty", path_.c_str(), reason.c_str(),
              std::strerror(errno));
}

void NSUserDefaults::save()
{
    namespace fs = std::filesystem;
    fs::path path(path_);
    std::error_code error;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), error);
        // A failure to create the directory is not handled here, since the open below then fails
        // and is reported.
        error.clear();
    }
    // One temporary per process: writers of one process are serialized by the mutex.
    std::string temporary = path_ + ".tmp-" + std::to_string(getpid());
    std::string bytes = PropertyList(values_).toXML();
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    // The bytes must reach the disk before the rename, or a power cut could leave the final name
    // on an incomplete file.
    bool saved = fd >= 0 && writeAll(fd, bytes) && fsync(fd) == 0;
    if (fd >= 0)
        saved = close(fd) == 0 && saved;
    saved = saved && std::rename(temporary.c_str(), path_.c_str()) == 0;
    // The new values stay in memory after a failed write, and the next save writes the whole
    // dictionary again.
    if (!saved) {
        NSLog("User defaults: could not save %s: %s", path_.c_str(), std::strerror(errno));
        unlink(temporary.c_str());
        return;
    }
    syncDirectory(path.parent_path());
}

bool NSUserDefaults::boolForKey(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    return found != values_.end() && found->second.boolValue();
}

void NSUserDefaults::setBoolForKey(bool value, const std::string& key)
{
    // Takes no lock here: setObjectForKey locks mutex_, which is not recursive.
    setObjectForKey(PropertyList(value), key);
}

std::optional<PropertyList> NSUserDefaults::objectForKey(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

void NSUserDefaults::setObjectForKey(PropertyList value, const std::string& key)
{
    // The file would keep such a key or value cut short at its NUL: refuse it rather than store
    // something other than what was asked.
    if (key.find('\0') != std::string::npos || !value.isWritable()) {
        NSLog("User defaults: refused a key or value holding a NUL character");
        return;
    }
    std::lock_guard lock(mutex_);
    // An existing entry leaves value unused, so it can be compared and then moved in. Storing an
    // equal value writes no file; values of different types are unequal, such as true and 1.
    auto [entry, added] = values_.try_emplace(key, value);
    if (!added) {
        if (entry->second == value)
            return;
        entry->second = std::move(value);
    }
    save();
}

std::optional<std::string> NSUserDefaults::stringForKey(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end() || !found->second.string())
        return std::nullopt;
    // Returns a copy, because a pointer into values_ would outlive the lock.
    return *found->second.string();
}

void NSUserDefaults::removeObjectForKey(const std::string& key)
{
    std::lock_guard lock(mutex_);
    if (values_.erase(key))
        save();
}
