/*
 * Ties an option's lifetime to the shared LaunchOptions list and keeps what the last parse found.
 * The parser calls clear(), then accept() when the option appears.
 */
#include <UIKit/LaunchOption.h>

#include <UIKit/LaunchOptions.h>

LaunchOption::LaunchOption(std::string name, std::string help)
    : LaunchOption(std::move(name), std::string(), std::move(help))
{
}

LaunchOption::LaunchOption(std::string name, std::string valueName, std::string help, Validator validate)
    : name_(std::move(name))
    , valueName_(std::move(valueName))
    , help_(std::move(help))
    , validate_(std::move(validate))
{
    LaunchOptions::shared().add(this);
}

LaunchOption::~LaunchOption()
{
    LaunchOptions::shared().remove(this);
}

std::optional<std::string> LaunchOption::accept(std::optional<std::string> value)
{
    // Validation comes before any state changes, so a refused value is not stored. A switch
    // arrives without a value and skips it.
    if (validate_ && value) {
        if (auto problem = validate_(*value))
            return "--" + name_ + " " + *value + ": " + *problem;
    }
    set_ = true;
    value_ = std::move(value);
    return std::nullopt;
}

void LaunchOption::clear()
{
    set_ = false;
    value_.reset();
}
