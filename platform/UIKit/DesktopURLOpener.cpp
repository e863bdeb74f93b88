/*
 * Checks a link, then spawns the configured program with it and returns without waiting for that
 * program to finish. The command is shared state behind a mutex, so it can be changed from one
 * thread while another opens a link. A true result means only that the process started, not that
 * the link was shown.
 */
#include <UIKit/DesktopURLOpener.h>

#include <Foundation/NSLog.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::mutex commandMutex;
std::string openerCommand = "xdg-open";

bool startsWithIgnoringCase(const std::string& text, const char* prefix)
{
    size_t length = std::strlen(prefix);
    return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
}

}

bool DesktopURLOpener::isOpenableLink(const std::string& link)
{
    size_t hostStart = 0;
    if (startsWithIgnoringCase(link, "http://"))
        hostStart = 7;
    else if (startsWithIgnoringCase(link, "https://"))
        hostStart = 8;
    else
        return false;
    if (hostStart == link.size() || link[hostStart] == '/' || link[hostStart] == '?' || link[hostStart] == '#')
        return false;
    for (unsigned char c : link) {
        // Leaves only 0x21 to 0x7e, so a non-ASCII link must arrive percent-encoded.
        if (c <= 0x20 || c >= 0x7f)
            return false;
    }
    return true;
}

void DesktopURLOpener::setCommand(std::string command)
{
    std::lock_guard lock(commandMutex);
    openerCommand = std::move(command);
}

std::string DesktopURLOpener::command()
{
    std::lock_guard lock(commandMutex);
    return openerCommand;
}

bool DesktopURLOpener::open(const std::string& link)
{
    if (!isOpenableLink(link))
        return false;
    // A private copy, so the argument pointers below stay valid whatever setCommand does
    // meanwhile.
    std::string program = command();
    std::vector<char*> arguments { program.data(), const_cast<char*>(link.c_str()), nullptr };

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    int error = posix_spawnp(&child, program.c_str(), &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawnp returns its error code, so errno is not consulted.
    if (error != 0) {
        NSLog("openURL: could not start %s: %s", program.c_str(), std::strerror(error));
        return false;
    }
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    }).detach();
    return true;
}
