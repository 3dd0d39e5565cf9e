#pragma once

#include <filesystem>

namespace coredata {

// Where a persistent store lives: an SQLite file.
class StoreDescription {
  public:
    explicit StoreDescription(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace coredata
