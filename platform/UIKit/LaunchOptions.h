// The program's command line: every declared LaunchOption, parsed once at launch, and the
// usage text that `--help` prints.
#pragma once

#include <string>
#include <vector>

class LaunchOption;

class LaunchOptions {
public:
    static LaunchOptions& shared();

    struct Outcome {
        enum Kind { Launch, Help, UsageError };
        Kind kind { Launch };
        // For a usage error, the line that says what is wrong.
        std::string problem;
    };
    // Parses the arguments after the program's name. Every option is cleared first, so what it
    // answers afterwards comes from these arguments alone.
    Outcome parse(const std::vector<std::string>& arguments);
    Outcome parse(int argc, char** argv);

    // `--help` and every declared option, in name order, one line each.
    std::string usage(const std::string& program) const;

    // The exit status of a launch refused for its arguments.
    static constexpr int usageErrorStatus = 2;

private:
    friend class LaunchOption;
    void add(LaunchOption* option);
    void remove(LaunchOption* option);
    LaunchOption* find(const std::string& name) const;

    std::vector<LaunchOption*> options_;
};
