#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// An absolute URL with a scheme and a host, such as "https://api.example.com/user/login".
// A value: copied freely, compared by its text.
class URL {
  public:
    // The URL for a text, or none when the text does not form one (it is empty, has no
    // scheme or host, holds a space or another character a URL cannot carry, ...).
    static std::optional<URL> fromString(std::string_view text);

    // The text the URL was made from.
    const std::string& absoluteString() const { return absoluteString_; }
    const std::string& scheme() const { return scheme_; }
    const std::string& host() const { return host_; }
    // The explicit port, if the text names one.
    std::optional<int> port() const { return port_; }
    // The path, "/" when the text has none.
    const std::string& path() const { return path_; }

    bool operator==(const URL& other) const { return absoluteString_ == other.absoluteString_; }

  private:
    URL() = default;

    std::string absoluteString_;
    std::string scheme_;
    std::string host_;
    std::optional<int> port_;
    std::string path_;
};

}  // namespace foundation
