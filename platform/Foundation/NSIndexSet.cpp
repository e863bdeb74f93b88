/*
 * Wraps an ordered std::set, so duplicates collapse, the first and last elements are the lowest
 * and highest index, and two sets compare element by element.
 */
#include <Foundation/NSIndexSet.h>

Ref<NSIndexSet> NSIndexSet::indexSet()
{
    return make<NSIndexSet>();
}

Ref<NSIndexSet> NSIndexSet::indexSetWithIndex(size_t index)
{
    return make<NSIndexSet>(std::set<size_t> { index });
}

std::optional<size_t> NSIndexSet::firstIndex() const
{
    if (indexes_.empty())
        return std::nullopt;
    return *indexes_.begin();
}

std::optional<size_t> NSIndexSet::lastIndex() const
{
    if (indexes_.empty())
        return std::nullopt;
    return *indexes_.rbegin();
}

bool NSIndexSet::isEqual(const NSObject* other) const
{
    auto* set = dynamic_cast<const NSIndexSet*>(other);
    return set && set->indexes_ == indexes_;
}

std::string NSIndexSet::description() const
{
    std::string text = "<NSIndexSet: [";
    // Empty until the first index is written, so indexes 1 and 4 read as [1, 4] and an empty set
    // as [].
    const char* separator = "";
    for (size_t index : indexes_) {
        text += separator + std::to_string(index);
        separator = ", ";
    }
    return text + "]>";
}
