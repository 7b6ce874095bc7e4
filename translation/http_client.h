#pragma once

#include <QByteArray>

#include <atomic>
#include <string>
#include <vector>

using CURL = void;
using CURLM = void;

namespace wendrake {

struct HttpHeader
{
    std::string name;
    std::string value;
};

struct ProxySettings
{
    std::string host; // empty: connect directly
    int port = 0;
    // Kept for the proxy, but never sent unasked, and no challenge is answered.
    std::string userName;
    std::string password;
};

// Why a request failed, so that the user can be told what to act on.
enum class HttpFailure {
    None,
    Cancelled,           // cancel() was called
    HostNotFound,        // the service's host name does not resolve
    ServiceUnreachable,  // refused, or no route to it
    ProxyUnreachable,    // the proxy refused, does not resolve, or closed without answering
    ProxyAuthentication, // the proxy wants a user name and password (status 407)
    TimedOut,            // nothing received for the read time-out, or far too slowly
    Status,              // a status outside 200-299, redirects included
    Insecure,            // the secure connection failed: certificate, host name, expiry
    TooLarge,            // over AnswerLimit
    ConnectionClosed,    // the connection closed before the answer was complete
    Unreadable,          // what came back is no HTTP answer
    Other,
};

struct HttpResponse
{
    bool ok = false; // a complete answer with a status from 200 to 299
    QByteArray body; // the body when ok, and of an answer with another status (a service's error)
    HttpFailure failure = HttpFailure::None;
    std::string failureText; // what went wrong when not ok, in libcurl's or the client's words
    std::string host;        // the host and port the failure concerns: the service's, or the proxy's
    int port = 0;
    long status = 0;    // the status received, 0 when none
    std::string reason; // its reason phrase
};

// The HTTP client behind every translation request: one libcurl handle for
// the whole run, so that cookies the service sets come back with later
// requests (kept in memory only) and a connection the service keeps open
// serves the next request without a new handshake. It sends exactly the request headers it is
// given, follows no redirects, sends no credentials unasked (a proxy's
// challenge is answered when a user name is set) and does not look at proxy
// variables of the environment. Not thread-safe: one request at a time, from
// any one thread; only cancel() may be called from another thread.
class THttpClient final
{
public:
    // A connection that the server closes without a complete answer.
    static constexpr char ConnectionClosedText[] = "Connection Closed Gracefully.";
    // Answers longer than this fail rather than exhaust memory.
    static constexpr qsizetype AnswerLimit = 16 * 1024 * 1024;
    // A request that receives nothing for this long fails.
    static constexpr int DefaultReadTimeoutSeconds = 60;
    // After the first minute, an answer that has come slower than this on
    // average since the request began fails: a body trickled a few bytes at
    // a time never stalls, and would take months to reach the size limit.
    // At this rate the limit is reached in 17 minutes, while any answer up
    // to 960 KiB may take the whole first minute and larger ones need only
    // 128 kbit/s.
    static constexpr int DefaultSlowAnswerGraceSeconds = 60;
    static constexpr qint64 DefaultMinimumAnswerRate = 16 * 1024; // bytes per second

    THttpClient();
    ~THttpClient();
    THttpClient(const THttpClient &) = delete;
    THttpClient &operator=(const THttpClient &) = delete;

    // The request header profile, in the order the lines are written.
    void clearRequestHeaders();
    void setRequestHeader(const std::string &name, const std::string &value);

    // Keep HTTP/1.1 for every request, never falling back to 1.0.
    void setForceHttp11(bool force) { m_forceHttp11 = force; }

    ProxySettings &proxy() { return m_proxy; }
    const ProxySettings &proxy() const { return m_proxy; }

    void setReadTimeoutSeconds(int seconds) { m_readTimeoutSeconds = seconds; }
    void setSlowAnswerLimit(int graceSeconds, qint64 minimumBytesPerSecond)
    {
        m_slowAnswerGraceSeconds = graceSeconds;
        m_minimumAnswerRate = minimumBytesPerSecond;
    }

    // Test seam: connections meant for `host`:`port` go to `toHost`:`toPort`
    // instead, while the request itself stays as it was. Direct requests only.
    void setConnectTo(const std::string &host, int port, const std::string &toHost, int toPort);

    // Sets libcurl up (done by the first request if not before) and forgets
    // an earlier cancel(). Call it from the thread that makes the client,
    // ahead of any worker thread, before each request.
    void start();

    // Certificates of secure connections are always checked against the
    // system's authorities; the PEM certificates given here are trusted too.
    // They come as bytes, not as a file name: libcurl would open a pipe
    // named there and wait on it beyond any cancel.
    void setExtraCertificates(const QByteArray &pem) { m_extraCertificates = pem; }

    // Sends a GET request for `url` and waits for the whole answer.
    HttpResponse get(const std::string &url);
    // Sends `body` in a POST request for `url` and waits for the whole answer.
    HttpResponse post(const std::string &url, const QByteArray &body);

    // Ends the request under way at once (it fails as Cancelled); callable
    // from any thread. It holds until start() is called again, so a cancel
    // that comes before the request begins is not lost.
    void cancel();

private:
    // Loads and sets up libcurl, once.
    void load();

    HttpResponse send(const std::string &url, const QByteArray *body);

    CURL *m_curl = nullptr;
    CURLM *m_multi = nullptr;
    std::atomic<bool> m_cancelled{false};
    std::vector<HttpHeader> m_headers;
    bool m_forceHttp11 = false;
    ProxySettings m_proxy;
    int m_readTimeoutSeconds = DefaultReadTimeoutSeconds;
    int m_slowAnswerGraceSeconds = DefaultSlowAnswerGraceSeconds;
    qint64 m_minimumAnswerRate = DefaultMinimumAnswerRate;
    std::string m_connectTo;
    QByteArray m_extraCertificates;
    std::string m_systemCaFile;
};

} // namespace wendrake
