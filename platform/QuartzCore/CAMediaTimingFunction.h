// The pacing of an animation: a cubic Bezier from (0, 0) to (1, 1) mapping elapsed time to progress.
#pragma once

class CAMediaTimingFunction {
public:
    constexpr CAMediaTimingFunction(double c1x, double c1y, double c2x, double c2y)
        : c1x_(c1x)
        , c1y_(c1y)
        , c2x_(c2x)
        , c2y_(c2y)
    {
    }

    static constexpr CAMediaTimingFunction linear() { return { 0.0, 0.0, 1.0, 1.0 }; }
    static constexpr CAMediaTimingFunction easeIn() { return { 0.42, 0.0, 1.0, 1.0 }; }
    static constexpr CAMediaTimingFunction easeOut() { return { 0.0, 0.0, 0.58, 1.0 }; }
    static constexpr CAMediaTimingFunction easeInEaseOut() { return { 0.42, 0.0, 0.58, 1.0 }; }
    // What implicit layer animations use.
    static constexpr CAMediaTimingFunction defaultTiming() { return { 0.25, 0.1, 0.25, 1.0 }; }

    // Progress (0..1) after the fraction t (0..1) of the duration.
    double progress(double t) const;

    bool operator==(const CAMediaTimingFunction&) const = default;

private:
    double c1x_, c1y_, c2x_, c2y_;
};
