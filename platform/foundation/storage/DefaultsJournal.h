#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/JSONValue.h"

namespace foundation {

// The changes made to user defaults since their file was last written, one record each, in
// the order they were made; appending one costs what the change is, not what the file is.
// A record is a header "LLLLLLLL CCCCCCCC\n" (the payload's length and CRC-32, eight hex
// digits each) and the payload: the change as the defaults' file writes it, a JSON object
// of the one key, whose value null means the key was removed. A record cut short by a kill,
// or damaged, ends what is read.
class DefaultsJournal {
  public:
    // The changes read, and how many bytes their records take; bytes past them belong to
    // no complete record.
    struct Contents {
        std::vector<JSONValue> changes;
        std::size_t length = 0;
    };

    // The record of the change (null removes the key); throws Error for a value the file
    // could not hold (text that is not UTF-8, a number that is not finite). Its length is
    // never less than what the change adds to the file's written form.
    static std::string record(const std::string& key, const JSONValue& value);
    // Writes the record at the end of the journal file, made mode 0600 when new, with one
    // write(2): once it returns the record outlives the process. On failure, the system's
    // reason.
    static std::optional<std::string> append(const std::filesystem::path& journal,
                                             const std::string& record);
    static Contents read(std::string_view bytes);
};

}  // namespace foundation
