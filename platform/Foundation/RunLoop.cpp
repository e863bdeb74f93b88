/*
 * Runs timers, delayed selector calls, posted work and events on one thread, in turns. Timers are
 * ordered by deadline and then id; one index finds them by id and another by target, and the three
 * must change together. Other threads come in through the inbox, which inboxMutex_ guards, while
 * the timer maps have no lock and belong to the main thread. run() repeats turns until stop();
 * runOneTurn, runUntil and runUntilCondition drive the same steps for a limited time.
 */
#include <Foundation/RunLoop.h>

#include <Foundation/AutoreleasePool.h>

#include <chrono>
#include <future>
#include <memory>

RunLoop::RunLoop()
    : mainThread_(std::this_thread::get_id())
{
}

RunLoop& RunLoop::main()
{
    static RunLoop* loop = new RunLoop; // lives for the process; background threads may still post at exit
    return *loop;
}

bool RunLoop::isMainThread()
{
    // The main thread is the one that first called main(), until bindToCurrentThread() names
    // another.
    return std::this_thread::get_id() == main().mainThread_;
}

void RunLoop::bindToCurrentThread()
{
    mainThread_ = std::this_thread::get_id();
}

double RunLoop::now() const
{
    return clock_->now();
}

void RunLoop::setClock(Clock* clock)
{
    // Null restores the built-in clock. Pending timers keep their absolute deadlines, which are
    // then compared with the new clock's time.
    clock_ = clock ? clock : &monotonicClock_;
}

RunLoop::TimerID RunLoop::schedule(double delay, std::function<void()> action)
{
    // Ids grow, so timers with equal deadlines fire in the order they were scheduled. A negative
    // delay counts as zero.
    TimerID id = nextID_++;
    Key key { now() + (delay > 0 ? delay : 0), id };
    timers_.emplace(key, Timer { std::move(action), nullptr, std::nullopt, nullptr });
    keyByID_.emplace(id, key);
    return id;
}

void RunLoop::cancel(TimerID timer)
{
    // An id that has already fired or been cancelled is no longer in the index, so cancelling it
    // does nothing.
    auto found = keyByID_.find(timer);
    if (found != keyByID_.end())
        removeTimer(timers_.find(found->second));
}

void RunLoop::schedulePerform(NSObject* target, const Selector& selector, NSObject* argument, double delay)
{
    if (!isMainThread()) {
        // The captured references keep target and argument alive until the main thread runs this.
        // The delay starts counting then, not at the call.
        post([this, target = Ref<NSObject>(target), selector, argument = Ref<NSObject>(argument), delay] {
            schedulePerform(target.get(), selector, argument.get(), delay);
        });
        return;
    }
    // Scheduled without an action and completed below; nothing can fire in between, as timers fire
    // on this same thread.
    TimerID id = schedule(delay, nullptr);
    Timer& timer = timers_.at(keyByID_.at(id));
    timer.target = target;
    timer.selector = selector;
    timer.argument = argument;
    timersByTarget_[target].insert(id);
}

// Removes a timer from the map and both indexes before handing it over, so the caller destroys or
// runs it with the loop already consistent. An emptied target set is erased as well.
RunLoop::Timer RunLoop::takeTimer(std::map<Key, Timer>::iterator it)
{
    TimerID id = it->first.second;
    if (NSObject* target = it->second.target.get()) {
        auto entry = timersByTarget_.find(target);
        entry->second.erase(id);
        if (entry->second.empty())
            timersByTarget_.erase(entry);
    }
    keyByID_.erase(id);
    Timer timer = std::move(it->second);
    timers_.erase(it);
    return timer;
}

void RunLoop::removeTimer(std::map<Key, Timer>::iterator it)
{
    // Releasing the target may run teardown that touches the loop: the index is consistent by then.
    Timer removed = takeTimer(it);
}

void RunLoop::cancelPerforms(NSObject* target)
{
    cancelPerforms(target, [](const Timer&) { return true; });
}

void RunLoop::cancelPerforms(NSObject* target, const Selector& selector, NSObject* argument)
{
    cancelPerforms(target, [&](const Timer& timer) {
        // Timers reached through the target index come from schedulePerform, so they have a
        // selector.
        if (!(*timer.selector == selector))
            return false;
        // Two missing arguments match; a missing one never matches a present one.
        if (!argument || !timer.argument)
            return !argument && !timer.argument;
        return argument->isEqual(timer.argument.get());
    });
}

