// The touches of one delivery: the platform's set of touches, in the order they were made.
#pragma once

#include <UIKit/UITouch.h>

#include <Foundation/Ref.h>

#include <vector>


class TouchSet {
public:
    TouchSet() = default;
    explicit TouchSet(std::vector<Ref<UITouch>> touches)
        : touches_(std::move(touches))
    {
    }

    // Any one touch of the set (there is at most one: the screen tracks one touch at a time).
    UITouch* anyObject() const { return touches_.empty() ? nullptr : touches_.front().get(); }
    size_t count() const { return touches_.size(); }
    bool containsObject(const UITouch* touch) const;
    auto begin() const { return touches_.begin(); }
    auto end() const { return touches_.end(); }

private:
    std::vector<Ref<UITouch>> touches_;
};
