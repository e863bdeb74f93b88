// A named notice from a sender, handed to the observers of that name through the notification centre.
#pragma once

#include <Foundation/NSObject.h>
#include <Foundation/Ref.h>

#include <string>

class NSNotification : public NSObject {
public:
    // The notification retains its sender.
    static Ref<NSNotification> notificationWithNameObject(std::string name, NSObject* object);

    const std::string& name() const { return name_; }
    NSObject* object() const { return object_.get(); }

private:
    NSNotification(std::string name, NSObject* object)
        : name_(std::move(name))
        , object_(object)
    {
    }
    std::string name_;
    Ref<NSObject> object_;
};
