#include <QuartzCore/CATransaction.h>

#include <Foundation/RunLoop.h>

#include <map>
#include <vector>

namespace {

struct Transaction {
    std::map<std::string, CATransaction::Value> values;
};

// Main thread only, as all layer work is.
std::vector<Transaction>& openTransactions()
{
    static std::vector<Transaction> transactions;
    return transactions;
}

uint64_t& generation()
{
    static uint64_t value = 1;
    static bool observing = false;
    if (!observing) {
        observing = true;
        // Every run-loop turn ends the implicit transaction.
        RunLoop::main().addTurnObserver([] {
            ++generation();
            return std::optional<double>();
        });
    }
    return value;
}

}

void CATransaction::begin()
{
    openTransactions().emplace_back();
}

void CATransaction::commit()
{
    if (!openTransactions().empty())
        openTransactions().pop_back();
}

void CATransaction::flush()
{
    ++generation();
}

uint64_t CATransaction::currentGeneration()
{
    return generation();
}

void CATransaction::setValueForKey(Value value, const std::string& key)
{
    // Outside begin/commit a setting belongs to the implicit transaction, which has no settings
    // of its own here: it is dropped, as a setting would be at the end of the turn.
    if (openTransactions().empty())
        return;
    openTransactions().back().values[key] = value;
}

std::optional<CATransaction::Value> CATransaction::valueForKey(const std::string& key)
{
    auto& transactions = openTransactions();
    for (auto it = transactions.rbegin(); it != transactions.rend(); ++it) {
        if (auto found = it->values.find(key); found != it->values.end())
            return found->second;
    }
    return std::nullopt;
}

namespace {

// A flag given as a boolean or as a number (nonzero is true).
bool truth(const CATransaction::Value& value)
{
    if (auto* flag = std::get_if<bool>(&value))
        return *flag;
    return std::get<double>(value) != 0;
}

double number(const CATransaction::Value& value)
{
    if (auto* flag = std::get_if<bool>(&value))
        return *flag ? 1 : 0;
    return std::get<double>(value);
}

}

bool CATransaction::disableActions()
{
    auto value = valueForKey(kCATransactionDisableActions);
    return value && truth(*value);
}

void CATransaction::setDisableActions(bool disable)
{
    setValueForKey(disable, kCATransactionDisableActions);
}

double CATransaction::animationDuration()
{
    auto value = valueForKey(kCATransactionAnimationDuration);
    return value ? number(*value) : 0.25;
}

void CATransaction::setAnimationDuration(double duration)
{
    setValueForKey(duration, kCATransactionAnimationDuration);
}
