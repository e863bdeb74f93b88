// While it lives, SIGINT and SIGTERM quit the application as the window's close button does: the
// delegate hears applicationWillTerminate and the main loop ends. The handler only writes to a
// pipe; a watcher thread hands the quit to the main run loop.
#pragma once

#include <thread>

class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    std::thread watcher_;
};
