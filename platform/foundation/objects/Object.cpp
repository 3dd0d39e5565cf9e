/*
 * Answers key-value, outlet and action requests by walking the object's registered class chain,
 * from the class of its dynamic type through ClassRegistry::superclassOf, and using the first
 * class whose table has the entry, so a subclass's entry hides its base's. Keyed coding instead
 * starts at ClassRegistry::nearestClassOf and collects one property per key across the whole
 * chain. Associated values live in a per-object map keyed by address, apart from the registry.
 */
#include "foundation/objects/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <set>
#include <typeinfo>
#include <vector>

#include "foundation/objects/ClassRegistry.h"
#include "foundation/objects/Coder.h"

namespace foundation {

namespace {

// Walks the class chain of `object` and returns the first entry `pick` finds.
template <class Pick>
auto findInChain(const Object& object, Pick pick) -> decltype(pick(*object.classInfo())) {
    // An unregistered object has a null classInfo, so the loop never runs and the result is null.
    const ClassRegistry& registry = ClassRegistry::shared();
    for (const ClassInfo* info = object.classInfo(); info != nullptr;
         info = registry.superclassOf(*info)) {
        if (auto found = pick(*info)) {
            return found;
        }
    }
    return nullptr;
}

// The entry under `key` in the table of the first class in the chain that has one.
template <class Table>
const typename Table::mapped_type* findEntry(const Object& object, Table ClassInfo::*table,
                                             std::string_view key) {
    return findInChain(object, [&](const ClassInfo& info) -> const typename Table::mapped_type* {
        auto it = (info.*table).find(key);
        return it == (info.*table).end() ? nullptr : &it->second;
    });
}

// The properties keyed coding covers, each key with the property of the most derived class
// that has it, listed base classes first.
std::vector<std::pair<std::string_view, const ClassInfo::Property*>> codedProperties(
    const Object& object) {
    std::vector<std::pair<std::string_view, const ClassInfo::Property*>> found;
    std::set<std::string_view> keys;
    const ClassRegistry& registry = ClassRegistry::shared();
    for (const ClassInfo* info = registry.nearestClassOf(object); info != nullptr;
         info = registry.superclassOf(*info)) {
        std::vector<std::pair<std::string_view, const ClassInfo::Property*>> own;
        for (const auto& [key, property] : info->properties) {
            // The key is marked seen before keyedCoding is checked, so a key in a class that codes
            // its own keys still hides the same key further up the chain.
            if (keys.insert(key).second && info->keyedCoding) {
                own.emplace_back(key, &property);
            }
        }
        // Each class's entries go in front of what was found so far, so base classes come first.
        // E.g. Derived{a,b} over Base{a,c} gives [Base c, Derived a, Derived b].
        found.insert(found.begin(), own.begin(), own.end());
    }
    return found;
}

}  // namespace

const ClassInfo* Object::classInfo() const {
    return ClassRegistry::shared().find(typeid(*this));
}

std::string Object::className() const {
    if (const ClassInfo* info = classInfo()) {
        return info->name;
    }
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, or null with a non-zero status; free accepts
    // either, and the mangled name is used on failure.
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 ? demangled : typeid(*this).name();
    std::free(demangled);
    return name;
}

bool Object::isKindOfClass(std::string_view name) const {
    const ClassInfo* info = classInfo();
    return info != nullptr && ClassRegistry::shared().isSubclass(info->name, name);
}

bool Object::setValueForKey(std::string_view key, const Value& value) {
    // A class whose property lacks a setter is passed over, so the search goes on to a base class
    // with a settable property of the same key.
    auto property = findInChain(*this, [&](const ClassInfo& info) -> const ClassInfo::Property* {
        auto it = info.properties.find(key);
        return it == info.properties.end() || !it->second.set ? nullptr : &it->second;
    });
    if (property == nullptr) {
        return false;
    }
    property->set(*this, value);
    return true;
}

std::optional<Value> Object::valueForKey(std::string_view key) const {
    auto property = findInChain(*this, [&](const ClassInfo& info) -> const ClassInfo::Property* {
        auto it = info.properties.find(key);
        return it == info.properties.end() || !it->second.get ? nullptr : &it->second;
    });
    if (property == nullptr) {
        return std::nullopt;
    }
    return property->get(*this);
}

bool Object::hasKey(std::string_view key) const {
    return findEntry(*this, &ClassInfo::properties, key) != nullptr;
}

bool Object::validateValueForKey(std::string_view key, const Value& value) const {
    auto property = findEntry(*this, &ClassInfo::properties, key);
    // A key no class has, or a property without an accepts check, takes any value.
    return property == nullptr || !property->accepts || property->accepts(value);
}

void Object::applyCodedValues(const Coder& coder) {
    for (const auto& [key, property] : codedProperties(*this)) {
        // Only keys the coder holds are set; properties it lacks keep their current values.
        if (property->set && coder.containsValueForKey(key)) {
            property->set(*this, coder.decode(key));
        }
    }
}

void Object::encodeRegisteredValues(Coder& coder) const {
    for (const auto& [key, property] : codedProperties(*this)) {
        if (property->get) {
            coder.encode(std::string(key), property->get(*this));
        }
    }
}

bool Object::setOutlet(std::string_view name, const ObjectRef& destination) {
    auto setter = findEntry(*this, &ClassInfo::outlets, name);
    // False also when the outlet's setter itself returns false.
    return setter != nullptr && (*setter)(*this, destination);
}

bool Object::respondsToSelector(std::string_view selector) const {
    return findEntry(*this, &ClassInfo::actions, selector) != nullptr;
}

bool Object::performAction(std::string_view selector, const ObjectRef& sender) {
    auto action = findEntry(*this, &ClassInfo::actions, selector);
    if (action == nullptr) {
        return false;
    }
    (*action)(*this, sender);
    return true;
}

void Object::setAssociatedValue(const void* key, Value value) {
    // Storing none erases the entry, so associatedValue then gives none just as for a key never
    // set.
    if (isNone(value)) {
        associated_.erase(key);
    } else {
        associated_[key] = std::move(value);
    }
}

Value Object::associatedValue(const void* key) const {
    auto it = associated_.find(key);
    return it == associated_.end() ? Value{} : it->second;
}

}  // namespace foundation
