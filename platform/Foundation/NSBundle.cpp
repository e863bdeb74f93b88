#include <Foundation/NSBundle.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string defaultResourcePath()
{
    if (const char* path = std::getenv("QUORVANE_RESOURCES"); path && *path)
        return path;
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Beside the binary, or above it for test and benchmark programs deeper in the build tree.
    for (std::filesystem::path dir = executable.parent_path(); !error && !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path()) {
        // A folder without Resources is no error: look further up.
        std::error_code missing;
        if (std::filesystem::is_directory(dir / "Resources", missing))
            return (dir / "Resources").string();
    }
    return "Resources";
}

}

NSBundle* NSBundle::mainBundle()
{
    static NSBundle* bundle = new NSBundle(defaultResourcePath());
    return bundle;
}

std::optional<std::string> NSBundle::pathForResourceOfType(const std::string& name, const std::string& type) const
{
    // Names come from data files (an interface file, the house-ad list): they never leave the folder.
    if (name.empty() || name.find('/') != std::string::npos || type.find('/') != std::string::npos || name == "."
        || name == "..")
        return std::nullopt;
    std::filesystem::path path = std::filesystem::path(resourcePath_) / (type.empty() ? name : name + "." + type);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    return path.string();
}
