/*
 * Maps run-loop time to paced progress, and ends an animation by emptying its timer and completion
 * before using them, so a repeated finish is harmless.
 */
#include <QuartzCore/CAAnimation.h>

#include <utility>

double CAAnimation::progressAt(double now) const
{
    if (now <= beginTime_)
        return 0;
    if (duration_ <= 0 || now >= endTime())
        return 1;
    return timing_.progress((now - beginTime_) / duration_);
}

void CAAnimation::finish(bool finished)
{
    if (endTimer_)
        RunLoop::main().cancel(*std::exchange(endTimer_, std::nullopt));
    if (auto completion = std::exchange(completion_, nullptr))
        completion(finished);
}
