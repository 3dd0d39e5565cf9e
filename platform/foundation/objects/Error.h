#pragma once

#include <map>
#include <ostream>
#include <string>

namespace foundation {

// An error as the platform reports one: a domain, a code and user information.
class Error {
  public:
    using UserInfo = std::map<std::string, std::string>;
    static constexpr const char* localizedDescriptionKey = "NSLocalizedDescription";

    Error(std::string domain, long code, UserInfo userInfo = {});

    const std::string& domain() const { return domain_; }
    long code() const { return code_; }
    const UserInfo& userInfo() const { return userInfo_; }
    // The user information's localized description, or the platform's generic sentence.
    std::string localizedDescription() const;
    // The full description: domain, code, localized description and user information,
    // e.g. Error Domain=NSURLErrorDomain Code=-1001 "The request timed out." UserInfo={...}
    std::string description() const;
    // The user information as the platform describes a dictionary: { key = value; ... }.
    std::string userInfoDescription() const;

  private:
    std::string domain_;
    long code_;
    UserInfo userInfo_;
};

std::ostream& operator<<(std::ostream& os, const Error& error);

}  // namespace foundation
