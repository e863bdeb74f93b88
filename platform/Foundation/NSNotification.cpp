/*
 * Creates notifications whose first reference belongs to the returned Ref.
 */
#include <Foundation/NSNotification.h>

Ref<NSNotification> NSNotification::notificationWithNameObject(std::string name, NSObject* object)
{
    return Ref<NSNotification>::adopt(new NSNotification(std::move(name), object));
}
