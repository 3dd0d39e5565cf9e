#pragma once

#include <map>
#include <optional>
#include <string>

namespace foundation {

// HTTP header fields: names compare without regard to case and keep the spelling they were
// first given; a name appears once, with several values joined by ", ".
class HTTPHeaderFields {
  public:
    struct NameLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Map = std::map<std::string, std::string, NameLess>;

    // Replaces any value the field has.
    void set(const std::string& name, const std::string& value);
    // Appends to the field's value, after ", ", or sets it when the field has none.
    void add(const std::string& name, const std::string& value);
    void remove(const std::string& name);
    std::optional<std::string> value(const std::string& name) const;
    const Map& all() const { return fields_; }

  private:
    Map fields_;
};

}  // namespace foundation
