// Hands a link to the desktop's URL opener (xdg-open): the link travels as one element of the
// argument vector, never through a shell, and only http and https links are handed on.
#pragma once

#include <string>

class DesktopURLOpener {
public:
    // Whether the link is an http or https URL with a host and nothing a command line could
    // misread (no spaces, no control characters).
    static bool isOpenableLink(const std::string& link);

    // Starts the opener with the link and returns whether it started. The opener runs on its own;
    // a reaper thread collects it when it ends.
    static bool open(const std::string& link);

    // The program started, looked up in PATH. Tests point it at a recorder of their own.
    static void setCommand(std::string command);
    static std::string command();
};
