#include "backend/mail/Outbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace backend {

namespace {

// Numbers the messages of this process, across outboxes (a backend restarted in one process
// files into the same folder within the same second).
std::atomic<unsigned> messagesSent{0};

// "20261212T194700Z": sorts files in the order they were sent.
std::string utcStamp(std::time_t time) {
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

std::string mailDate(std::time_t time) {
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &parts);
    return text;
}

void writePrivateFile(const std::filesystem::path& path, const std::string& contents) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("outbox: cannot create " + path.string());
    }
    const bool written =
        write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
    close(fd);
    if (!written) {
        throw std::runtime_error("outbox: cannot write " + path.string());
    }
}

}  // namespace

Outbox::Outbox(std::filesystem::path directory, Log log)
    : directory_(std::move(directory)), log_(std::move(log)) {
    std::filesystem::create_directories(directory_);
    std::filesystem::permissions(directory_, std::filesystem::perms::owner_all);
}

std::filesystem::path Outbox::send(const std::string& to, const std::string& subject,
                                   const std::string& body) {
    const std::time_t now = std::time(nullptr);
    char number[16];
    std::snprintf(number, sizeof number, "%06u", ++messagesSent);
    // The process id keeps two runs of the backend within one second apart.
    const auto file =
        directory_ / (utcStamp(now) + "-" + std::to_string(getpid()) + "-" + number + ".txt");
    writePrivateFile(file, "To: " + to + "\nSubject: " + subject + "\nDate: " + mailDate(now) +
                               "\n\n" + body + "\n");
    log_("mail to " + to + ": " + body + " (" + file.string() + ")");
    return file;
}

}  // namespace backend
