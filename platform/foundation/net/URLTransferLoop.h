#pragma once

#include <curl/curl.h>

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/net/URLTransfer.h"

namespace foundation {

// The URL session's transfer thread: it runs every started transfer at once through one
// libcurl multi handle, times out transfers that stay idle or run too long, and reports each
// outcome once. Destroying the loop drops the transfers still under way, unreported.
class URLTransferLoop {
  public:
    URLTransferLoop();
    ~URLTransferLoop();
    URLTransferLoop(const URLTransferLoop&) = delete;
    URLTransferLoop& operator=(const URLTransferLoop&) = delete;

    // Hands the transfer to the loop; callable from any thread.
    void start(std::unique_ptr<URLTransfer> transfer);

  private:
    void run();
    void takeStartedTransfers();
    void finishDoneTransfers();
    void finishLateTransfers();
    int waitMilliseconds();
    void remove(CURL* handle);

    CURLM* multi_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<URLTransfer>> started_;  // guarded by mutex_
    bool stopping_ = false;                              // guarded by mutex_
    // Used on the loop's thread only.
    std::map<CURL*, std::unique_ptr<URLTransfer>> running_;
    std::thread thread_;
};

}  // namespace foundation
