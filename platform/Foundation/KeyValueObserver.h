// The observer side of key-value change notices: an object announces a change of one of its
// values with willChangeValueForKey / didChangeValueForKey, and its registered observers hear of it.
#pragma once

#include <string>

class NSObject;

enum class KeyValueObservingOptions : unsigned {
    None = 0,
    // Also notify at the will-change, before the value changes (with isPrior set).
    Prior = 1,
};

struct KeyValueChange {
    bool isPrior { false };
};

class KeyValueObserver {
public:
    virtual ~KeyValueObserver() = default;
    virtual void observeValueForKeyPath(const std::string& keyPath, NSObject* object, const KeyValueChange& change) = 0;
};
