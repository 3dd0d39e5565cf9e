#pragma once

#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace foundation {

// The process's console: lines printed as the platform's print does, items joined by one
// space and ended by a newline. Safe from any thread. Tests capture the lines.
class Console {
  public:
    template <class... Items>
    static void print(const Items&... items) {
        std::ostringstream line;
        const char* separator = "";
        ((line << separator << items, separator = " "), ...);
        printLine(line.str());
    }
    static void printLine(const std::string& line);

    // While a Capture lives, printed lines are recorded (and still written to stdout).
    class Capture {
      public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        std::vector<std::string> lines() const;
        bool contains(const std::string& line) const;
        // How many times the line was printed.
        std::size_t count(const std::string& line) const;

      private:
        friend class Console;
        mutable std::mutex mutex_;
        std::vector<std::string> lines_;
        Capture* previous_ = nullptr;
    };
};

}  // namespace foundation
