// Groups layer changes: inside begin/commit a change may be made without implicit animation
// (kCATransactionDisableActions) or with another duration. Transactions nest; the innermost
// setting holds. Outside any, every run-loop turn is an implicit transaction.
#pragma once

#include <optional>
#include <string>
#include <variant>

inline const std::string kCATransactionDisableActions = "disableActions";
inline const std::string kCATransactionAnimationDuration = "animationDuration";

class CATransaction {
public:
    using Value = std::variant<bool, double>;

    static void begin();
    static void commit();
    // Ends the implicit transaction: layers made so far may animate from now on.
    static void flush();

    static void setValueForKey(Value value, const std::string& key);
    static std::optional<Value> valueForKey(const std::string& key);
    static bool disableActions();
    static void setDisableActions(bool disable);
    // The duration of implicit animations: 0.25 s unless an open transaction says otherwise.
    static double animationDuration();
    static void setAnimationDuration(double duration);

    // The implicit transaction's number; flush() and each run-loop turn move it on.
    static uint64_t currentGeneration();
};
