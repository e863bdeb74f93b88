// An animation of one layer property from one value to another.
#pragma once

#include <QuartzCore/CAAnimation.h>
#include <QuartzCore/CAAnimationValue.h>

// Ties a property's two end values to the timing held by the base class. The values stay fixed
// after construction; a reader passes in the current time and gets the blended value, so nothing
// has to be updated from frame to frame.
class CABasicAnimation : public CAAnimation {
public:
    // keyPath: "opacity", "position", "bounds", "transform", "cornerRadius" or "backgroundColor".
    CABasicAnimation(std::string keyPath, CAAnimationValue fromValue, CAAnimationValue toValue)
        : keyPath_(std::move(keyPath))
        , fromValue_(std::move(fromValue))
        , toValue_(std::move(toValue))
    {
    }
    static Ref<CABasicAnimation> animationWithKeyPath(std::string keyPath, CAAnimationValue fromValue,
                                                      CAAnimationValue toValue)
    {
        return make<CABasicAnimation>(std::move(keyPath), std::move(fromValue), std::move(toValue));
    }

    const std::string& keyPath() const { return keyPath_; }
    const CAAnimationValue& fromValue() const { return fromValue_; }
    const CAAnimationValue& toValue() const { return toValue_; }
    // With a start at 10 and a duration of 0.25, this gives fromValue_ up to 10 and toValue_ from
    // 10.25 on.
    CAAnimationValue valueAt(double now) const { return CAAnimationValueBlend(fromValue_, toValue_, progressAt(now)); }

private:
    std::string keyPath_;
    CAAnimationValue fromValue_;
    CAAnimationValue toValue_;
};
