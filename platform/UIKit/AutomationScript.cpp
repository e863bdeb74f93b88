/*
 * Reads an automation script, one action per line in the form seconds, name, arguments, into a
 * list kept in file order. Loading reads the whole file and hands its text to the parser, which
 * trims each line, splits it word by word and checks it against a single syntax table. The first
 * bad line rejects the entire script, with a message naming the source and line.
 */
#include <UIKit/AutomationScript.h>

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

using Kind = AutomationAction::Kind;

enum class Arguments { None, Point, Path };

struct ActionSyntax {
    const char* name;
    Kind kind;
    Arguments arguments;
};

// Both the parser and the reverse lookup of names use this table, so a new kind needs a row here
// to be readable from a script and named in log messages.
constexpr std::array<ActionSyntax, 10> syntax { {
    { "tap", Kind::Tap, Arguments::Point },
    { "press", Kind::Press, Arguments::Point },
    { "move", Kind::Move, Arguments::Point },
    { "release", Kind::Release, Arguments::Point },
    { "screenshot", Kind::Screenshot, Arguments::Path },
    { "dump", Kind::Dump, Arguments::Path },
    { "memory-warning", Kind::MemoryWarning, Arguments::None },
    { "background", Kind::Background, Arguments::None },
    { "foreground", Kind::Foreground, Arguments::None },
    { "quit", Kind::Quit, Arguments::None },
} };

const ActionSyntax* syntaxNamed(const std::string& name)
{
    for (const ActionSyntax& action : syntax) {
        if (name == action.name)
            return &action;
    }
    return nullptr;
}

// The carriage return counts as a space so that lines ending in CR LF parse the same as those
// ending in LF.
constexpr const char* spaces = " \t\r";

std::string trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(spaces);
    // Text of spaces alone must return here, since the length below needs a first and a last
    // character. For two spaces, "ab" and a space, first is 2 and last is 3, giving length 2.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

// Splits off the first word of the text; the rest keeps its inner spaces.
std::pair<std::string, std::string> firstWord(const std::string& text)
{
    size_t end = text.find_first_of(spaces);
    if (end == std::string::npos)
        return { text, {} };
    return { text.substr(0, end), trimmed(text.substr(end)) };
}

std::optional<double> number(const std::string& word)
{
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be consumed, so "1.5s" is refused. The finite test is needed because
    // from_chars also accepts "inf" and "nan".
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The action on one line, or the problem with it.
std::optional<AutomationAction> parseLine(const std::string& line, std::string& problem)
{
    // For "2 tap 10 20" this yields "2" and "tap 10 20"; the next split yields "tap" and "10 20",
    // which the point case splits again.
    auto [secondsWord, rest] = firstWord(line);
    auto seconds = number(secondsWord);
    if (!seconds || *seconds < 0) {
        problem = "'" + secondsWord + "' is not a number of seconds";
        return std::nullopt;
    }
    auto [name, arguments] = firstWord(rest);
    const ActionSyntax* action = syntaxNamed(name);
    if (!action) {
        problem = name.empty() ? "no action after the seconds" : "unknown action '" + name + "'";
        return std::nullopt;
    }

    // The line number stays 0 here, as only the caller knows it and fills it in.
    AutomationAction parsed { *seconds, action->kind, {}, {}, 0 };
    switch (action->arguments) {
    case Arguments::None:
        if (!arguments.empty()) {
            problem = std::string(name) + " takes no arguments";
            return std::nullopt;
        }
        break;
    case Arguments::Point: {
        auto [xWord, yAndMore] = firstWord(arguments);
        auto [yWord, more] = firstWord(yAndMore);
        auto x = number(xWord);
        auto y = number(yWord);
        // Anything left after the second number is an error, and that includes a trailing #
        // remark. A missing coordinate is an empty word, which fails to parse as a number.
        if (!x || !y || !more.empty()) {
            problem = std::string(name) + " takes two numbers, X Y";
            return std::nullopt;
        }
        parsed.point = CGPointMake(static_cast<CGFloat>(*x), static_cast<CGFloat>(*y));
        break;
    }
    case Arguments::Path:
        if (arguments.empty()) {
            problem = std::string(name) + " takes a PATH";
            return std::nullopt;
        }
        // The path is all the remaining text, so it may contain spaces without quoting.
        parsed.path = arguments;
        break;
    }
    return parsed;
}

}

std::optional<AutomationScript> AutomationScript::parse(const std::string& text, const std::string& sourceName,
                                                        std::string& problem)
{
    AutomationScript script;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the reported number matches the line in the
    // source.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string content = trimmed(line);
        if (content.empty() || content.front() == '#')
            continue;
        std::string lineProblem;
        auto action = parseLine(content, lineProblem);
        if (!action) {
            problem = sourceName + ":" + std::to_string(number) + ": " + lineProblem;
            return std::nullopt;
        }
        action->line = number;
        script.actions_.push_back(std::move(*action));
    }
    return script;
}

std::optional<AutomationScript> AutomationScript::load(const std::string& path, std::string& problem)
{
    std::error_code error;
    std::ifstream file;
    // Checked before opening because opening a directory can succeed on some platforms. The
    // error_code overload reports a failed lookup as false instead of throwing, so a missing path
    // ends in the message below.
    if (std::filesystem::is_regular_file(path, error))
        file.open(path, std::ios::binary);
    if (!file.is_open()) {
        problem = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), path, problem);
}

// The result points to a string literal in the table, so the caller may keep it and never frees
// it. A kind without a row gives an empty string, never null.
const char* AutomationScript::nameOf(AutomationAction::Kind kind)
{
    for (const ActionSyntax& action : syntax) {
        if (action.kind == kind)
            return action.name;
    }
    return "";
}
