// An immutable, sorted set of unsigned indexes: which sections a table reloads, for example.
#pragma once

#include <Foundation/Ref.h>

#include <cstddef>
#include <optional>
#include <set>

class NSIndexSet : public NSObject {
public:
    NSIndexSet() = default;
    explicit NSIndexSet(std::set<size_t> indexes)
        : indexes_(std::move(indexes))
    {
    }
    static Ref<NSIndexSet> indexSet();
    static Ref<NSIndexSet> indexSetWithIndex(size_t index);

    bool containsIndex(size_t index) const { return indexes_.contains(index); }
    size_t count() const { return indexes_.size(); }
    std::optional<size_t> firstIndex() const;
    std::optional<size_t> lastIndex() const;

    // In ascending order.
    auto begin() const { return indexes_.begin(); }
    auto end() const { return indexes_.end(); }

    // Equal sets hold the same indexes.
    bool isEqual(const NSObject* other) const override;
    std::string description() const override;

private:
    std::set<size_t> indexes_;
};
