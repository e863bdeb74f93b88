// Plays an automation script on the main run loop's clock: each action at its second after the
// start. Touches, screenshots and dumps go to the handlers the launch provides; the lifecycle
// actions go to the application. A failed action is logged and makes the run's exit status 1.
#pragma once

#include <Foundation/RunLoop.h>
#include <UIKit/AutomationScript.h>

#include <functional>
#include <string>
#include <vector>

class AutomationRunner {
public:
    struct Handlers {
        // Press, move or release at a window point (a tap is a press and a release).
        std::function<void(AutomationAction::Kind, CGPoint)> touch;
        // Each writes its file and answers whether it could.
        std::function<bool(const std::string& path)> screenshot;
        std::function<bool(const std::string& path)> dump;
    };

    AutomationRunner(AutomationScript script, Handlers handlers);
    ~AutomationRunner();
    AutomationRunner(const AutomationRunner&) = delete;
    AutomationRunner& operator=(const AutomationRunner&) = delete;

    // Schedules every action, counting its seconds from now.
    void start();
    bool hasFailed() const { return failed_; }

private:
    void perform(const AutomationAction& action);
    void fail(const AutomationAction& action, const std::string& problem);

    AutomationScript script_;
    Handlers handlers_;
    std::vector<RunLoop::TimerID> timers_;
    bool failed_ { false };
};
