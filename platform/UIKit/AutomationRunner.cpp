/*
 * Turns each action of a parsed script into a run-loop timer and carries it out when the timer
 * fires. Failures are logged and remembered in one flag, and the run carries on until a quit
 * action turns that flag into the exit status.
 */
#include <UIKit/AutomationRunner.h>

#include <Foundation/NSLog.h>
#include <UIKit/UIApplication.h>

AutomationRunner::AutomationRunner(AutomationScript script, Handlers handlers)
    : script_(std::move(script))
    , handlers_(std::move(handlers))
{
}

AutomationRunner::~AutomationRunner()
{
    // The timer callbacks hold a bare pointer to this runner, so those still pending must not
    // outlive it.
    for (RunLoop::TimerID timer : timers_)
        RunLoop::main().cancel(timer);
}

void AutomationRunner::start()
{
    // The callback refers to the action inside the runner's own script, which must therefore stay
    // unchanged while timers are pending.
    for (const AutomationAction& action : script_.actions())
        timers_.push_back(RunLoop::main().schedule(action.seconds, [this, &action] { perform(action); }));
}

void AutomationRunner::fail(const AutomationAction& action, const std::string& problem)
{
    failed_ = true;
    NSLog("automation: line %d (%s): %s", action.line, AutomationScript::nameOf(action.kind), problem.c_str());
}

void AutomationRunner::perform(const AutomationAction& action)
{
    using Kind = AutomationAction::Kind;
    UIApplication* application = UIApplication::sharedApplication();
    switch (action.kind) {
    case Kind::Tap:
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
        if (!handlers_.touch)
            return fail(action, "no window takes touches");
        // A tap sends both touches within one callback, so no run-loop time passes between them.
        if (action.kind == Kind::Tap) {
            handlers_.touch(Kind::Press, action.point);
            handlers_.touch(Kind::Release, action.point);
        } else {
            handlers_.touch(action.kind, action.point);
        }
        return;
    case Kind::Screenshot:
        // The handler is tested first because calling an empty std::function throws; a missing
        // handler counts as a failed write.
        if (!handlers_.screenshot || !handlers_.screenshot(action.path))
            fail(action, "could not write " + action.path);
        return;
    case Kind::Dump:
        if (!handlers_.dump || !handlers_.dump(action.path))
            fail(action, "could not write " + action.path);
        return;
    case Kind::MemoryWarning:
        application->receiveMemoryWarning();
        return;
    case Kind::Background:
        application->enterBackground();
        return;
    case Kind::Foreground:
        application->enterForeground();
        return;
    case Kind::Quit:
        // Only failures up to this moment count: a failed screenshot at second 2 makes a quit at
        // second 3 exit with 1.
        application->terminate(failed_ ? 1 : 0);
        return;
    }
}
