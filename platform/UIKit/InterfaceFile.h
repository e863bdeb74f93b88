// An interface file: the objects an application starts with, which the launch loads from the
// bundle (MainWindow.plist). It is a property list of our own form, a dictionary:
//
//     objects       an array of dictionaries, one per object, made in this order:
//                     id        a name of its own within the file (a string)
//                     class     a class of the InterfaceClassRegistry
//                     settings  (optional) a dictionary: setting name -> value
//                     outlets   (optional) a dictionary: outlet name -> the id of another object
//     applicationDelegate   (optional) the id of the object that becomes the application's delegate
//
// The loader makes every object, applies its settings, then connects every outlet (so an outlet
// may name an object further down), and last sends each object awakeFromNib, in file order.
// Anything wrong (an unknown class, id, setting or outlet, a value of the wrong type) refuses the
// whole file with a message that names the object.
#pragma once

#include <Foundation/PropertyList.h>
#include <Foundation/Ref.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

class InterfaceFile {
public:
    static std::optional<InterfaceFile> load(const PropertyList& contents, std::string& problem);
    // XML or binary; the problem then names the file.
    static std::optional<InterfaceFile> loadFile(const std::string& path, std::string& problem);

    // The file's objects, held for as long as the InterfaceFile lives, in file order.
    const std::vector<Ref<NSObject>>& objects() const { return objects_; }
    NSObject* objectWithID(const std::string& id) const;
    // The object the file names as the application's delegate, or none.
    NSObject* applicationDelegate() const { return applicationDelegate_; }

private:
    std::vector<Ref<NSObject>> objects_;
    std::map<std::string, NSObject*> objectsByID_;
    NSObject* applicationDelegate_ { nullptr };
};
