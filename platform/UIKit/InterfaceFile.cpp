#include <UIKit/InterfaceFile.h>

#include <UIKit/InterfaceClassRegistry.h>

#include <algorithm>


namespace {

const PropertyList* member(const PropertyList::Dictionary& dictionary, const std::string& key)
{
    auto entry = dictionary.find(key);
    return entry == dictionary.end() ? nullptr : &entry->second;
}

const std::string* stringMember(const PropertyList::Dictionary& dictionary, const std::string& key)
{
    const PropertyList* value = member(dictionary, key);
    return value ? value->string() : nullptr;
}

}

NSObject* InterfaceFile::objectWithID(const std::string& id) const
{
    auto found = objectsByID_.find(id);
    return found == objectsByID_.end() ? nullptr : found->second;
}

std::optional<InterfaceFile> InterfaceFile::load(const PropertyList& contents, std::string& problem)
{
    const PropertyList::Dictionary* root = contents.dictionary();
    const PropertyList* objectList = root ? member(*root, "objects") : nullptr;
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
    auto refuse = [&problem](const std::string& id, const std::string& what) {
        problem = "object '" + id + "': " + what;
        return std::nullopt;
    };

    for (size_t index = 0; index < objects->size(); ++index) {
        const PropertyList::Dictionary* entry = (*objects)[index].dictionary();
        const std::string* id = entry ? stringMember(*entry, "id") : nullptr;
        const std::string* className = entry ? stringMember(*entry, "class") : nullptr;
        if (!id || !className) {
            problem = "object " + std::to_string(index) + " has no string id and class";
            return std::nullopt;
        }
        if (file.objectsByID_.contains(*id))
            return refuse(*id, "appears twice");
        Description description { *id, *className };
        for (auto [key, section] : { std::pair { "settings", &description.settings }, std::pair { "outlets", &description.outlets } }) {
            if (const PropertyList* value = member(*entry, key)) {
                *section = value->dictionary();
                if (!*section)
                    return refuse(*id, std::string(key) + " is not a dictionary");
            }
        }
        Ref<NSObject> object = registry.create(*className);
        if (!object)
            return refuse(*id, "unknown class '" + *className + "'");
        file.objectsByID_[*id] = object.get();
        file.objects_.push_back(std::move(object));
        descriptions.push_back(std::move(description));
    }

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
            auto target = std::find_if(descriptions.begin(), descriptions.end(),
                [&](const Description& candidate) { return targetID && candidate.id == *targetID; });
            if (target == descriptions.end())
                return refuse(description.id, "outlet '" + name + "' names no object of the file");
            auto binding = registry.connect(file.objects_[index].get(), name, file.objects_[target - descriptions.begin()].get());
            if (binding.kind == InterfaceClassRegistry::Binding::Unknown)
                return refuse(description.id, description.className + " has no outlet '" + name + "'");
            if (binding.kind == InterfaceClassRegistry::Binding::Refused)
                return refuse(description.id, "outlet '" + name + "' of " + description.className + " cannot hold a " + target->className);
        }
    }

    if (const PropertyList* delegate = member(*root, "applicationDelegate")) {
        const std::string* id = delegate->string();
        file.applicationDelegate_ = id ? file.objectWithID(*id) : nullptr;
        if (!file.applicationDelegate_) {
            problem = "applicationDelegate names no object of the file";
            return std::nullopt;
        }
    }

    for (const Ref<NSObject>& object : file.objects_)
        object->awakeFromNib();
    return file;
}
