// The classes an interface file may create, by name, and the settings and outlets the loader may
// apply to their objects, by name, through registered setters. A class joins with one line in
// one of its source files (a file the program links):
//
//     QUORVANE_REGISTER_CLASS(QuorvaneAppDelegate);
//     QUORVANE_REGISTER_OUTLET(QuorvaneAppDelegate, window, setWindow);    // an object of the file
//     QUORVANE_REGISTER_SETTING(UIView, frame, setFrame);                   // a value, see InterfaceSettingValue
//
// Settings and outlets are inherited: one registered for UIView applies to every view. The
// runtime's own classes are listed in InterfaceClasses.cpp.
#pragma once

#include <Foundation/Ref.h>
#include <UIKit/InterfaceSettingValue.h>

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

class InterfaceClassRegistry {
public:
    static InterfaceClassRegistry& shared();

    template<typename Class>
    void addClass(const std::string& name)
    {
        addClass(name, [] { return Ref<NSObject>(make<Class>()); });
    }
    void addClass(const std::string& name, std::function<Ref<NSObject>()> factory) { factories_[name] = std::move(factory); }
    bool hasClass(const std::string& name) const;
    // A new object of the named class; none for a name nothing registered.
    Ref<NSObject> create(const std::string& name) const;

    template<typename Class, typename Target>
    void addOutlet(const std::string& name, void (Class::*setter)(Target*))
    {
        outlets_[name].push_back({ [](const NSObject* object) { return dynamic_cast<const Class*>(object) != nullptr; },
            [setter](NSObject* object, NSObject* target) {
                auto* typedTarget = dynamic_cast<Target*>(target);
                if (target && !typedTarget)
                    return false;
                (dynamic_cast<Class*>(object)->*setter)(typedTarget);
                return true;
            } });
    }

    template<typename Class, typename Parameter>
    void addSetting(const std::string& name, void (Class::*setter)(Parameter))
    {
        using Value = InterfaceSettingValue<std::remove_cvref_t<Parameter>>;
        settings_[name].push_back({ [](const NSObject* object) { return dynamic_cast<const Class*>(object) != nullptr; },
            [setter](NSObject* object, const PropertyList& value) {
                auto converted = Value::from(value);
                if (!converted)
                    return false;
                (dynamic_cast<Class*>(object)->*setter)(*converted);
                return true;
            },
            Value::expected });
    }

    struct Binding {
        // Unknown: the object's class has no outlet or setting of that name. Refused: the target
        // is of a class the outlet cannot hold, or the value is not what the setting takes.
        enum Kind { Done, Unknown, Refused };
        Kind kind { Done };
        // What a setting takes, for messages ("a number").
        const char* expected { "" };
    };
    Binding connect(NSObject* object, const std::string& outlet, NSObject* target) const;
    Binding applySetting(NSObject* object, const std::string& setting, const PropertyList& value) const;

    // Runs a registration at static initialisation: what the macros expand to.
    struct Registration {
        explicit Registration(const std::function<void(InterfaceClassRegistry&)>& registration) { registration(shared()); }
    };

private:
    InterfaceClassRegistry() { addPlatformClasses(); }
    // The runtime's own classes, settings and outlets (UIWindow, UIView, ...).
    void addPlatformClasses();

    using Accepts = bool (*)(const NSObject*);
    struct Outlet {
        Accepts accepts;
        std::function<bool(NSObject*, NSObject*)> connect;
    };
    struct Setting {
        Accepts accepts;
        std::function<bool(NSObject*, const PropertyList&)> apply;
        const char* expected;
    };

    std::map<std::string, std::function<Ref<NSObject>()>> factories_;
    std::map<std::string, std::vector<Outlet>> outlets_;
    std::map<std::string, std::vector<Setting>> settings_;
};

#define QUORVANE_INTERFACE_CONCAT_(a, b) a##b
#define QUORVANE_INTERFACE_CONCAT(a, b) QUORVANE_INTERFACE_CONCAT_(a, b)
#define QUORVANE_INTERFACE_REGISTRATION(body)                                                                           \
    static const ::InterfaceClassRegistry::Registration QUORVANE_INTERFACE_CONCAT(interfaceRegistration, __LINE__)( \
        [](::InterfaceClassRegistry& registry) { body; })

#define QUORVANE_REGISTER_CLASS(Class) QUORVANE_INTERFACE_REGISTRATION(registry.addClass<Class>(#Class))
#define QUORVANE_REGISTER_OUTLET(Class, name, setter) QUORVANE_INTERFACE_REGISTRATION(registry.addOutlet(#name, &Class::setter))
#define QUORVANE_REGISTER_SETTING(Class, name, setter) QUORVANE_INTERFACE_REGISTRATION(registry.addSetting(#name, &Class::setter))
