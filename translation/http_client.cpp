#include "http_client.h"

#include "curl_library.h"

#include <QByteArray>

#include <chrono>
#include <memory>
#include <optional>

#include <arpa/inet.h>

namespace wendrake {

namespace {

struct SlistDeleter
{
    void operator()(curl_slist *list) const { Curl()->slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

void append(Slist &list, const std::string &line)
{
    curl_slist *grown = Curl()->slist_append(list.get(), line.c_str());
    if (grown) {
        list.release();
        list.reset(grown);
    }
}

struct Receiver
{
    QByteArray body;
    bool tooLarge = false;
};

size_t receive(char *data, size_t size, size_t count, void *userData)
{
    auto *receiver = static_cast<Receiver *>(userData);
    const size_t bytes = size * count;
    if (receiver->body.size() + qsizetype(bytes) > THttpClient::AnswerLimit) {
        receiver->tooLarge = true;
        return 0;
    }
    receiver->body.append(data, qsizetype(bytes));
    return bytes;
}

// Watches the transfer while it runs; libcurl calls it about once a second
// and whenever data arrives. Returning non-zero ends the transfer.
struct Progress
{
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    int graceSeconds = 0;
    qint64 minimumRate = 0;
    bool tooSlow = false;
};

int watchProgress(void *userData, curl_off_t, curl_off_t received, curl_off_t, curl_off_t)
{
    auto *progress = static_cast<Progress *>(userData);
    const auto elapsed = std::chrono::steady_clock::now() - progress->start;
    const double seconds = std::chrono::duration<double>(elapsed).count();
    if (seconds > progress->graceSeconds && double(received) < seconds * double(progress->minimumRate)) {
        progress->tooSlow = true;
        return 1;
    }
    return 0;
}

bool isClosedWithoutAnswer(CURLcode code)
{
    return code == CURLE_GOT_NOTHING || code == CURLE_PARTIAL_FILE;
}

// The proxy address as libcurl takes it, or nothing when it is more than a
// host: libcurl would read a scheme, credentials or a port out of it.
std::optional<std::string> proxyHost(const std::string &address)
{
    const auto isIpv6 = [](const std::string &text) {
        in6_addr ipv6{};
        return inet_pton(AF_INET6, text.c_str(), &ipv6) == 1;
    };
    if (isIpv6(address))
        return '[' + address + ']';
    if (address.size() > 2 && address.front() == '[' && address.back() == ']' &&
        isIpv6(address.substr(1, address.size() - 2)))
        return address;
    if (address.find_first_of(":/@?#%[]\\ \t") != std::string::npos)
        return std::nullopt;
    return address;
}

} // namespace

THttpClient::THttpClient() = default;

THttpClient::~THttpClient()
{
    if (m_curl)
        Curl()->easy_cleanup(m_curl);
}

void THttpClient::clearRequestHeaders()
{
    m_headers.clear();
}

void THttpClient::setRequestHeader(const std::string &name, const std::string &value)
{
    for (HttpHeader &header : m_headers) {
        if (QByteArray::fromStdString(header.name)
                .compare(QByteArray::fromStdString(name), Qt::CaseInsensitive) == 0) {
            header.value = value;
            return;
        }
    }
    m_headers.push_back({name, value});
}

void THttpClient::setConnectTo(const std::string &host, int port, const std::string &toHost, int toPort)
{
    m_connectTo = host + ':' + std::to_string(port) + ':' + toHost + ':' + std::to_string(toPort);
}

// libcurl starts with the first request, not with the window.
void THttpClient::start()
{
    const CurlLibrary *curl = Curl();
    if (m_curl || !curl)
        return;
    m_curl = curl->easy_init();
    // An empty cookie file turns on the in-memory cookie engine.
    if (m_curl)
        curl->easy_setopt(m_curl, CURLOPT_COOKIEFILE, "");
}

HttpResponse THttpClient::get(const std::string &url)
{
    HttpResponse response;
    start();
    const std::optional<std::string> proxy = proxyHost(m_proxy.host);
    if (!m_proxy.host.empty()) {
        // Port 0 would make libcurl pick a port of its own.
        if (m_proxy.port < 1 || m_proxy.port > 65535) {
            response.failureText = "Proxy port " + std::to_string(m_proxy.port) + " is out of range.";
            return response;
        }
        if (!proxy) {
            response.failureText = "Proxy address " + m_proxy.host + " is not a host name.";
            return response;
        }
    }
    if (!m_curl) {
        response.failureText = "libcurl could not be loaded.";
        return response;
    }
    const CurlLibrary &api = *Curl();

    Slist headers;
    for (const HttpHeader &header : m_headers)
        append(headers, header.name + ": " + header.value);
    // Headers libcurl would add on its own; the request carries only the profile.
    append(headers, "Proxy-Connection:");
    append(headers, "Expect:");

    // Through a proxy the proxy makes the connection; the seam would turn it into a tunnel.
    Slist connectTo;
    if (!m_connectTo.empty() && m_proxy.host.empty())
        append(connectTo, m_connectTo);

    Receiver receiver;
    Progress progress;
    progress.graceSeconds = m_slowAnswerGraceSeconds;
    progress.minimumRate = m_minimumAnswerRate;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    CURL *curl = m_curl;
    api.easy_setopt(curl, CURLOPT_URL, url.c_str());
    api.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    api.easy_setopt(curl, CURLOPT_HTTP_VERSION,
                    m_forceHttp11 ? long(CURL_HTTP_VERSION_1_1) : long(CURL_HTTP_VERSION_NONE));
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &receive);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &watchProgress);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    api.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_readTimeoutSeconds));
    api.easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo.get());
    // An empty proxy also keeps libcurl from reading proxy variables.
    api.easy_setopt(curl, CURLOPT_PROXY, proxy ? proxy->c_str() : "");
    api.easy_setopt(curl, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
    api.easy_setopt(curl, CURLOPT_PROXYPORT, long(m_proxy.port));
    api.easy_setopt(curl, CURLOPT_NOPROXY, "");

    const CURLcode code = api.easy_perform(curl);
    long status = 0;
    api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);

    api.easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    api.easy_setopt(curl, CURLOPT_CONNECT_TO, nullptr);
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, nullptr);

    if (code != CURLE_OK) {
        if (receiver.tooLarge)
            response.failureText = "The answer is larger than " + std::to_string(AnswerLimit) + " bytes.";
        else if (progress.tooSlow)
            response.failureText =
                "The answer came slower than " + std::to_string(m_minimumAnswerRate) + " bytes per second.";
        else if (isClosedWithoutAnswer(code))
            response.failureText = ConnectionClosedText;
        else
            response.failureText = errorBuffer[0] ? errorBuffer : api.easy_strerror(code);
        return response;
    }
    if (status < 200 || status > 299) {
        response.failureText = "HTTP/1.1 " + std::to_string(status);
        return response;
    }
    response.ok = true;
    response.body = std::move(receiver.body);
    return response;
}

} // namespace wendrake
