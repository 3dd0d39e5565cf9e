/*
 * Runs URL transfers on one background thread through a libcurl multi handle. Other threads queue
 * transfers under the mutex and wake the poll. Each pass of the loop takes the queued transfers,
 * lets libcurl do the work that is ready, and hands finished handles to their transfers, putting
 * back those that follow a redirect. It then times out transfers past their deadline and sleeps
 * until the nearest libcurl or transfer deadline, at most one second. The running_ map owns each
 * transfer until it finishes, times out or the loop is destroyed.
 */
#include "foundation/net/URLTransferLoop.h"

#include <algorithm>

namespace foundation {

namespace {
// The longest the loop sleeps without looking at its transfers' deadlines.
constexpr long longestWaitMilliseconds = 1000;
}  // namespace

URLTransferLoop::URLTransferLoop() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    // The thread starts last, because run uses multi_ at once.
    thread_ = std::thread([this] { run(); });
}

URLTransferLoop::~URLTransferLoop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Wakes a poll that may otherwise sleep for up to a second, so the thread sees stopping_
    // promptly.
    curl_multi_wakeup(multi_);
    thread_.join();
    // Each handle leaves the multi handle before running_ is cleared and its transfer is
    // destroyed.
    for (auto& [handle, transfer] : running_) {
        curl_multi_remove_handle(multi_, handle);
    }
    running_.clear();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

void URLTransferLoop::start(std::unique_ptr<URLTransfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        started_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_);
}

void URLTransferLoop::run() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
        }
        takeStartedTransfers();
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        finishDoneTransfers();
        finishLateTransfers();
        // Returns on socket activity, on a wakeup from start or the destructor, or once the
        // computed wait has passed.
        curl_multi_poll(multi_, nullptr, 0, waitMilliseconds(), nullptr);
    }
}

void URLTransferLoop::takeStartedTransfers() {
    std::vector<std::unique_ptr<URLTransfer>> started;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short. started() runs on this thread, so both timeouts count
        // from when the handle joins the multi handle.
        started.swap(started_);
    }
    for (auto& transfer : started) {
        transfer->started();
        curl_multi_add_handle(multi_, transfer->handle());
        running_.emplace(transfer->handle(), std::move(transfer));
    }
}

void URLTransferLoop::finishDoneTransfers() {
    std::vector<CURL*> redirected;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        CURL* handle = message->easy_handle;
        const CURLcode result = message->data.result;
        // A handle takes new options only while it is out of the multi handle.
        curl_multi_remove_handle(multi_, handle);
        // A transfer that follows a redirect keeps its entry and goes back in only after every
        // message is read. Any other transfer is destroyed here, after it has reported.
        if (running_.at(handle)->finishOrFollowRedirect(result)) {
            redirected.push_back(handle);
        } else {
            running_.erase(handle);
        }
    }
    for (CURL* handle : redirected) {
        curl_multi_add_handle(multi_, handle);
    }
}

void URLTransferLoop::finishLateTransfers() {
    const auto now = URLTransfer::Clock::now();
    std::vector<CURL*> late;
    // Late handles are collected first because finishing one erases it from running_, which would
    // break this iteration.
    for (const auto& [handle, transfer] : running_) {
        if (transfer->deadline() <= now) {
            late.push_back(handle);
        }
    }
    for (CURL* handle : late) {
        running_.at(handle)->finishTimedOut();
        remove(handle);
    }
}

// For example, libcurl asks for 250 ms and one deadline is 40.2 ms away: ceil gives 41, so the
// wait is 41 ms. A deadline already passed gives 0, and a curlWait of -1 sets no limit.
int URLTransferLoop::waitMilliseconds() {
    long wait = longestWaitMilliseconds;
    long curlWait = -1;
    curl_multi_timeout(multi_, &curlWait);
    if (curlWait >= 0) {
        wait = std::min(wait, curlWait);
    }
    const auto now = URLTransfer::Clock::now();
    for (const auto& [handle, transfer] : running_) {
        const auto untilDeadline =
            std::chrono::ceil<std::chrono::milliseconds>(transfer->deadline() - now);
        wait = std::min<long>(wait, std::max<long>(0, untilDeadline.count()));
    }
    return static_cast<int>(wait);
}

// Unlike a done transfer, a late handle is still in the multi handle, so it is taken out before
// its transfer is destroyed.
void URLTransferLoop::remove(CURL* handle) {
    curl_multi_remove_handle(multi_, handle);
    running_.erase(handle);
}

}  // namespace foundation
