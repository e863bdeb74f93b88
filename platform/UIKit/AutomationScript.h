// An automation script: what a headless run (or a test) does to the application, one timed
// action a line, `SECONDS ACTION [ARGS]`, the seconds counted from launch:
//
//     tap X Y, press X Y, move X Y, release X Y   a touch at window points
//     screenshot PATH                             the screen as PNG
//     dump PATH                                   the window's view tree as JSON
//     memory-warning, background, foreground      what the system would send
//     quit                                        terminate and leave the main loop
//
// Blank lines and lines starting with # are skipped. A bad line refuses the whole script.
#pragma once

#include <CoreGraphics/CGGeometry.h>

#include <optional>
#include <string>
#include <vector>

struct AutomationAction {
    enum class Kind { Tap, Press, Move, Release, Screenshot, Dump, MemoryWarning, Background, Foreground, Quit };
    double seconds { 0 };
    Kind kind { Kind::Quit };
    // The touch actions' window point.
    CGPoint point;
    // The screenshot's and dump's file.
    std::string path;
    // Where the action stands in its script, for messages.
    int line { 0 };
};

class AutomationScript {
public:
    // None for a bad script; the problem then names the source and the line ("run.txt:3: ...").
    static std::optional<AutomationScript> parse(const std::string& text, const std::string& sourceName,
                                                 std::string& problem);
    static std::optional<AutomationScript> load(const std::string& path, std::string& problem);

    // In the order of the script.
    const std::vector<AutomationAction>& actions() const { return actions_; }

    static const char* nameOf(AutomationAction::Kind kind);

private:
    std::vector<AutomationAction> actions_;
};