void RunLoop::cancelPerforms(NSObject* target, const std::function<bool(const Timer&)>& matches)
{
    // Matches are collected first because takeTimer erases ids from the very set being walked.
    // Erasing one map entry leaves iterators to the others valid.
    std::vector<std::map<Key, Timer>::iterator> doomed;
    auto pending = timersByTarget_.find(target);
    if (pending == timersByTarget_.end())
        return;
    for (TimerID id : pending->second) {
        auto timer = timers_.find(keyByID_.at(id));
        if (matches(timer->second))
            doomed.push_back(timer);
    }
    // Released only once the index is consistent again.
    std::vector<Timer> removed;
    for (auto timer : doomed)
        removed.push_back(takeTimer(timer));
}

size_t RunLoop::pendingPerformCount(NSObject* target) const
{
    auto pending = timersByTarget_.find(target);
    return pending == timersByTarget_.end() ? 0 : pending->second.size();
}

size_t RunLoop::pendingTimerCount() const
{
    return timers_.size();
}

std::optional<double> RunLoop::nextDeadline() const
{
    if (timers_.empty())
        return std::nullopt;
    return timers_.begin()->first.first;
}

void RunLoop::reset()
{
    for (const auto& observer : resetObservers_)
        observer();
    // Moved into locals so that targets and work are released on return, when the members are
    // already empty and the inbox lock is free; teardown may then call back into the loop.
    // Observers stay registered.
    std::map<Key, Timer> timers = std::move(timers_);
    timers_.clear();
    keyByID_.clear();
    timersByTarget_.clear();
    std::deque<std::function<void()>> inbox;
    {
        std::lock_guard lock(inboxMutex_);
        inbox.swap(inbox_);
    }
    stopped_ = false;
    status_ = 0;
}

void RunLoop::post(std::function<void()> work, bool waitUntilDone)
{
    if (!waitUntilDone) {
        {
            // The lock must end before wake(), which takes the same mutex.
            std::lock_guard lock(inboxMutex_);
            inbox_.push_back(std::move(work));
        }
        wake();
        return;
    }
    // Waiting on the main thread for the main thread would never end: run the work at once.
    if (isMainThread()) {
        work();
        return;
    }
    // The entry owns the promise: if reset() drops the entry unrun, the promise breaks and the
    // waiter is released instead of waiting forever.
    auto finished = std::make_shared<std::promise<void>>();
    auto done = finished->get_future();
    {
        std::lock_guard lock(inboxMutex_);
        inbox_.push_back([work = std::move(work), finished = std::move(finished)] {
            work();
            finished->set_value();
        });
    }
    wake();
    // wait() and not get(), so a broken promise just ends the wait instead of throwing.
    done.wait();
}

void RunLoop::addResetObserver(std::function<void()> observer)
{
    resetObservers_.push_back(std::move(observer));
}

void RunLoop::addTurnObserver(TurnObserver observer)
{
    observers_.push_back(std::move(observer));
}

void RunLoop::setEventSource(EventSource* source)
{
    eventSource_ = source;
}

bool RunLoop::fireNextTimerDueBy(double t)
{
    if (timers_.empty() || timers_.begin()->first.first > t)
        return false;
    // Taken out before it runs, so the callback may schedule or cancel freely. The pool is
    // declared after the timer and so drains first, while the timer still holds its target.
    Timer timer = takeTimer(timers_.begin());
    AutoreleasePool pool;
    if (timer.selector)
        timer.selector->invoke(timer.target.get(), timer.argument.get());
    else if (timer.action)
        timer.action();
    return true;
}

void RunLoop::drainInbox()
{
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(inboxMutex_);
            if (inbox_.empty())
                return;
            // Taken under the lock but run outside it, since the work may itself post. Work added
            // that way runs in this same drain.
            work = std::move(inbox_.front());
            inbox_.pop_front();
        }
        AutoreleasePool pool;
        work();
    }
}

