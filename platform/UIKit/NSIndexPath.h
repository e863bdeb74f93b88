// The place of a row in a table: its section and its row within the section. Index paths compare
// by value, section first.
#pragma once

#include <Foundation/Ref.h>

#include <compare>

class NSIndexPath : public NSObject {
public:
    NSIndexPath(int row, int section)
        : row_(row)
        , section_(section)
    {
    }
    static Ref<NSIndexPath> indexPathForRowInSection(int row, int section);

    int row() const { return row_; }
    int section() const { return section_; }

    std::strong_ordering compare(const NSIndexPath& other) const;
    bool isEqual(const NSObject* other) const override;
    std::string description() const override;

private:
    int row_;
    int section_;
};

inline std::strong_ordering operator<=>(const NSIndexPath& a, const NSIndexPath& b)
{
    return a.compare(b);
}

inline bool operator==(const NSIndexPath& a, const NSIndexPath& b)
{
    return a.compare(b) == 0;
}
