// The application's bundle: the Resources folder installed beside the executable (or, when the
// binary runs from its build tree without one, the source tree's). Tests and deployments can point
// it elsewhere with QUORVANE_RESOURCES or setResourcePath().
#pragma once

#include <Foundation/NSObject.h>

#include <optional>
#include <string>

class NSBundle : public NSObject {
public:
    static NSBundle* mainBundle();

    const std::string& resourcePath() const { return resourcePath_; }
    void setResourcePath(std::string path) { resourcePath_ = std::move(path); }

    // The path of an existing resource file, or none. The name may carry the type ("a.png", "").
    std::optional<std::string> pathForResourceOfType(const std::string& name, const std::string& type) const;

private:
    explicit NSBundle(std::string resourcePath)
        : resourcePath_(std::move(resourcePath))
    {
    }
    std::string resourcePath_;
};
