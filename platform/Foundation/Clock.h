// The run loop's time: monotonic seconds. The real clock counts from the process's start;
// tests install a ManualClock and step it.
#pragma once

class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

class MonotonicClock final : public Clock {
public:
    double now() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0.0)
        : now_(start)
    {
    }
    double now() const override { return now_; }
    void set(double seconds) { now_ = seconds; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_;
};
