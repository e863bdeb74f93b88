/*
 * Orders and compares index paths by value; equality rests on compare(), so the two cannot
 * disagree.
 */
#include <UIKit/NSIndexPath.h>

Ref<NSIndexPath> NSIndexPath::indexPathForRowInSection(int row, int section)
{
    return make<NSIndexPath>(row, section);
}

std::strong_ordering NSIndexPath::compare(const NSIndexPath& other) const
{
    // The row counts only within one section: section 0, row 9 comes before section 1, row 0.
    if (auto order = section_ <=> other.section_; order != 0)
        return order;
    return row_ <=> other.row_;
}

bool NSIndexPath::isEqual(const NSObject* other) const
{
    // The cast gives null for a null object or another class, which then compares unequal.
    auto* path = dynamic_cast<const NSIndexPath*>(other);
    return path && *path == *this;
}

std::string NSIndexPath::description() const
{
    return "<NSIndexPath: section " + std::to_string(section_) + ", row " + std::to_string(row_) + ">";
}
