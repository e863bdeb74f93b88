// The view tree as JSON, for tests and the headless automation: per view its class, frame (in its
// superview), windowFrame, alpha, hidden, tag, what its class adds (text, image, enabled, ...) and
// its subviews in order.
#pragma once

#include <string>
#include <vector>

class UIView;

class UIViewDump {
public:
    // One view and its subtree, as a JSON object.
    static std::string json(const UIView* view);
    // Several roots (the visible windows), as a JSON array.
    static std::string json(const std::vector<const UIView*>& roots);
    // Writes the text to the path (through a temporary file renamed over it); false on failure.
    static bool writeToPath(const std::string& text, const std::string& path);
};
