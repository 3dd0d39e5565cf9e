#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace backend {

// Where the backend's e-mail goes instead of leaving the machine: one text file per message
// in a folder (readable by the owner only, since a message may carry a one-time code), and
// one console line with the message, so a person can read it at once.
class Outbox {
  public:
    using Log = std::function<void(const std::string& line)>;

    Outbox(std::filesystem::path directory, Log log);

    // Files the message (its body is one line) and returns the file's path.
    std::filesystem::path send(const std::string& to, const std::string& subject,
                               const std::string& body);

    const std::filesystem::path& directory() const { return directory_; }

  private:
    std::filesystem::path directory_;
    Log log_;
};

}  // namespace backend
