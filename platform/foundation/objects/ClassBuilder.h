#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/objects/ClassInfo.h"
#include "foundation/objects/Object.h"
#include "foundation/objects/PropertyValue.h"

namespace foundation {

// Builds the ClassInfo of class T in one readable statement:
//
//   ClassBuilder<LoginVC>("LoginVC", "UIViewController")
//       .outlet("emailTextField", &LoginVC::emailTextField)
//       .action("loginButtonPressed:", &LoginVC::loginButtonPressed)
//       .property("title", &LoginVC::setTitle, &LoginVC::title)
//       .build();
//
// A class's description lives beside it, in its own static describeClass().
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
        info_.isInstance = [](const Object& object) {
            return dynamic_cast<const T*>(&object) != nullptr;
        };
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

    // For a class whose initialiser from a coder and encoder read and write its own keys:
    // keyed coding leaves its properties to them (see ClassInfo::keyedCoding).
    ClassBuilder& codesItsOwnKeys() {
        info_.keyedCoding = false;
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

    // A key-value property read and written through the class's accessors: member functions,
    // or functions taking the object. Its type is the getter's, or V when given:
    //
    //   .property("alpha", &View::setAlpha, &View::alpha)
    //   .property<std::optional<Color>>("color", &Spinner::setColor, &Spinner::color)
    //   .property("fontSize", setFontSize, fontSize, [](double size) { return size > 0; })
    //
    // A value of another kind is ignored (see PropertyValue.h for the kinds); one of the
    // property's kind that it cannot hold (a whole number out of range, or one `check`
    // refuses) is refused: setting it changes nothing and Object::validateValueForKey is false.
    template <class V = void, class Set, class Get>
    ClassBuilder& property(const std::string& key, Set set, Get get) {
        return property<V>(key, std::move(set), std::move(get), [](const auto&) { return true; });
    }
    template <class V = void, class Set, class Get, class Check>
    ClassBuilder& property(const std::string& key, Set set, Get get, Check check) {
        using Type = std::conditional_t<std::is_void_v<V>, GetterType<Get>, V>;
        return add<Type>(key, std::move(set), std::move(get), [check](const Value& value) {
            PropertyReading<Type> reading = readPropertyValue<Type>(value);
            if (reading.value && !check(*reading.value)) {
                return PropertyReading<Type>::refusal();
            }
            return reading;
        });
    }

    // An enumeration: a number naming one of its cases, from `first` to `last` or those
    // listed, as the platform numbers them; any other number is refused.
    template <class Set, class Get, class E>
    ClassBuilder& enumeration(const std::string& key, Set set, Get get, E first, E last) {
        static_assert(std::is_enum_v<E>);
        return add<E>(key, std::move(set), std::move(get), [first, last](const Value& value) {
            return readWholeNumber<E>(value, [first, last](std::int64_t n) {
                return n >= rawOf(first) && n <= rawOf(last);
            });
        });
    }
    template <class Set, class Get, class E>
    ClassBuilder& enumeration(const std::string& key, Set set, Get get,
                              std::initializer_list<E> cases) {
        static_assert(std::is_enum_v<E>);
        return add<E>(key, std::move(set), std::move(get),
                      [cases = std::vector<E>(cases)](const Value& value) {
                          return readWholeNumber<E>(value, [&cases](std::int64_t n) {
                              return std::ranges::any_of(cases, [n](E c) { return rawOf(c) == n; });
                          });
                      });
    }

    // An option set: a number made only of the bits of `all`; any other number is refused.
    template <class Set, class Get, class E>
    ClassBuilder& options(const std::string& key, Set set, Get get, E all) {
        return add<E>(key, std::move(set), std::move(get), [all](const Value& value) {
            return readWholeNumber<E>(value, [all](std::int64_t n) {
                return n >= 0 && (static_cast<std::uint64_t>(n) &
                                  ~static_cast<std::uint64_t>(rawOf(all))) == 0;
            });
        });
    }

    // A property made by hand, e.g. one that hands its values on to another object.
    ClassBuilder& property(const std::string& key, ClassInfo::Property property) {
        info_.properties[key] = std::move(property);
        return *this;
    }

    ClassInfo build() { return std::move(info_); }

  private:
    template <class Get>
    using GetterType = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;

    template <class E>
    static std::int64_t rawOf(E value) {
        return static_cast<std::int64_t>(value);
    }

    // A number that is a whole number `allowed` takes, as E; other numbers are refused.
    template <class E, class Allowed>
    static PropertyReading<E> readWholeNumber(const Value& value, Allowed allowed) {
        auto number = numberValue(value);
        if (!number) {
            return {};
        }
        if (!isWholeNumberIn<std::int64_t>(*number) ||
            !allowed(static_cast<std::int64_t>(*number))) {
            return PropertyReading<E>::refusal();
        }
        return {static_cast<E>(static_cast<std::int64_t>(*number))};
    }

    // The property of type V: `read` makes a reading of a value (see PropertyReading).
    template <class V, class Set, class Get, class Read>
    ClassBuilder& add(const std::string& key, Set set, Get get, Read read) {
        ClassInfo::Property property;
        property.set = [set, read](Object& object, const Value& value) {
            if (std::optional<V> typed = read(value).value) {
                std::invoke(set, static_cast<T&>(object), std::move(*typed));
            }
        };
        property.get = [get](const Object& object) {
            return propertyValue<V>(V(std::invoke(get, static_cast<const T&>(object))));
        };
        property.accepts = [read](const Value& value) { return !read(value).refused; };
        info_.properties[key] = std::move(property);
        return *this;
    }

    template <class M>
    struct FirstArg;
    template <class R, class C, class A>
    struct FirstArg<R (C::*)(A)> {
        using type = A;
    };

    ClassInfo info_;
};

}  // namespace foundation
