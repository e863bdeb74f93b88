// Names one operation of a class and calls it on a target, with an optional argument.
// Two selectors are the same when they name the same operation. Build them with SEL(Class, method).
#pragma once

#include <cstring>
#include <string>
#include <type_traits>

class NSObject;

class Selector {
public:
    using Invoker = void (*)(NSObject* target, NSObject* argument);
    using Test = bool (*)(const NSObject* target);

    Selector(const char* name, Invoker invoker, Test test)
        : name_(name)
        , invoker_(invoker)
        , test_(test)
    {
    }

    // Calls the operation; a target of another class is left alone.
    void invoke(NSObject* target, NSObject* argument = nullptr) const { invoker_(target, argument); }
    bool isImplementedBy(const NSObject* target) const { return target && test_(target); }
    const char* name() const { return name_; }

    bool operator==(const Selector& other) const { return name_ == other.name_ || std::strcmp(name_, other.name_) == 0; }

    template<auto Method>
    static Selector make(const char* name);

private:
    const char* name_;
    Invoker invoker_;
    Test test_;
};

namespace SelectorDetail {

template<typename>
struct MethodTraits;

// Operations with no argument or one object argument; a result, if any, is dropped.
template<typename R, typename C>
struct MethodTraits<R (C::*)()> {
    using Class = C;
    template<auto Method>
    static void call(C* target, NSObject*) { (void)(target->*Method)(); }
};

template<typename R, typename C>
struct MethodTraits<R (C::*)() const> {
    using Class = C;
    template<auto Method>
    static void call(C* target, NSObject*) { (void)(target->*Method)(); }
};

template<typename R, typename C, typename A>
struct MethodTraits<R (C::*)(A*)> {
    using Class = C;
    template<auto Method>
    static void call(C* target, NSObject* argument)
    {
        // The argument is of the type the operation takes, or none.
        (void)(target->*Method)(dynamic_cast<A*>(argument));
    }
};

}

template<auto Method>
Selector Selector::make(const char* name)
{
    using Traits = SelectorDetail::MethodTraits<decltype(Method)>;
    using Class = typename Traits::Class;
    return Selector(
        name,
        [](NSObject* target, NSObject* argument) {
            if (auto* object = dynamic_cast<Class*>(target))
                Traits::template call<Method>(object, argument);
        },
        [](const NSObject* target) { return dynamic_cast<const Class*>(target) != nullptr; });
}

// The selector of an operation: the name is the operation's keyword form, e.g. SEL(MainTable, refreshAll).
#define SEL(Class, method) (::Selector::make<&Class::method>(#method))
