#pragma once

#include <string>
#include <vector>

namespace foundation {

// Why a record could not be encoded or decoded, with the path of keys to the place.
// Thrown by JSONEncoder and JSONDecoder.
class CodingError {
  public:
    enum class Kind {
        invalidValue,   // encoding: a value JSON cannot carry
        typeMismatch,   // decoding: a value of another type
        valueNotFound,  // decoding: null where a value is required
        keyNotFound,    // decoding: a required member is missing
        dataCorrupted,  // decoding: the data is not JSON
    };

    CodingError(Kind kind, std::vector<std::string> codingPath, std::string debugDescription)
        : kind_(kind),
          codingPath_(std::move(codingPath)),
          debugDescription_(std::move(debugDescription)) {}

    Kind kind() const { return kind_; }
    const std::vector<std::string>& codingPath() const { return codingPath_; }
    const std::string& debugDescription() const { return debugDescription_; }
    // The error's text form, e.g.
    // keyNotFound(codingPath: [], debugDescription: "No value associated with key \"message\".")
    std::string description() const;

  private:
    Kind kind_;
    std::vector<std::string> codingPath_;
    std::string debugDescription_;
};

}  // namespace foundation
