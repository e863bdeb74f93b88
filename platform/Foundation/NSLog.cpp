/*
 * Formats the message, puts the local time, process name, process id and thread id before it, and
 * writes the result to standard error.
 */
#include <Foundation/NSLog.h>

#include <Foundation/NSString.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

extern char* program_invocation_short_name;

void NSLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = NSString::stringWithFormatArguments(format, arguments);
    va_end(arguments);

    // The microseconds give the stamp's three-digit fraction: 7042 becomes 7, then 1007, and
    // dropping the first digit leaves 007.
    timeval now {};
    gettimeofday(&now, nullptr);
    tm local {};
    // The result goes into this call's own buffer, so threads that log at once do not share one.
    localtime_r(&now.tv_sec, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);

    // One write per line, so lines from several threads never interleave.
    std::string line = std::string(stamp) + "." + std::to_string(now.tv_usec / 1000 + 1000).substr(1) + " "
        + program_invocation_short_name + "[" + std::to_string(getpid()) + ":" + std::to_string(syscall(SYS_gettid))
        + "] " + text + "\n";
    fwrite(line.data(), 1, line.size(), stderr);
}
