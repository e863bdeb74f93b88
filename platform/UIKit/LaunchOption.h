// One command-line option of the program. The code that reads an option declares it as a static
// object in one of its source files; LaunchOptions parses every declared option at launch and
// `--help` lists them, so adding an option never means editing the parser.
#pragma once

#include <functional>
#include <optional>
#include <string>

class LaunchOption {
public:
    // Answers what is wrong with a value, or none when the value will do.
    using Validator = std::function<std::optional<std::string>(const std::string& value)>;

    // A switch: given or not.
    LaunchOption(std::string name, std::string help);
    // An option with one value, written `--name VALUE` or `--name=VALUE`.
    LaunchOption(std::string name, std::string valueName, std::string help, Validator validate = nullptr);
    ~LaunchOption();
    LaunchOption(const LaunchOption&) = delete;
    LaunchOption& operator=(const LaunchOption&) = delete;

    // The name without its leading dashes ("script" for --script).
    const std::string& name() const { return name_; }
    const std::string& valueName() const { return valueName_; }
    const std::string& help() const { return help_; }
    bool takesValue() const { return !valueName_.empty(); }

    // What the last parse found: whether the option was given, and its value.
    bool isSet() const { return set_; }
    const std::optional<std::string>& value() const { return value_; }

private:
    friend class LaunchOptions;
    std::optional<std::string> accept(std::optional<std::string> value);
    void clear();

    std::string name_;
    std::string valueName_;
    std::string help_;
    Validator validate_;
    bool set_ { false };
    std::optional<std::string> value_;
};
