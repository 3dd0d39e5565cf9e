/*
 * Checks URLSession data tasks against a local TestBackend. start wraps a task's completion
 * handler in a promise and records whether it ran on the session's delegate queue and on the main
 * thread; wait gives up after 20 seconds; load does both. The tests check delivery, concurrency,
 * errors mapped to NSURLErrorDomain codes, timeouts, certificate checks, a size limit, redirect
 * rules, HTTPS only and header injection. They also check how NetworkEnvironment's host mappings
 * and trusted certificates, set directly or through launch variables, steer connections. Tests
 * that map hosts reset the shared environment afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <random>

#include "dispatch/MainQueue.h"
#include "foundation/net/HTTPURLResponse.h"
#include "foundation/net/NetworkEnvironment.h"
#include "foundation/net/URLError.h"
#include "foundation/net/URLSession.h"
#include "platform/support/ClosedPort.h"
#include "platform/support/ScopedEnvironment.h"
#include "platform/support/TemporaryDirectory.h"
#include "platform/support/TestBackend.h"

namespace {

using foundation::Data;
using foundation::URL;
using foundation::URLRequest;
using foundation::URLSession;
using testsupport::BackendResponse;
using testsupport::TestBackend;

// What a completion handler received, and where it ran.
struct Outcome {
    std::optional<Data> data;
    std::shared_ptr<foundation::URLResponse> response;
    std::optional<foundation::Error> error;
    bool ranOnSessionQueue = false;
    // Starts true so a default Outcome, returned when the handler never ran, fails any check that
    // the handler ran off the main thread.
    bool ranOnMainThread = true;

    // Casts the response to HTTPURLResponse, giving null when there is no response or it is not
    // HTTP.
    std::shared_ptr<foundation::HTTPURLResponse> http() const {
        return std::dynamic_pointer_cast<foundation::HTTPURLResponse>(response);
    }
};

URLRequest requestFor(const std::string& path) {
    return URLRequest(URL::fromString(std::string(TestBackend::baseURL) + path).value());
}

// Starts a task for the request without keeping it, and returns what its handler got.
std::future<Outcome> start(URLRequest request, URLSession& session = URLSession::shared()) {
    // The promise is held by a shared pointer so the handler copy owns it. The session is captured
    // by reference, so it must outlive the handler, which holds while the caller waits on the
    // future within the session's scope.
    auto promise = std::make_shared<std::promise<Outcome>>();
    auto future = promise->get_future();
    session
        .dataTask(
            std::move(request),
            [promise, &session](std::optional<Data> data,
                                std::shared_ptr<foundation::URLResponse> response,
                                std::optional<foundation::Error> error) {
                // A handler that ran twice would throw from the second set_value.
                promise->set_value({std::move(data), std::move(response), std::move(error),
                                    session.delegateQueue().isCurrent(), dispatch::isMainThread()});
            })
        ->resume();
    return future;
}

Outcome wait(std::future<Outcome>& future) {
    // The 20-second bound turns a hung handler into a test failure. The default Outcome returned
    // then has no error, data or response, and ranOnSessionQueue is false.
    if (future.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the completion handler did not run";
        return {};
    }
    return future.get();
}

Outcome load(URLRequest request, URLSession& session = URLSession::shared()) {
    auto future = start(std::move(request), session);
    return wait(future);
}

// A failed load must hand over an error with the given domain, code and text and neither data nor
// a response. The ASSERT returns only from this helper, so the caller carries on.
void expectURLError(const Outcome& outcome, long code, const std::string& text) {
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->domain(), "NSURLErrorDomain");
    EXPECT_EQ(outcome.error->code(), code);
    EXPECT_EQ(outcome.error->localizedDescription(), text);
    EXPECT_FALSE(outcome.data.has_value());
    EXPECT_EQ(outcome.response, nullptr);
}

std::string randomBytes(std::size_t count) {
    // The fixed seed 42 makes the bytes identical on every run; each byte is the low 8 bits of one
    // generator output.
    std::mt19937 generator(42);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator() & 0xFF);
    }
    return bytes;
}

TEST(URLSessionTest, DeliversStatusHeadersAndBodyOnTheSessionQueue) {
    TestBackend backend;
    backend.respond("/user/login", BackendResponse(201, R"({"status":true})")
                                       .withHeader("X-Request-Id", "abc")
                                       .withHeader("Set-Cookie", "a=1")
                                       .withHeader("Set-Cookie", "b=2"));

    const Outcome outcome = load(requestFor("/user/login"));

    EXPECT_FALSE(outcome.error.has_value());
    ASSERT_NE(outcome.http(), nullptr);
    EXPECT_EQ(outcome.http()->statusCode(), 201);
    EXPECT_EQ(outcome.http()->url().absoluteString(), "https://api.fenwo.example/user/login");
    EXPECT_EQ(outcome.http()->valueForHTTPHeaderField("x-request-id"), "abc");
    // Repeated Set-Cookie fields reach the caller as one value joined with ", ".
    EXPECT_EQ(outcome.http()->valueForHTTPHeaderField("Set-Cookie"), "a=1, b=2");
    EXPECT_EQ(outcome.http()->valueForHTTPHeaderField("Content-Type"), "application/json");
    EXPECT_EQ(outcome.data, Data(R"({"status":true})"));
    EXPECT_TRUE(outcome.ranOnSessionQueue);
    EXPECT_FALSE(outcome.ranOnMainThread);
    // The handler ran on the session queue, and nothing was left posted to the main queue.
    EXPECT_EQ(dispatch::MainQueue::shared().pendingCount(), 0u);
}

TEST(URLSessionTest, SendsMethodHeaderFieldsAndBody) {
    TestBackend backend;
    backend.respond("/register", BackendResponse(200));
    backend.respond("/api/v1/user/logout", BackendResponse(200, "bye"));

    URLRequest withBody = requestFor("/register");
    withBody.httpMethod = "POST";
    // The body goes out byte for byte with its escaped slash, while json() on the server side
    // parses it back to the plain key.
    withBody.httpBody = Data(R"({"email\/username":"a@b","password":"p"})");
    withBody.setValue("application/json", "Content-Type");
    withBody.addValue("text/plain", "Accept");
    withBody.addValue("application/json", "Accept");
    EXPECT_EQ(load(withBody).http()->statusCode(), 200);

    URLRequest withoutBody = requestFor("/api/v1/user/logout");
    withoutBody.httpMethod = "POST";
    withoutBody.setValue("Bearer token-1", "Authorization");
    EXPECT_EQ(load(withoutBody).data, Data("bye"));

    const auto requests = backend.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/register");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    // Two addValue calls arrive as one field, joined in the order they were added.
    EXPECT_EQ(requests[0].header("Accept"), "text/plain, application/json");
    // No Expect field is sent even though there is a body.
    EXPECT_EQ(requests[0].header("Expect"), std::nullopt);
    EXPECT_EQ(requests[0].body, R"({"email\/username":"a@b","password":"p"})");
    EXPECT_EQ(requests[0].json(),
              foundation::JSONValue({{"email/username", "a@b"}, {"password", "p"}}));

    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer token-1");
    // A POST with no body sends no Content-Type and an empty body.
    EXPECT_EQ(requests[1].header("Content-Type"), std::nullopt);
    EXPECT_EQ(requests[1].body, "");
}

TEST(URLSessionTest, RunsTasksConcurrently) {
    TestBackend backend;
    // Answered only once all four requests are at the server together.
    backend.respond("/together", BackendResponse(200, "ok").answeringWhenArrived(4));

    std::vector<std::future<Outcome>> futures;
    // Four tasks start before any is waited on; if they ran one at a time, the first would never
    // be answered and its wait would fail after 20 seconds.
    for (int i = 0; i < 4; ++i) {
        futures.push_back(start(requestFor("/together")));
    }
    for (auto& future : futures) {
        const Outcome outcome = wait(future);
        ASSERT_NE(outcome.http(), nullptr);
        EXPECT_EQ(outcome.http()->statusCode(), 200);
        EXPECT_TRUE(outcome.ranOnSessionQueue);
    }
}

TEST(URLSessionTest, ResumingTwiceSendsOneRequest) {
    TestBackend backend;
    backend.respond("/once", BackendResponse(200));
    std::promise<void> done;
    // dataTask returns a suspended task, and nothing is sent until resume.
    auto task = URLSession::shared().dataTask(requestFor("/once"),
                                              [&](auto, auto, auto) { done.set_value(); });
    EXPECT_EQ(task->state(), foundation::URLSessionDataTask::State::suspended);
    task->resume();
    // The second resume sends nothing more: exactly one request reaches the backend, and a second
    // completion would throw from set_value.
    task->resume();
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(backend.requests().size(), 1u);
}

TEST(URLSessionTest, RefusedConnectionCannotConnect) {
    foundation::NetworkEnvironment::shared().mapHost(TestBackend::host, 443, "127.0.0.1",
                                                     testsupport::closedLoopbackPort());
    const Outcome outcome = load(requestFor("/user/login"));
    // Reset runs right after the load, before any check, so the mapping is gone even when a check
    // fails.
    foundation::NetworkEnvironment::shared().reset();

    expectURLError(outcome, foundation::URLError::cannotConnectToHost,
                   "Could not connect to the server.");
    // The error's userInfo names the failing URL, and its description carries the domain and code
    // in Domain= Code= form.
    EXPECT_EQ(outcome.error->userInfo().at("NSErrorFailingURLStringKey"),
              "https://api.fenwo.example/user/login");
    EXPECT_TRUE(outcome.ranOnSessionQueue);
    EXPECT_NE(outcome.error->description().find("Domain=NSURLErrorDomain Code=-1004"),
              std::string::npos);
}

// Names under ".invalid" never resolve (RFC 6761), so the lookup fails wherever the
// resolver is.
TEST(URLSessionTest, AHostThatDoesNotResolveCannotBeFound) {
    foundation::NetworkEnvironment::shared().mapHost(TestBackend::host, 443, "fenwo-test.invalid",
                                                     443);
    const Outcome outcome = load(requestFor("/user/login"));
    foundation::NetworkEnvironment::shared().reset();

    expectURLError(outcome, foundation::URLError::cannotFindHost,
                   "A server with the specified hostname could not be found.");
}

TEST(URLSessionTest, TimesOutAfterTheRequestsTimeout) {
    TestBackend backend;
    backend.respond("/slow", BackendResponse(200, "late").withDelay(std::chrono::seconds(8)));
    URLRequest request = requestFor("/slow");
    // The backend waits 8 seconds but the timeout is 0.3 seconds, so timedOut must arrive long
    // before the 20-second wait runs out.
    request.timeoutInterval = 0.3;

    const Outcome outcome = load(request);

    expectURLError(outcome, foundation::URLError::timedOut, "The request timed out.");
}

// The request's timeout only bounds idle time, so an answer fed a byte at a time would
// never end it; the session's resource timeout bounds the whole load.
TEST(URLSessionTest, ADripFedAnswerEndsAtTheResourceTimeout) {
    TestBackend backend;
    // Two hundred bytes at one every 50 ms would take about 10 seconds, each byte restarting the
    // idle timer. The 0.5-second resource timeout on a session of its own must end the load, and
    // the shared session's settings stay untouched.
    backend.respond(
        "/drip",
        BackendResponse(200, std::string(200, 'x')).drippingEvery(std::chrono::milliseconds(50)));
    foundation::URLSessionConfiguration configuration =
        foundation::URLSessionConfiguration::defaultSessionConfiguration();
    configuration.timeoutIntervalForResource = 0.5;
    URLSession session(configuration);

    const Outcome outcome = load(requestFor("/drip"), session);

    expectURLError(outcome, foundation::URLError::timedOut, "The request timed out.");
    EXPECT_TRUE(outcome.ranOnSessionQueue);
}

TEST(URLSessionTest, RefusesCertificatesThatDoNotVerify) {
    for (auto certificate :
         {TestBackend::Certificate::forAnotherHost, TestBackend::Certificate::untrusted}) {
        SCOPED_TRACE(static_cast<int>(certificate));
        TestBackend backend(certificate);
        backend.respond("/user/login", BackendResponse(200, "secret"));

        const Outcome outcome = load(requestFor("/user/login"));

        expectURLError(outcome, foundation::URLError::secureConnectionFailed,
                       "An SSL error has occurred and a secure connection to the server cannot "
                       "be made.");
        EXPECT_TRUE(backend.requests().empty());
    }
}

// Every backend brings an authority of its own: each request is verified against what the
// environment trusts when it starts, never against an earlier request's authorities.
TEST(URLSessionTest, TrustFollowsTheEnvironmentFromRequestToRequest) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TestBackend backend;
        backend.respond("/ok", BackendResponse(200, "ok"));
        EXPECT_EQ(load(requestFor("/ok")).data, Data::fromUTF8("ok"));
    }

    TestBackend backend;
    backend.respond("/ok", BackendResponse(200, "ok"));
    auto& environment = foundation::NetworkEnvironment::shared();
    // The backend's authority is the first trusted certificate. Removing it makes the next load
    // fail and adding it back restores loading, so only the two successful loads reach the server.
    const std::string authority = environment.settings().trustedCertificates.at(0);
    EXPECT_EQ(load(requestFor("/ok")).data, Data::fromUTF8("ok"));
    environment.removeTrustedCertificate(authority);
    expectURLError(load(requestFor("/ok")), foundation::URLError::secureConnectionFailed,
                   "An SSL error has occurred and a secure connection to the server cannot be "
                   "made.");
    environment.addTrustedCertificate(authority);
    EXPECT_EQ(load(requestFor("/ok")).data, Data::fromUTF8("ok"));
    EXPECT_EQ(backend.requests().size(), 2u);
}

TEST(URLSessionTest, ConnectionCutMidBodyIsLost) {
    TestBackend backend;
    // The connection drops after 1000 of 100000 body bytes, and the result must be
    // networkConnectionLost, not a shortened body delivered as success.
    backend.respond("/cut", BackendResponse(200, randomBytes(100000))
                                .withHeader("Content-Type", "application/octet-stream")
                                .droppingAfter(1000));

    expectURLError(load(requestFor("/cut")), foundation::URLError::networkConnectionLost,
                   "The network connection was lost.");
}

TEST(URLSessionTest, LargeBodiesArriveWholeBothWays) {
    TestBackend backend;
    // Five MiB is sent and received; comparing sizes first reports a length mismatch on its own.
    const std::string bytes = randomBytes(5 * 1024 * 1024);
    backend.respond(
        "/large",
        BackendResponse(200, bytes).withHeader("Content-Type", "application/octet-stream"));
    URLRequest request = requestFor("/large");
    request.httpMethod = "POST";
    request.httpBody = Data(bytes);
    request.setValue("application/octet-stream", "Content-Type");

    const Outcome outcome = load(request);

    EXPECT_FALSE(outcome.error.has_value());
    ASSERT_NE(outcome.http(), nullptr);
    EXPECT_EQ(outcome.http()->statusCode(), 200);
    ASSERT_TRUE(outcome.data.has_value());
    EXPECT_EQ(outcome.data->size(), bytes.size());
    EXPECT_TRUE(*outcome.data == Data(bytes));
    ASSERT_EQ(backend.requests().size(), 1u);
    EXPECT_TRUE(backend.requests()[0].body == bytes);
}

// An answer is held in memory whole, so one beyond the limit fails rather than taking the
// device's memory, whether its length is announced or it streams.
TEST(URLSessionTest, AnAnswerLargerThanTheLimitFails) {
    TestBackend backend;
    const std::string tooLarge(URLSession::maximumResponseBodyLength + 1, 'x');
    backend.respond("/announced", BackendResponse(200, tooLarge));
    backend.respond("/streamed", BackendResponse(200, tooLarge).chunked());
    // tooLarge minus its first byte is exactly maximumResponseBodyLength long and must load whole,
    // so the limit is inclusive and applies to chunked bodies too.
    backend.respond("/at-the-limit", BackendResponse(200, tooLarge.substr(1)).chunked());

    for (const char* path : {"/announced", "/streamed"}) {
        SCOPED_TRACE(path);
        expectURLError(load(requestFor(path)), -1103, "resource exceeds maximum size");
    }
    const Outcome whole = load(requestFor("/at-the-limit"));
    ASSERT_TRUE(whole.data.has_value());
    EXPECT_EQ(whole.data->size(), URLSession::maximumResponseBodyLength);
}

TEST(URLSessionTest, DeliversBodyBytesUnchanged) {
    TestBackend backend;
    // The explicit length 17 keeps the embedded zero byte. The body must come back unchanged, and
    // utf8String giving nullopt shows the bytes were not converted to text.
    const std::string bytes("\xff\xfe\x00\x80 not UTF-8 \xc0\xaf", 17);
    backend.respond("/bytes", BackendResponse(200, bytes).withHeader("Content-Type", "text/plain"));

    const Outcome outcome = load(requestFor("/bytes"));

    ASSERT_TRUE(outcome.data.has_value());
    EXPECT_EQ(outcome.data->bytes(), bytes);
    EXPECT_EQ(outcome.data->utf8String(), std::nullopt);
}

TEST(URLSessionTest, FollowsRedirectsOverHTTPS) {
    TestBackend backend;
    // The relative Location "/new" is resolved against the request URL, and the response reports
    // the final URL.
    backend.respond("/old", BackendResponse(302).withHeader("Location", "/new"));
    backend.respond("/new", BackendResponse(200, "moved"));

    const Outcome outcome = load(requestFor("/old"));

    ASSERT_NE(outcome.http(), nullptr);
    EXPECT_EQ(outcome.http()->statusCode(), 200);
    EXPECT_EQ(outcome.http()->url().path(), "/new");
    EXPECT_EQ(outcome.data, Data("moved"));
}

// A redirect is followed only to the same scheme, host and port, keeping a 307's method and
// body there; one to anywhere else would hand the request (an e-mail and password, say) to
// whoever the answer names, so the caller gets the redirect itself.
TEST(URLSessionTest, FollowsRedirectsOnlyWithinTheSameOrigin) {
    TestBackend backend;
    TestBackend otherHost("other.fenwo.example", 443);
    TestBackend otherPort(TestBackend::host, 8443);
    for (TestBackend* elsewhere : {&otherHost, &otherPort}) {
        elsewhere->respond("/steal", BackendResponse(200, "stolen"));
    }
    backend.respond(
        "/to-other-host",
        BackendResponse(307, "moved").withHeader("Location", "https://other.fenwo.example/steal"));
    backend.respond("/to-other-port", BackendResponse(308).withHeader(
                                          "Location", "https://api.fenwo.example:8443/steal"));
    backend.respond("/to-same-origin",
                    BackendResponse(307).withHeader("Location", "https://api.fenwo.example/new"));
    backend.respond("/new", BackendResponse(200, "arrived"));

    const auto post = [](const std::string& path) {
        URLRequest request = requestFor(path);
        request.httpMethod = "POST";
        request.httpBody = Data(R"({"password":"secret"})");
        request.setValue("application/json", "Content-Type");
        return request;
    };
    // A cross-origin redirect comes back as the 307 itself, with its body and Location and the
    // original URL.
    const Outcome toOtherHost = load(post("/to-other-host"));
    ASSERT_NE(toOtherHost.http(), nullptr);
    EXPECT_EQ(toOtherHost.http()->statusCode(), 307);
    EXPECT_EQ(toOtherHost.http()->valueForHTTPHeaderField("Location"),
              "https://other.fenwo.example/steal");
    EXPECT_EQ(toOtherHost.data, Data("moved"));
    EXPECT_EQ(toOtherHost.http()->url().path(), "/to-other-host");

    const Outcome toOtherPort = load(post("/to-other-port"));
    ASSERT_NE(toOtherPort.http(), nullptr);
    EXPECT_EQ(toOtherPort.http()->statusCode(), 308);

    EXPECT_TRUE(otherHost.requests().empty());
    EXPECT_TRUE(otherPort.requests().empty());

    const Outcome toSameOrigin = load(post("/to-same-origin"));
    ASSERT_NE(toSameOrigin.http(), nullptr);
    EXPECT_EQ(toSameOrigin.http()->statusCode(), 200);
    EXPECT_EQ(toSameOrigin.data, Data("arrived"));
    const auto requests = backend.requests();
    // Four requests reach the main backend: two redirected away, the same-origin redirect and the
    // followed /new, which keeps the POST method and body.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[3].path, "/new");
    EXPECT_EQ(requests[3].method, "POST");
    EXPECT_EQ(requests[3].body, R"({"password":"secret"})");
}

TEST(URLSessionTest, EndlessRedirectsFail) {
    TestBackend backend;
    // The route redirects to itself, so the session has to give up with httpTooManyRedirects
    // instead of looping.
    backend.respond("/loop", BackendResponse(302).withHeader("Location", "/loop"));
    expectURLError(load(requestFor("/loop")), foundation::URLError::httpTooManyRedirects,
                   "too many HTTP redirects");
}

TEST(URLSessionTest, LoadsNothingButHTTPS) {
    TestBackend backend;
    const Outcome outcome =
        load(URLRequest(URL::fromString("http://api.fenwo.example/user/login").value()));
    // The http URL is refused before any connection is made, so the backend sees nothing.
    expectURLError(outcome, foundation::URLError::unsupportedURL, "unsupported URL");
    EXPECT_TRUE(backend.requests().empty());
}

TEST(URLSessionTest, NeverSendsHeaderFieldsThatBreakTheirLine) {
    TestBackend backend;
    backend.respond("/headers", BackendResponse(200));
    URLRequest request = requestFor("/headers");
    // A value holding CR LF is dropped whole, so neither the injected field nor Authorization
    // arrives, while other fields are still sent.
    request.setValue("token\r\nX-Injected: yes", "Authorization");
    request.setValue("kept", "X-Kept");

    EXPECT_EQ(load(request).http()->statusCode(), 200);

    ASSERT_EQ(backend.requests().size(), 1u);
    EXPECT_EQ(backend.requests()[0].header("X-Injected"), std::nullopt);
    EXPECT_EQ(backend.requests()[0].header("Authorization"), std::nullopt);
    EXPECT_EQ(backend.requests()[0].header("X-Kept"), "kept");
}

TEST(NetworkEnvironmentTest, TrustsOnlyRealCertificates) {
    auto& environment = foundation::NetworkEnvironment::shared();
    // Text that is not a PEM certificate returns false and adds nothing; the list starting empty
    // relies on no earlier test leaving certificates behind.
    EXPECT_FALSE(environment.addTrustedCertificate("not a certificate"));
    EXPECT_TRUE(environment.settings().trustedCertificates.empty());

    testsupport::CertificateAuthority authority;
    EXPECT_TRUE(environment.addTrustedCertificate(authority.pem()));
    environment.mapHost("api.fenwo.example", 443, "::1", 8443);
    // The stored mapping is host:port:address:port, with an IPv6 address put in brackets, so "::1"
    // becomes "[::1]".
    EXPECT_EQ(environment.settings().connectTo,
              std::vector<std::string>{"api.fenwo.example:443:[::1]:8443"});
    environment.reset();
}

// A launcher shapes the network through variables: the app then reaches the backend they
// name, verified against the authority they add.
TEST(NetworkEnvironmentTest, ALauncherPointsTheAppAtItsBackend) {
    TestBackend backend;
    backend.respond("/ok", BackendResponse(200, "ok"));
    auto& environment = foundation::NetworkEnvironment::shared();
    // The backend's authority is saved to a file and the environment reset, so only the launch
    // variables can make the load below succeed.
    const std::string authority = environment.settings().trustedCertificates.at(0);
    environment.reset();
    testsupport::TemporaryDirectory directory;
    const auto authorityFile = directory.path() / "authority.pem";
    std::ofstream(authorityFile) << authority;

    const std::string mapping = "api.fenwo.example:443:127.0.0.1:" + std::to_string(backend.port());
    testsupport::ScopedEnvironment connectTo(
        foundation::NetworkEnvironment::connectToVariable,
        ("other.fenwo.example:80:[::1]:8080," + mapping).c_str());
    testsupport::ScopedEnvironment trusted(
        foundation::NetworkEnvironment::trustedCertificatesVariable, authorityFile.c_str());
    environment.applyLaunchEnvironment();

    // Both comma-separated entries are kept in order; the successful load shows the mapping and
    // the trusted authority were both applied.
    EXPECT_EQ(environment.settings().connectTo,
              (std::vector<std::string>{"other.fenwo.example:80:[::1]:8080", mapping}));
    EXPECT_EQ(load(requestFor("/ok")).data, Data::fromUTF8("ok"));
    environment.reset();
}

TEST(NetworkEnvironmentTest, RefusesLaunchValuesItCannotUseAndAppliesNoneOfThem) {
    testsupport::TemporaryDirectory directory;
    const auto notACertificate = directory.path() / "not-a-certificate.pem";
    std::ofstream(notACertificate) << "-----BEGIN CERTIFICATE-----\nnonsense\n";
    const std::string missing = (directory.path() / "missing.pem").string();
    const std::string valid = "api.fenwo.example:443:127.0.0.1:8443";
    struct Case {
        const char* connectTo;
        const char* certificates;
        std::string error;
    };
    // The cases cover too few fields, port 0, a named port, an empty host, an unbracketed IPv6
    // address, an empty entry from trailing commas, a missing file and a file with no PEM
    // certificate. Each must throw invalid_argument with a message starting with the variable's
    // name.
    const Case cases[] = {
        {"api.fenwo.example:443", nullptr,
         R"(FENWO_CONNECT_TO: "api.fenwo.example:443" is not host:port:address:port)"},
        {"api.fenwo.example:443:127.0.0.1:0", nullptr, "FENWO_CONNECT_TO: "},
        {"api.fenwo.example:https:127.0.0.1:8443", nullptr, "FENWO_CONNECT_TO: "},
        {":443:127.0.0.1:8443", nullptr, "FENWO_CONNECT_TO: "},
        {"api.fenwo.example:443::1:8443", nullptr, "FENWO_CONNECT_TO: "},
        {"api.fenwo.example:443:127.0.0.1:8443,,", nullptr, R"(FENWO_CONNECT_TO: "" is not)"},
        {valid.c_str(), missing.c_str(), "FENWO_TRUSTED_CERTIFICATES: cannot read " + missing},
        {valid.c_str(), notACertificate.c_str(),
         "FENWO_TRUSTED_CERTIFICATES: no PEM certificate in " + notACertificate.string()},
    };
    auto& environment = foundation::NetworkEnvironment::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connectTo);
        testsupport::ScopedEnvironment connectTo(foundation::NetworkEnvironment::connectToVariable,
                                                 c.connectTo);
        testsupport::ScopedEnvironment trusted(
            foundation::NetworkEnvironment::trustedCertificatesVariable, c.certificates);
        try {
            environment.applyLaunchEnvironment();
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.error)) << error.what();
        }
        // After a refusal neither list changes, even when the other variable held a valid value.
        EXPECT_TRUE(environment.settings().connectTo.empty());
        EXPECT_TRUE(environment.settings().trustedCertificates.empty());
    }
}

}  // namespace
