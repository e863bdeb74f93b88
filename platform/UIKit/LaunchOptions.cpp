/*
 * Keeps the list of declared options and matches the command line against it. Options add and
 * remove themselves as bare pointers, which the list does not own. A parse clears them all, then
 * walks the arguments from left to right, giving each option its value through accept() and
 * stopping at the first problem or at --help.
 */
#include <UIKit/LaunchOptions.h>

#include <UIKit/LaunchOption.h>

#include <algorithm>

LaunchOptions& LaunchOptions::shared()
{
    // Lives for the process, so options declared in any file can leave it at exit in any order.
    static LaunchOptions* options = new LaunchOptions;
    return *options;
}

void LaunchOptions::add(LaunchOption* option)
{
    options_.push_back(option);
}

void LaunchOptions::remove(LaunchOption* option)
{
    std::erase(options_, option);
}

LaunchOption* LaunchOptions::find(const std::string& name) const
{
    // If two options share a name, the one added first is found.
    auto found = std::find_if(options_.begin(), options_.end(), [&](LaunchOption* option) { return option->name() == name; });
    return found == options_.end() ? nullptr : *found;
}

LaunchOptions::Outcome LaunchOptions::parse(int argc, char** argv)
{
    // Skips the program's name; with argc 0 the range is simply empty.
    return parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

// An option given twice keeps its last value, since accept() overwrites. After a refusal, the
// options before the bad argument stay set.
LaunchOptions::Outcome LaunchOptions::parse(const std::vector<std::string>& arguments)
{
    for (LaunchOption* option : options_)
        option->clear();
    auto refuse = [](std::string problem) { return Outcome { Outcome::UsageError, std::move(problem) }; };

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Counts only when the walk reaches it: an earlier bad argument is refused first, and a
        // --help that follows an option needing a value is taken as that value.
        if (argument == "--help")
            return { Outcome::Help, {} };
        if (!argument.starts_with("--") || argument.size() == 2)
            return refuse("unexpected argument '" + argument + "'");

        // Only the first equals sign divides: --script=a=b has it at index 8, so the name is the 6
        // characters after the dashes and the value is "a=b".
        size_t equals = argument.find('=');
        std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        LaunchOption* option = find(name);
        if (!option)
            return refuse("unknown option '--" + name + "'");

        std::optional<std::string> value;
        if (equals != std::string::npos) {
            if (!option->takesValue())
                return refuse("--" + name + " takes no value");
            // Nothing after the equals sign gives an empty string, which still counts as a value.
            value = argument.substr(equals + 1);
        } else if (option->takesValue()) {
            if (i + 1 == arguments.size())
                return refuse("--" + name + " needs a value: " + option->valueName());
            // Advancing i here keeps the loop from reading the value as an option of its own.
            value = arguments[++i];
        }
        if (auto problem = option->accept(std::move(value)))
            return refuse(*problem);
    }
    return {};
}

std::string LaunchOptions::usage(const std::string& program) const
{
    struct Line {
        std::string synopsis;
        std::string help;
    };
    std::vector<Line> lines { { "--help", "list these options and exit" } };
    for (const LaunchOption* option : options_)
        lines.push_back({ "--" + option->name() + (option->takesValue() ? " " + option->valueName() : ""), option->help() });
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.synopsis < b.synopsis; });

    // The widest synopsis sets the help column: beside "--script FILE" (13 characters), "--help"
    // (6) is followed by 13 - 6 + 2 = 9 spaces.
    size_t width = 0;
    for (const Line& line : lines)
        width = std::max(width, line.synopsis.size());
    std::string text = "Usage: " + program + " [OPTION]...\n\nOptions:\n";
    for (const Line& line : lines)
        text += "  " + line.synopsis + std::string(width - line.synopsis.size() + 2, ' ') + line.help + "\n";
    return text;
}
