// An animation attached to a layer under a key: when it starts, how long it runs, its pacing, and
// the name of the view animation block that made it (tests and the banner code look for it).
#pragma once

#include <QuartzCore/CAMediaTimingFunction.h>

#include <Foundation/NSObject.h>
#include <Foundation/RunLoop.h>

#include <functional>
#include <optional>
#include <string>

class CALayer;

class CAAnimation : public NSObject {
public:
    // Run-loop time at which the animation starts (RunLoop::main().now() when added, plus any delay).
    double beginTime() const { return beginTime_; }
    void setBeginTime(double time) { beginTime_ = time; }
    double duration() const { return duration_; }
    void setDuration(double duration) { duration_ = duration; }
    const CAMediaTimingFunction& timingFunction() const { return timing_; }
    void setTimingFunction(const CAMediaTimingFunction& timing) { timing_ = timing; }

    // The name of the view animation block (beginAnimations) that made it; none for unnamed ones.
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }

    // Called once when the animation leaves its layer: finished is true when it ran to its end,
    // false when it was replaced or removed first.
    void setCompletion(std::function<void(bool finished)> completion) { completion_ = std::move(completion); }

    double endTime() const { return beginTime_ + duration_; }
    // Paced progress 0..1 at the run-loop time `now` (0 before the start, 1 from the end on).
    double progressAt(double now) const;
    bool isFinishedAt(double now) const { return now >= endTime(); }

protected:
    CAAnimation() = default;

private:
    friend class CALayer;
    void finish(bool finished);

    double beginTime_ { 0 };
    double duration_ { 0.25 };
    CAMediaTimingFunction timing_ { CAMediaTimingFunction::defaultTiming() };
    std::optional<std::string> name_;
    std::function<void(bool)> completion_;
    std::optional<RunLoop::TimerID> endTimer_;
};
