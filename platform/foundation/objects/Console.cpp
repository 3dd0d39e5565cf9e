/*
 * Writes lines to stdout under one process-wide lock and, while a Capture is alive, also records
 * them. Captures form a stack through previous_: constructing one makes it the current target and
 * destroying it restores the one before, so only the innermost capture records.
 */
#include "foundation/objects/Console.h"

#include <algorithm>
#include <cstdio>

namespace foundation {

namespace {
// Guards stdout and currentCapture together, so a line is written and recorded before another line
// starts.
std::mutex consoleMutex;
Console::Capture* currentCapture = nullptr;
}  // namespace

void Console::printLine(const std::string& line) {
    std::lock_guard lock(consoleMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (currentCapture != nullptr) {
        std::lock_guard captureLock(currentCapture->mutex_);
        currentCapture->lines_.push_back(line);
    }
}

Console::Capture::Capture() {
    std::lock_guard lock(consoleMutex);
    previous_ = currentCapture;
    currentCapture = this;
}

Console::Capture::~Capture() {
    std::lock_guard lock(consoleMutex);
    currentCapture = previous_;
}

std::vector<std::string> Console::Capture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool Console::Capture::contains(const std::string& line) const {
    std::lock_guard lock(mutex_);
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

std::size_t Console::Capture::count(const std::string& line) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace foundation
