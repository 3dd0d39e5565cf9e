#include "foundation/storage/DiskFlusher.h"

#include <fcntl.h>
#include <unistd.h>

namespace foundation {

namespace {

// Best effort: a file or directory that has gone in the meantime has nothing left to keep.
void syncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

DiskFlusher::~DiskFlusher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void DiskFlusher::flush(const std::filesystem::path& file) {
    {
        std::lock_guard lock(mutex_);
        waiting_.insert(file);
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
    }
    changed_.notify_one();
}

void DiskFlusher::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) {
            return;
        }
        const std::set<std::filesystem::path> files = std::move(waiting_);
        waiting_.clear();
        lock.unlock();
        for (const std::filesystem::path& file : files) {
            syncPath(file, 0);
            // A replaced file is only kept across a power loss once its new name is.
            syncPath(file.parent_path(), O_DIRECTORY);
        }
        lock.lock();
    }
}

}  // namespace foundation
