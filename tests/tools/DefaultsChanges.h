#pragma once

#include <map>
#include <optional>
#include <string>

// The changes ChangeDefaultsUntilKilled makes, in order, and what the defaults hold after
// the first ones, for the test that kills it to compare with what was kept. Values of a
// kilobyte make the journal outgrow the file every few dozen changes, so that folds run
// all through; every fifth change removes a key, some of them set since the last fold.
namespace defaultschanges {

constexpr int keys = 40;

struct Change {
    std::string key;
    std::optional<std::string> value;  // none: the key is removed
};

inline Change change(long n) {
    if (n % 5 == 4) {
        return {"key-" + std::to_string(n * 3 % keys), std::nullopt};
    }
    return {"key-" + std::to_string(n % keys),
            "value-" + std::to_string(n) + "-" + std::string(1000, 'x')};
}

inline std::map<std::string, std::string> valuesAfter(long count) {
    std::map<std::string, std::string> values;
    for (long n = 0; n < count; ++n) {
        const Change c = change(n);
        if (c.value) {
            values[c.key] = *c.value;
        } else {
            values.erase(c.key);
        }
    }
    return values;
}

}  // namespace defaultschanges
