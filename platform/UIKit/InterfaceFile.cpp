/*
 * Turns a property list into live, connected objects in passes: create them all, apply settings,
 * connect outlets, find the application delegate, then wake each object. Later passes rely on
 * earlier ones, since an outlet may name an object that stands further down the file. The first
 * problem ends the load with a message and no result, and the file's references to the objects
 * made so far go with it. No object is woken unless everything before succeeded.
 */
#include <UIKit/InterfaceFile.h>

#include <UIKit/InterfaceClassRegistry.h>

#include <algorithm>


NSObject* InterfaceFile::objectWithID(const std::string& id) const
{
    auto found = objectsByID_.find(id);
    return found == objectsByID_.end() ? nullptr : found->second;
}

std::optional<InterfaceFile> InterfaceFile::load(const PropertyList& contents, std::string& problem)
{
    const PropertyList* objectList = contents.objectForKey("objects");
    const PropertyList::Array* objects = objectList ? objectList->array() : nullptr;
    if (!objects) {
        problem = "the file is not a dictionary with an array of objects";
        return std::nullopt;
    }

    InterfaceFile file;
    const InterfaceClassRegistry& registry = InterfaceClassRegistry::shared();
    struct Description {
        std::string id;
        std::string className;
        const PropertyList::Dictionary* settings { nullptr };
        const PropertyList::Dictionary* outlets { nullptr };
    };
    std::vector<Description> descriptions;
    // Returns nullopt so that a caller can set the message and leave load in one statement.
    auto refuse = [&problem](const std::string& id, const std::string& what) {
        problem = "object '" + id + "': " + what;
        return std::nullopt;
    };

    for (size_t index = 0; index < objects->size(); ++index) {
        const PropertyList& entry = (*objects)[index];
        const std::string* id = entry.stringForKey("id");
        const std::string* className = entry.stringForKey("class");
        if (!id || !className) {
            problem = "object " + std::to_string(index) + " has no string id and class";
            return std::nullopt;
        }
        // IDs must be unique, because outlets and the application delegate find their objects by
        // them.
        if (file.objectsByID_.contains(*id))
            return refuse(*id, "appears twice");
        Description description { *id, *className };
        // Each pair carries the address of a description's field, so writing through section fills
        // in settings or outlets. An absent key leaves the field null and later passes skip it; a
        // key with another type of value refuses the file.
        for (auto [key, section] : { std::pair { "settings", &description.settings }, std::pair { "outlets", &description.outlets } }) {
            if (const PropertyList* value = entry.objectForKey(key)) {
                *section = value->dictionary();
                if (!*section)
                    return refuse(*id, std::string(key) + " is not a dictionary");
            }
        }
        Ref<NSObject> object = registry.create(*className);
        if (!object)
            return refuse(*id, "unknown class '" + *className + "'");
        // The map keeps a plain pointer, taken before the move below empties the reference;
        // objects_ is the owner.
        file.objectsByID_[*id] = object.get();
        file.objects_.push_back(std::move(object));
        // Pushed in step with objects_, so one index finds both an object and its description in
        // the passes below.
        descriptions.push_back(std::move(description));
    }

    // Settings go on before any outlet is connected, so a setter cannot count on the object's
    // outlets here.
    for (size_t index = 0; index < descriptions.size(); ++index) {
        const Description& description = descriptions[index];
        if (!description.settings)
            continue;
        for (const auto& [name, value] : *description.settings) {
            auto binding = registry.applySetting(file.objects_[index].get(), name, value);
            if (binding.kind == InterfaceClassRegistry::Binding::Unknown)
                return refuse(description.id, description.className + " has no setting '" + name + "'");
            if (binding.kind == InterfaceClassRegistry::Binding::Refused)
                return refuse(description.id, "setting '" + name + "' of " + description.className + " takes " + binding.expected);
        }
    }
    for (size_t index = 0; index < descriptions.size(); ++index) {
        const Description& description = descriptions[index];
        if (!description.outlets)
            continue;
        for (const auto& [name, value] : *description.outlets) {
            const std::string* targetID = value.string();
            // A value that is not a string matches nothing and gets the same refusal as an unknown
            // ID.
            auto target = std::find_if(descriptions.begin(), descriptions.end(),
                [&](const Description& candidate) { return targetID && candidate.id == *targetID; });
            if (target == descriptions.end())
                return refuse(description.id, "outlet '" + name + "' names no object of the file");
            // The position among the descriptions is also the position among the objects: a match
            // at the third description connects objects_[2].
            auto binding = registry.connect(file.objects_[index].get(), name, file.objects_[target - descriptions.begin()].get());
            if (binding.kind == InterfaceClassRegistry::Binding::Unknown)
                return refuse(description.id, description.className + " has no outlet '" + name + "'");
            if (binding.kind == InterfaceClassRegistry::Binding::Refused)
                return refuse(description.id, "outlet '" + name + "' of " + description.className + " cannot hold a " + target->className);
        }
    }

    // The key may be missing, which leaves the delegate as it was, but a key that is present must
    // name an object of the file.
    if (const PropertyList* delegate = contents.objectForKey("applicationDelegate")) {
        const std::string* id = delegate->string();
        file.applicationDelegate_ = id ? file.objectWithID(*id) : nullptr;
        if (!file.applicationDelegate_) {
            problem = "applicationDelegate names no object of the file";
            return std::nullopt;
        }
    }

    // Comes last so that awakeFromNib finds settings applied and outlets connected, on its own
    // object and on the others. Objects wake in file order, so one may see a later one that has
    // not woken yet.
    for (const Ref<NSObject>& object : file.objects_)
        object->awakeFromNib();
    return file;
}

std::optional<InterfaceFile> InterfaceFile::loadFile(const std::string& path, std::string& problem)
{
    auto contents = PropertyList::fromFile(path);
    if (!contents) {
        problem = path + ": not a readable property list";
        return std::nullopt;
    }
    auto file = load(*contents, problem);
    // Puts the path before load's message, as in main.plist: object 'a': appears twice.
    if (!file)
        problem = path + ": " + problem;
    return file;
}
