/*
 * Looks a touch up by identity, comparing pointers rather than contents.
 */
#include <UIKit/TouchSet.h>

#include <UIKit/UITouch.h>

#include <algorithm>

bool TouchSet::containsObject(const UITouch* touch) const
{
    return std::any_of(touches_.begin(), touches_.end(), [touch](const Ref<UITouch>& each) { return each.get() == touch; });
}
