// What a view adds about itself to the view-tree dump: its text, its image's name, whether it is
// enabled, and any further named strings. Unset fields are left out of the dump.
#pragma once

#include <map>
#include <optional>
#include <string>

struct UIViewDumpProperties {
    std::optional<std::string> text;
    std::optional<std::string> image;
    std::optional<bool> enabled;
    std::map<std::string, std::string> extra;
};
