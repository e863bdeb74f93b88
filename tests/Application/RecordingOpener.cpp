/*
 * Replaces the desktop's opener command with a shell script that writes its arguments into a named
 * pipe, and reads them back from there. The destructor restores the former command.
 */
#include "RecordingOpener.h"

#include <UIKit/DesktopURLOpener.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

RecordingOpener::RecordingOpener()
{
    mkfifo(pipe_.c_str(), 0600);
    // The shell's open of the pipe waits until arguments() opens the other end, so the order of
    // the two does not matter.
    std::ofstream(script_) << "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > '" << pipe_ << "'\n";
    std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    previous_ = DesktopURLOpener::command();
    DesktopURLOpener::setCommand(script_);
}

RecordingOpener::~RecordingOpener()
{
    DesktopURLOpener::setCommand(previous_);
}

std::string RecordingOpener::arguments() const
{
    // Without O_NONBLOCK this open would hang if the opener never ran.
    int fd = open(pipe_.c_str(), O_RDONLY | O_NONBLOCK);
    std::string text;
    // A read of 0 bytes means the end only after some data has come; before that it can mean that
    // no writer has opened the pipe yet.
    bool writerSeen = false;
    for (;;) {
        pollfd waiting { fd, POLLIN, 0 };
        // The limit is 10000 ms for each wait, and running into it ends the loop with whatever has
        // been read.
        if (poll(&waiting, 1, 10000) <= 0)
            break;
        char buffer[256];
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            writerSeen = true;
            text.append(buffer, static_cast<size_t>(got));
        } else if (writerSeen || got < 0) {
            break;
        }
    }
    close(fd);
    return text;
}
