#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "foundation/objects/ClassInfo.h"
#include "foundation/objects/Object.h"

namespace foundation {

// Builds the ClassInfo of class T in one readable statement:
//
//   ClassBuilder<LoginVC>("LoginVC", "UIViewController")
//       .outlet("emailTextField", &LoginVC::emailTextField)
//       .action("loginButtonPressed:", &LoginVC::loginButtonPressed)
//       .build();
//
// T is made with T::create() when it has one of its own (returning a T), so that objects
// needing a shared_ptr to themselves during initialisation are set up properly. A create()
// inherited from a base class makes the base type, so it is not used.
template <class T>
class ClassBuilder {
  public:
    ClassBuilder(std::string name, std::string superclassName) {
        info_.name = std::move(name);
        info_.superclassName = std::move(superclassName);
        info_.type = typeid(T);
        if constexpr (requires {
                          { T::create() } -> std::convertible_to<std::shared_ptr<T>>;
                      }) {
            info_.make = [] { return ObjectRef(T::create()); };
        } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info_.make = [] { return ObjectRef(std::make_shared<T>()); };
        }
    }

    ClassBuilder& withCoder(std::function<ObjectRef(Coder&)> make) {
        info_.makeWithCoder = std::move(make);
        return *this;
    }

    // An outlet is a weak reference; a destination of another type is refused.
    template <class V>
    ClassBuilder& outlet(const std::string& name, std::weak_ptr<V> T::*member) {
        info_.outlets[name] = [member](Object& owner, const ObjectRef& destination) {
            auto typed = std::dynamic_pointer_cast<V>(destination);
            if (destination && !typed) {
                return false;
            }
            static_cast<T&>(owner).*member = typed;
            return true;
        };
        return *this;
    }

    // An outlet set through the class's setter, for classes that act on the change.
    template <class V>
    ClassBuilder& outlet(const std::string& name, void (T::*set)(const std::weak_ptr<V>&)) {
        info_.outlets[name] = [set](Object& owner, const ObjectRef& destination) {
            auto typed = std::dynamic_pointer_cast<V>(destination);
            if (destination && !typed) {
                return false;
            }
            (static_cast<T&>(owner).*set)(typed);
            return true;
        };
        return *this;
    }

    // An action method with no argument, or with the sender (of any object type).
    template <class Method>
    ClassBuilder& action(const std::string& selector, Method method) {
        info_.actions[selector] = [method](Object& target, const ObjectRef& sender) {
            T& self = static_cast<T&>(target);
            if constexpr (std::is_invocable_v<Method, T&>) {
                (self.*method)();
            } else {
                using Arg = std::remove_cvref_t<typename FirstArg<Method>::type>;
                (self.*method)(std::dynamic_pointer_cast<typename Arg::element_type>(sender));
            }
        };
        return *this;
    }

    ClassBuilder& property(const std::string& key, std::function<void(T&, const Value&)> set,
                           std::function<Value(const T&)> get = nullptr) {
        ClassInfo::Property property;
        if (set) {
            property.set = [set](Object& o, const Value& v) { set(static_cast<T&>(o), v); };
        }
        if (get) {
            property.get = [get](const Object& o) { return get(static_cast<const T&>(o)); };
        }
        info_.properties[key] = std::move(property);
        return *this;
    }

    ClassInfo build() { return std::move(info_); }

  private:
    template <class M>
    struct FirstArg;
    template <class R, class C, class A>
    struct FirstArg<R (C::*)(A)> {
        using type = A;
    };

    ClassInfo info_;
};

}  // namespace foundation
