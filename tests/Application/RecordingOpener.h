// Stands in for xdg-open while it lives: a script that writes each argument it gets on a line into
// a pipe, which the test reads, so a test waits for the opener without sleeping.
#pragma once

#include "support/TemporaryDirectory.h"

#include <string>

class RecordingOpener {
public:
    RecordingOpener();
    ~RecordingOpener();
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    // Everything the opener wrote, once it has closed the pipe (or after ten seconds).
    std::string arguments() const;
    std::string directory() const { return directory_.path().string(); }

private:
    TemporaryDirectory directory_;
    std::string pipe_ { directory_.file("arguments") };
    std::string script_ { directory_.file("opener") };
    std::string previous_;
};
