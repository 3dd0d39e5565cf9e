/*
 * Keeps the registered ClassInfo entries behind one mutex, owned by name and indexed by type. It
 * answers lookups by name, by type, by ancestry and for a given object. The pointers it returns
 * point into the entries it owns.
 */
#include "foundation/objects/ClassRegistry.h"

#include "foundation/objects/Object.h"

namespace foundation {

ClassRegistry& ClassRegistry::shared() {
    // A function-local static is built once, on first use, even with several threads.
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::registerClass(ClassInfo info) {
    std::lock_guard lock(mutex_);
    auto stored = std::make_unique<ClassInfo>(std::move(info));
    // byType_ holds a non-owning pointer to the entry that byName_ owns.
    byType_[stored->type] = stored.get();
    byName_[stored->name] = std::move(stored);
}

bool ClassRegistry::extendClass(const ClassInfo& extension) {
    std::lock_guard lock(mutex_);
    auto it = byName_.find(extension.name);
    if (it == byName_.end()) {
        return false;
    }
    ClassInfo& info = *it->second;
    // The entries are copied, so the extension may be discarded afterwards; its name, make and
    // type are not added.
    for (const auto& [name, setter] : extension.outlets) {
        info.outlets.insert_or_assign(name, setter);
    }
    for (const auto& [selector, action] : extension.actions) {
        info.actions.insert_or_assign(selector, action);
    }
    for (const auto& [key, property] : extension.properties) {
        info.properties.insert_or_assign(key, property);
    }
    return true;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::find(std::type_index type) const {
    std::lock_guard lock(mutex_);
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::superclassOf(const ClassInfo& info) const {
    return info.superclassName.empty() ? nullptr : find(info.superclassName);
}

const ClassInfo* ClassRegistry::nearestClassOf(const Object& object) const {
    if (const ClassInfo* info = find(std::type_index(typeid(object)))) {
        return info;
    }
    // Locks only after find returns, since find takes mutex_ itself and std::mutex is not
    // recursive.
    std::lock_guard lock(mutex_);
    // Counts the registered superclasses above a class. For example, if LoginVC's superclass
    // UIViewController has a registered root superclass, LoginVC has depth 2 and UIViewController
    // depth 1, so LoginVC wins.
    auto depth = [this](const ClassInfo& info) {
        int hops = 0;
        for (auto it = byName_.find(info.superclassName); it != byName_.end();
             it = byName_.find(it->second->superclassName)) {
            ++hops;
        }
        return hops;
    };
    const ClassInfo* nearest = nullptr;
    int nearestDepth = -1;
    for (const auto& [name, info] : byName_) {
        // Only a greater depth replaces the current pick, so on a tie the first class in name
        // order is kept.
        if (info->isInstance && info->isInstance(object) && depth(*info) > nearestDepth) {
            nearest = info.get();
            nearestDepth = depth(*info);
        }
    }
    return nearest;
}

bool ClassRegistry::isSubclass(std::string_view name, std::string_view ancestor) const {
    // A class counts as its own subclass. The walk ends at a root or at a superclass name that is
    // not registered.
    for (const ClassInfo* info = find(name); info != nullptr; info = superclassOf(*info)) {
        if (info->name == ancestor) {
            return true;
        }
    }
    return false;
}

ObjectRef ClassRegistry::instantiate(std::string_view name) const {
    const ClassInfo* info = find(name);
    // Also null for a known class without make, such as an abstract one.
    return info != nullptr && info->make ? info->make() : nullptr;
}

}  // namespace foundation
