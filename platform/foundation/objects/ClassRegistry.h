#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "foundation/objects/ClassInfo.h"

namespace foundation {

// Every class that is made by name (from a storyboard, a nib or the application entry).
// Classes are registered explicitly at start-up, one visible list per library.
class ClassRegistry {
  public:
    static ClassRegistry& shared();

    // Registering a name again replaces the earlier entry.
    void registerClass(ClassInfo info);
    // Adds the outlets, actions and properties of `extension` to the registered class of the
    // same name, as a category adds members to a class it does not own; entries of the same
    // name are replaced. False, and nothing changes, when no class has that name. Registering
    // the class again drops its extensions, so extend after (re-)registering.
    bool extendClass(const ClassInfo& extension);
    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    const ClassInfo* superclassOf(const ClassInfo& info) const;
    // The registered class of the object's type, or else, for a subclass that was never
    // registered, the most derived registered class it belongs to; null when there is none.
    const ClassInfo* nearestClassOf(const Object& object) const;
    // True when `name` is `ancestor` or one of its subclasses.
    bool isSubclass(std::string_view name, std::string_view ancestor) const;
    // A plain instance of the named class, or null when the name is unknown.
    ObjectRef instantiate(std::string_view name) const;
    // The runtime name registered for class T; empty when T is not registered.
    template <class T>
    std::string nameOf() const {
        const ClassInfo* info = find(std::type_index(typeid(T)));
        return info == nullptr ? std::string() : info->name;
    }

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, const ClassInfo*> byType_;
};

}  // namespace foundation
