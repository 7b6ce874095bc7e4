#pragma once

#include <QByteArray>

#include <string>
#include <vector>

using CURL = void;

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

struct HttpResponse
{
    bool ok = false;         // a complete answer with a status from 200 to 299
    QByteArray body;         // the body when ok
    std::string failureText; // what went wrong when not ok
};

// The HTTP client behind every translation request: one libcurl handle for
// the whole run, so that cookies the service sets come back with later
// requests (kept in memory only). It sends exactly the request headers it is
// given, follows no redirects, answers no authentication challenge and does
// not look at proxy variables of the environment. Not thread-safe: one
// request at a time, from any one thread.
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

    // Sets libcurl up; done by the first request if not before. Call it from
    // the thread that makes the client, ahead of any worker thread.
    void start();

    // Sends a GET request for `url` and waits for the whole answer.
    HttpResponse get(const std::string &url);

private:
    CURL *m_curl = nullptr;
    std::vector<HttpHeader> m_headers;
    bool m_forceHttp11 = false;
    ProxySettings m_proxy;
    int m_readTimeoutSeconds = DefaultReadTimeoutSeconds;
    int m_slowAnswerGraceSeconds = DefaultSlowAnswerGraceSeconds;
    qint64 m_minimumAnswerRate = DefaultMinimumAnswerRate;
    std::string m_connectTo;
};

} // namespace wendrake
