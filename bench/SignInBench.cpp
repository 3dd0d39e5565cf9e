// A sign-in, from the tap on the button to the success alert, against the loopback backend,
// beside a bare libcurl POST of the same body to the same server: the same host mapping, a
// fresh connection each time (the backend serves one request per connection) and
// verification against the same certificate authority. A POST through the URL session alone
// sits between the two.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <future>

#include "account/Backend.h"
#include "account/LoginVC.h"
#include "app/support/AppEnvironment.h"
#include "dispatch/RunLoop.h"
#include "foundation/json/JSONSerialization.h"
#include "foundation/net/NetworkEnvironment.h"
#include "foundation/net/URLSession.h"
#include "foundation/storage/FileLocations.h"
#include "foundation/storage/UserDefaults.h"
#include "platform/support/TestBackend.h"
#include "platform/support/ViewLookup.h"
#include "uikit/controls/Button.h"

namespace {

using testsupport::BackendResponse;
using testsupport::TestBackend;

constexpr const char* email = "ann@example.com";
constexpr const char* password = "secret";
constexpr const char* answer = R"({"status":true,"access_token":"access-1"})";

// The very bytes the sign-in screen sends when no device token is stored.
std::string requestBody() {
    return foundation::JSONSerialization::data(
               {{"email/username", email}, {"password", password}, {"device_id", ""}})
        .bytes();
}

// Sends the app's console lines to /dev/null while it lives, so that they do not mix with
// the benchmark's report. Writing them still costs what it costs.
class QuietStdout {
  public:
    QuietStdout() : saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

  private:
    int saved_;
};

// Argument 0: the app's data directory (and so the stored token) on the disk, as in the
// tests; 1: in memory (/dev/shm), which leaves out the disk's flushes.
void BM_SignIn(benchmark::State& state) {
    testsupport::AppEnvironment environment;
    const std::filesystem::path memory =
        std::filesystem::path("/dev/shm") / ("fenwo-bench-" + std::to_string(getpid()));
    if (state.range(0) == 1) {
        std::filesystem::create_directories(memory);
        foundation::FileLocations::setDataDirectory(memory);
        foundation::UserDefaults::standard().open(memory);
    }
    TestBackend backend;
    backend.respond("/user/login", BackendResponse(200, answer));
    auto screen = testsupport::AppEnvironment::loadScreen<LoginVC>("LoginVC");
    screen->emailTextField.lock()->typeText(email);
    screen->passwordTextField.lock()->typeText(password);
    auto button = testsupport::findView<uikit::Button>(screen->view(), "login.signIn");

    {
        QuietStdout quiet;
        for (auto _ : state) {
            button->tap();
            if (!dispatch::RunLoop::runUntil(
                    [&] { return testsupport::presentedAlert(*screen) != nullptr; },
                    std::chrono::seconds(10))) {
                state.SkipWithError("no alert");
                break;
            }
            state.PauseTiming();
            const bool succeeded = testsupport::presentedAlert(*screen)->alertTitle() == "Success";
            screen->dismiss(false, nullptr);
            state.ResumeTiming();
            if (!succeeded) {
                state.SkipWithError("the sign-in failed");
                break;
            }
        }
    }
    if (state.range(0) == 1) {
        // The environment points the app back at its own directory when it goes.
        std::filesystem::remove_all(memory);
    }
}
BENCHMARK(BM_SignIn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();

void BM_URLSessionPost(benchmark::State& state) {
    TestBackend backend;
    backend.respond("/user/login", BackendResponse(200, answer));
    const std::string body = requestBody();
    for (auto _ : state) {
        foundation::URLRequest request = makeBackendRequest("/user/login");
        request.httpBody = foundation::Data(body);
        request.setValue("application/json", "Content-Type");
        std::promise<bool> done;
        foundation::URLSession::shared()
            .dataTask(std::move(request),
                      [&done](std::optional<foundation::Data> data, auto, auto) {
                          done.set_value(data && data->bytes() == answer);
                      })
            ->resume();
        if (!done.get_future().get()) {
            state.SkipWithError("the POST failed");
            break;
        }
    }
}
BENCHMARK(BM_URLSessionPost)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();

size_t collect(char* bytes, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(bytes, size * count);
    return size * count;
}

void BM_BareCurlPost(benchmark::State& state) {
    TestBackend backend;
    backend.respond("/user/login", BackendResponse(200, answer));
    const auto settings = foundation::NetworkEnvironment::shared().settings();
    curl_slist* connectTo = nullptr;
    for (const std::string& mapping : settings.connectTo) {
        connectTo = curl_slist_append(connectTo, mapping.c_str());
    }
    std::string authorities;
    for (const std::string& pem : settings.trustedCertificates) {
        authorities += pem;
    }
    curl_blob trust{authorities.data(), authorities.size(), CURL_BLOB_NOCOPY};
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Expect:");
    const std::string body = requestBody();

    for (auto _ : state) {
        std::string received;
        CURL* handle = curl_easy_init();
        curl_easy_setopt(handle, CURLOPT_URL, "https://api.fenwo.example/user/login");
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_CONNECT_TO, connectTo);
        curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &trust);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &collect);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
        const CURLcode result = curl_easy_perform(handle);
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(handle);
        if (result != CURLE_OK || status != 200 || received != answer) {
            state.SkipWithError(curl_easy_strerror(result));
            break;
        }
    }
    curl_slist_free_all(headers);
    curl_slist_free_all(connectTo);
}
BENCHMARK(BM_BareCurlPost)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();

}  // namespace
