/*
 * Looks up factories, outlets and settings by name and runs them on objects whose concrete class
 * the caller need not know. The first call to shared builds the registry, and its constructor adds
 * the platform classes, so these precede registrations from elsewhere. A class registered again
 * under the same name replaces the earlier factory, while outlets and settings of one name pile up
 * in a list.
 */
#include <UIKit/InterfaceClassRegistry.h>

InterfaceClassRegistry& InterfaceClassRegistry::shared()
{
    // Lives for the process: registrations run at static initialisation, in any order.
    static InterfaceClassRegistry* registry = new InterfaceClassRegistry;
    return *registry;
}

bool InterfaceClassRegistry::hasClass(const std::string& name) const
{
    return factories_.contains(name);
}

Ref<NSObject> InterfaceClassRegistry::create(const std::string& name) const
{
    auto factory = factories_.find(name);
    return factory == factories_.end() ? nullptr : factory->second();
}

InterfaceClassRegistry::Binding InterfaceClassRegistry::connect(NSObject* object, const std::string& outlet,
                                                                NSObject* target) const
{
    auto candidates = outlets_.find(outlet);
    if (candidates != outlets_.end()) {
        // Candidates are tried in order of registration and the first whose class fits decides,
        // even if it refuses. A subclass's outlet is therefore not reached when a base class
        // registered the same name earlier.
        for (const Outlet& candidate : candidates->second) {
            if (candidate.accepts(object))
                return { candidate.connect(object, target) ? Binding::Done : Binding::Refused };
        }
    }
    return { Binding::Unknown };
}

InterfaceClassRegistry::Binding InterfaceClassRegistry::applySetting(NSObject* object, const std::string& setting,
                                                                     const PropertyList& value) const
{
    auto candidates = settings_.find(setting);
    if (candidates != settings_.end()) {
        for (const Setting& candidate : candidates->second) {
            // The expected text goes along on success too; the loader reads it only for a refusal.
            if (candidate.accepts(object))
                return { candidate.apply(object, value) ? Binding::Done : Binding::Refused, candidate.expected };
        }
    }
    return { Binding::Unknown };
}
