// What one read of a property list may still produce. The readers fail once it runs out, so a
// small document cannot expand into a huge value (a binary list may name one object many times).
#pragma once

#include <Foundation/PropertyList.h>

#include <cstddef>

class PropertyListBudget {
public:
    bool takeObject()
    {
        if (objects_ >= PropertyList::maxObjects)
            return false;
        ++objects_;
        return true;
    }
    bool takeBytes(size_t count)
    {
        if (count > PropertyList::maxPayloadBytes - bytes_)
            return false;
        bytes_ += count;
        return true;
    }

private:
    size_t objects_ { 0 };
    size_t bytes_ { 0 };
};
