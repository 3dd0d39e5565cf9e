#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

namespace foundation {

// Brings files to the disk (the file, then the directory that names it) on a thread of its
// own, so that whoever changed a file does not wait for the disk's flushes. A file handed in
// again while it still waits is flushed once. The thread starts with the first file.
class DiskFlusher {
  public:
    DiskFlusher() = default;
    // Flushes whatever still waits, then ends the thread.
    ~DiskFlusher();
    DiskFlusher(const DiskFlusher&) = delete;
    DiskFlusher& operator=(const DiskFlusher&) = delete;

    void flush(const std::filesystem::path& file);

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::filesystem::path> waiting_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace foundation
