/*
 * Carries a signal out of its handler through a pipe to a watcher thread, which posts the quit to
 * the main run loop. The pipe and the saved handlers are shared by the whole process, so only one
 * instance may live at a time.
 */
#include <Display/TerminationSignals.h>

#include <Foundation/RunLoop.h>
#include <UIKit/UIApplication.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = { -1, -1 };
struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};

// A signal's number, or 0 to end the watcher.
void forward(int number)
{
    unsigned char byte = static_cast<unsigned char>(number);
    // A handler may interrupt code that holds a lock; write() is async-signal-safe, posting to the
    // run loop here might not be.
    [[maybe_unused]] ssize_t written = write(signalPipe[1], &byte, 1);
}

}

TerminationSignals::TerminationSignals()
{
    // Without a pipe no handler is installed and the watcher stays unjoinable, which makes the
    // destructor return early.
    if (pipe2(signalPipe, O_CLOEXEC) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = forward;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
    watcher_ = std::thread([] {
        unsigned char number = 0;
        while (read(signalPipe[0], &number, 1) == 1 && number != 0)
            RunLoop::main().post([] { UIApplication::sharedApplication()->terminate(); });
    });
}

TerminationSignals::~TerminationSignals()
{
    if (!watcher_.joinable())
        return;
    // Old handlers return before the pipe closes; the 0 byte then ends the watcher's loop so that
    // join() can finish.
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
    forward(0);
    watcher_.join();
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}
