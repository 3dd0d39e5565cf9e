#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "foundation/objects/Value.h"

namespace foundation {

class Coder;

// What the runtime knows of one class: how to make it, its superclass, and the outlets,
// actions (by selector text) and key-value properties the storyboard can reach by name.
// Lookups that miss here continue in the superclass's table.
struct ClassInfo {
    using OutletSetter = std::function<bool(Object&, const ObjectRef&)>;
    using Action = std::function<void(Object&, const ObjectRef& sender)>;
    struct Property {
        std::function<void(Object&, const Value&)> set;
        std::function<Value(const Object&)> get;
        // Null, or false for a value of the property's kind that it cannot hold (a number that
        // names no case of an enumeration); setting such a value changes nothing.
        std::function<bool(const Value&)> accepts;
    };

    std::string name;
    std::string superclassName;  // empty for a root class
    std::type_index type = typeid(void);
    // True for an object of the class or of one of its subclasses, registered or not.
    std::function<bool(const Object&)> isInstance;
    std::function<ObjectRef()> make;
    // The initialiser from a coder; a null result means the object could not be decoded.
    // Classes without one are made with `make` and then configured by key.
    std::function<ObjectRef(Coder&)> makeWithCoder;
    // Whether keyed coding (Object::applyCodedValues / encodeRegisteredValues) covers this
    // class's properties; false for a class whose initialiser and encoder read and write its
    // own keys in an order and form of its own.
    bool keyedCoding = true;
    std::map<std::string, OutletSetter, std::less<>> outlets;
    std::map<std::string, Action, std::less<>> actions;
    std::map<std::string, Property, std::less<>> properties;
};

}  // namespace foundation