std::optional<double> RunLoop::runObservers()
{
    std::optional<double> soonest;
    for (size_t i = 0; i < observers_.size(); ++i) {
        AutoreleasePool pool;
        // The shortest wish wins: none, 0.5 and 0.02 give 0.02.
        if (auto wanted = observers_[i](); wanted && (!soonest || *wanted < *soonest))
            soonest = wanted;
    }
    return soonest;
}

void RunLoop::runOneTurn()
{
    AutoreleasePool pool;
    drainInbox();
    if (eventSource_)
        eventSource_->dispatchEvents();
    // Read once, so a timer that keeps rescheduling itself cannot hold the turn while the clock
    // advances. On a clock that stands still, a zero-delay timer is due at t and fires in this
    // turn.
    double t = now();
    while (fireNextTimerDueBy(t)) { }
    runObservers();
}

void RunLoop::runUntil(double t)
{
    auto* manual = dynamic_cast<ManualClock*>(clock_);
    drainInbox();
    while (!timers_.empty() && timers_.begin()->first.first <= t) {
        // A manual clock jumps from deadline to deadline but never backwards. From 0 with timers
        // at 1 and 3, running until 2 stops at 1 to fire the first, then moves to 2 and leaves the
        // other pending.
        if (manual && timers_.begin()->first.first > manual->now())
            manual->set(timers_.begin()->first.first);
        fireNextTimerDueBy(now());
        drainInbox();
        runObservers();
    }
    if (manual && manual->now() < t)
        manual->set(t);
    // Gives events and observers a turn at the final time even when no timer was due.
    runOneTurn();
}

bool RunLoop::runUntilCondition(const std::function<bool()>& condition, double realTimeoutSeconds)
{
    // Measured in real time, because the loop's own clock may be a manual one that does not move.
    auto deadline = std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(realTimeoutSeconds));
    for (;;) {
        runOneTurn();
        // Tested after a turn, so at least one turn runs even with a zero timeout.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::unique_lock lock(inboxMutex_);
        // Sleeps 50 ms at most, since the condition may come true without a post; posted work ends
        // the sleep early.
        inboxSignal_.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::steady_clock::duration(std::chrono::milliseconds(50))),
                                [this] { return !inbox_.empty(); });
    }
}

int RunLoop::run()
{
    stopped_ = false;
    while (!stopped_) {
        AutoreleasePool pool;
        drainInbox();
        if (eventSource_)
            eventSource_->dispatchEvents();
        // The time is read again for each timer, and a callback that calls stop() keeps the
        // remaining ones from firing.
        while (!stopped_ && fireNextTimerDueBy(now())) { }
        std::optional<double> frame = runObservers();
        if (stopped_)
            break;
        std::optional<double> timeout = frame;
        if (auto deadline = nextDeadline()) {
            // An overdue timer gives zero, so the wait does not block. With a frame wish of 0.02
            // and a deadline 2 seconds away, the wait is 0.02; with neither it lasts until
            // something wakes the loop.
            double untilDeadline = std::max(0.0, *deadline - now());
            if (!timeout || untilDeadline < *timeout)
                timeout = untilDeadline;
        }
        wait(timeout);
    }
    return status_;
}

void RunLoop::stop(int status)
{
    status_ = status;
    stopped_ = true;
    wake();
}

void RunLoop::wait(std::optional<double> timeout)
{
    if (eventSource_) {
        {
            std::lock_guard lock(inboxMutex_);
            // Work already posted must not wait for an event. A post after this check reaches the
            // source through wake().
            if (!inbox_.empty())
                return;
        }
        eventSource_->waitForEvents(timeout);
        return;
    }
    std::unique_lock lock(inboxMutex_);
    auto ready = [this] { return !inbox_.empty() || stopped_; };
    if (timeout)
        inboxSignal_.wait_for(lock, std::chrono::duration<double>(*timeout), ready);
    else
        inboxSignal_.wait(lock, ready);
}

void RunLoop::wake()
{
    {
        // Held only for a moment, so a waiter has either not yet tested its condition or is
        // already asleep. Without it, a stop() between the test and the sleep would notify nobody
        // and be missed.
        std::lock_guard lock(inboxMutex_);
    }
    inboxSignal_.notify_all();
    if (eventSource_)
        eventSource_->wake();
}
