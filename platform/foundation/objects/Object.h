#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/objects/ClassInfo.h"
#include "foundation/objects/Value.h"

namespace foundation {

// The root of every object the runtime can make by name. Objects live in shared_ptrs
// (strong references) and are referred to weakly through weak_ptrs; they are made by
// factories so that an initialiser can hand out references to itself.
class Object : public std::enable_shared_from_this<Object> {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // The registered class of this object's dynamic type, or null when it is not registered.
    const ClassInfo* classInfo() const;
    // The registered name, or the C++ type's name for an unregistered class.
    std::string className() const;
    bool isKindOfClass(std::string_view name) const;

    // Key-value coding over the class tables; false when no class in the chain has the key.
    bool setValueForKey(std::string_view key, const Value& value);
    std::optional<Value> valueForKey(std::string_view key) const;
    // True when some class in the chain has the key-value property.
    bool hasKey(std::string_view key) const;
    // False when the key's property refuses the value: one of its kind that it cannot hold,
    // such as a number that names no case of an enumeration. Setting that value by key
    // changes nothing; a storyboard that gives it is in error.
    bool validateValueForKey(std::string_view key, const Value& value) const;
    bool setOutlet(std::string_view name, const ObjectRef& destination);
    bool respondsToSelector(std::string_view selector) const;
    // Sends the action to this object; false when it does not respond to the selector.
    bool performAction(std::string_view selector, const ObjectRef& sender);

    // A value attached to this object at run time under a key (an address the caller owns).
    // Setting none removes it.
    void setAssociatedValue(const void* key, Value value);
    Value associatedValue(const void* key) const;

    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::weak_ptr<T> weakAs() {
        return sharedAs<T>();
    }

  protected:
    // The two halves of keyed coding, for the initialiser from a coder and the encoder of a
    // class: they cover the properties of every class in the object's chain, from its
    // registered class (see ClassRegistry::nearestClassOf) up, except classes that code their
    // keys themselves (see ClassInfo).
    // Applying sets the coder's values by key, base classes' first; encoding writes the value
    // of every property that has a getter.
    void applyCodedValues(const Coder& coder);
    void encodeRegisteredValues(Coder& coder) const;

  private:
    std::map<const void*, Value> associated_;
};

}  // namespace foundation
