#include "http_client.h"

#include "curl_library.h"

#include <QByteArray>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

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
    const std::atomic<bool> *cancelled = nullptr;
};

int watchProgress(void *userData, curl_off_t, curl_off_t received, curl_off_t, curl_off_t)
{
    auto *progress = static_cast<Progress *>(userData);
    if (*progress->cancelled)
        return 1;
    const auto elapsed = std::chrono::steady_clock::now() - progress->start;
    const double seconds = std::chrono::duration<double>(elapsed).count();
    if (seconds > progress->graceSeconds && double(received) < seconds * double(progress->minimumRate)) {
        progress->tooSlow = true;
        return 1;
    }
    return 0;
}

bool isClosed(CURLcode code)
{
    return code == CURLE_GOT_NOTHING || code == CURLE_PARTIAL_FILE;
}

// What a libcurl failure means to the user.
HttpFailure failureOf(CURLcode code, bool viaProxy, long status)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpFailure::ProxyUnreachable;
    case CURLE_COULDNT_RESOLVE_HOST:
        return HttpFailure::HostNotFound;
    case CURLE_COULDNT_CONNECT:
        return viaProxy ? HttpFailure::ProxyUnreachable : HttpFailure::ServiceUnreachable;
    case CURLE_GOT_NOTHING:
        // Through a proxy, nothing at all means the proxy closed on us.
        return viaProxy && status == 0 ? HttpFailure::ProxyUnreachable : HttpFailure::ConnectionClosed;
    case CURLE_PARTIAL_FILE:
        return HttpFailure::ConnectionClosed;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpFailure::TimedOut;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL: // an answer without a status line (HTTP/0.9)
        return HttpFailure::Unreadable;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return HttpFailure::Insecure;
    default:
        return HttpFailure::Other;
    }
}

HttpResponse failed(HttpResponse &response, HttpFailure failure, std::string text)
{
    response.failure = failure;
    response.failureText = std::move(text);
    return std::move(response);
}

// The reason phrase of the last status line received.
struct StatusLine
{
    std::string reason;
};

size_t readStatusLine(char *data, size_t size, size_t count, void *userData)
{
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.substr(0, 5) == "HTTP/") {
        // "HTTP/1.1 503 Service Unavailable\r\n": what follows the code.
        const size_t code = line.find(' ');
        const size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
        std::string_view phrase =
            reason == std::string_view::npos ? std::string_view() : line.substr(reason + 1);
        while (!phrase.empty() && (phrase.back() == '\r' || phrase.back() == '\n'))
            phrase.remove_suffix(1);
        static_cast<StatusLine *>(userData)->reason = std::string(phrase.substr(0, 200));
    }
    return bytes;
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

// Runs the prepared transfer until it ends or is cancelled.
CURLcode perform(const CurlLibrary &api, CURLM *multi, CURL *curl, const std::atomic<bool> &cancelled)
{
    // The multi interface, so that cancel() can wake the wait at once
    // instead of at libcurl's next progress call, up to a second later.
    if (api.multi_add_handle(multi, curl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    int running = 1;
    while (!cancelled) {
        if (api.multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        if (const CURLMsg *message = api.multi_info_read(multi, &queued);
            message && message->msg == CURLMSG_DONE) {
            result = message->data.result;
            break;
        }
        if (running == 0)
            break;
        api.multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Removing a transfer that has not finished closes its connection.
    api.multi_remove_handle(multi, curl);
    return cancelled ? CURLE_ABORTED_BY_CALLBACK : result;
}

} // namespace

THttpClient::THttpClient() = default;

THttpClient::~THttpClient()
{
    if (m_multi)
        Curl()->multi_cleanup(m_multi);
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
    m_cancelled = false;
    load();
}

void THttpClient::load()
{
    const CurlLibrary *curl = Curl();
    if (m_curl || !curl)
        return;
    m_curl = curl->easy_init();
    // The transfer's connections stay with it, for the run.
    m_multi = curl->multi_init();
    if (!m_curl)
        return;
    // An empty cookie file turns on the in-memory cookie engine.
    curl->easy_setopt(m_curl, CURLOPT_COOKIEFILE, "");
    // The system's bundle of authorities, to come back to after extra certificates.
    char *systemCaFile = nullptr;
    if (curl->easy_getinfo(m_curl, CURLINFO_CAINFO, &systemCaFile) == CURLE_OK && systemCaFile)
        m_systemCaFile = systemCaFile;
}

HttpResponse THttpClient::get(const std::string &url)
{
    return send(url, nullptr);
}

HttpResponse THttpClient::post(const std::string &url, const QByteArray &body)
{
    return send(url, &body);
}

HttpResponse THttpClient::send(const std::string &url, const QByteArray *body)
{
    HttpResponse response;
    // Not start(): a cancel made since the caller's start() must hold.
    load();
    const bool viaProxy = !m_proxy.host.empty();
    const QUrl address(QString::fromStdString(url));
    const bool secure = address.scheme() == QLatin1String("https");
    response.host = viaProxy ? m_proxy.host : address.host().toStdString();
    response.port = viaProxy ? m_proxy.port : address.port(secure ? 443 : 80);
    const std::optional<std::string> proxy = proxyHost(m_proxy.host);
    if (viaProxy) {
        // Port 0 would make libcurl pick a port of its own.
        if (m_proxy.port < 1 || m_proxy.port > 65535)
            return failed(response, HttpFailure::ProxyUnreachable,
                          "Proxy port " + std::to_string(m_proxy.port) + " is out of range.");
        if (!proxy)
            return failed(response, HttpFailure::ProxyUnreachable,
                          "Proxy address " + m_proxy.host + " is not a host name.");
    }
    if (!m_curl || !m_multi)
        return failed(response, HttpFailure::Other, "libcurl could not be loaded.");
    const CurlLibrary &api = *Curl();

    Slist headers;
    bool closeAfter = false;
    for (const HttpHeader &header : m_headers) {
        append(headers, header.name + ": " + header.value);
        closeAfter =
            closeAfter ||
            (QByteArray::fromStdString(header.name).compare("Connection", Qt::CaseInsensitive) == 0 &&
             QByteArray::fromStdString(header.value).compare("close", Qt::CaseInsensitive) == 0);
    }
    // Headers libcurl would add on its own; the request carries only the profile.
    append(headers, "Proxy-Connection:");
    append(headers, "Expect:");

    // Through a proxy the proxy makes the connection; the seam would turn it into a tunnel.
    Slist connectTo;
    if (!m_connectTo.empty() && !viaProxy)
        append(connectTo, m_connectTo);

    Receiver receiver;
    Progress progress;
    progress.graceSeconds = m_slowAnswerGraceSeconds;
    progress.minimumRate = m_minimumAnswerRate;
    progress.cancelled = &m_cancelled;
    StatusLine statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    CURL *curl = m_curl;
    api.easy_setopt(curl, CURLOPT_URL, url.c_str());
    if (body) {
        api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size()));
        api.easy_setopt(curl, CURLOPT_POSTFIELDS, body->constData());
    } else {
        api.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    api.easy_setopt(curl, CURLOPT_HTTP_VERSION,
                    m_forceHttp11 ? long(CURL_HTTP_VERSION_1_1) : long(CURL_HTTP_VERSION_NONE));
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // A request that asks for "Connection: close" gets it even from a server
    // that would keep the connection; any other keeps it for the next one.
    api.easy_setopt(curl, CURLOPT_FORBID_REUSE, closeAfter ? 1L : 0L);
    // Only the scheme asked for: no redirect is followed, and none could
    // turn a secure request into a plain one.
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, secure ? "https" : "http");
    // Never unverified; the system's authorities stay trusted beside extra certificates.
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Extra certificates take the bundle's place; the system's folder of
    // authorities (libcurl's CAPATH) stays trusted beside them.
    api.easy_setopt(curl, CURLOPT_CAINFO, m_systemCaFile.empty() ? nullptr : m_systemCaFile.c_str());
    curl_blob extraCertificates{m_extraCertificates.data(), size_t(m_extraCertificates.size()),
                                CURL_BLOB_COPY};
    api.easy_setopt(curl, CURLOPT_CAINFO_BLOB, m_extraCertificates.isEmpty() ? nullptr : &extraCertificates);
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &receive);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
    api.easy_setopt(curl, CURLOPT_HEADERFUNCTION, &readStatusLine);
    api.easy_setopt(curl, CURLOPT_HEADERDATA, &statusLine);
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
    // Answered only when the proxy asks: with more than one method allowed,
    // libcurl first sends the request without credentials.
    const bool credentials = viaProxy && !m_proxy.userName.empty();
    api.easy_setopt(curl, CURLOPT_PROXYUSERNAME, credentials ? m_proxy.userName.c_str() : nullptr);
    api.easy_setopt(curl, CURLOPT_PROXYPASSWORD, credentials ? m_proxy.password.c_str() : nullptr);
    api.easy_setopt(curl, CURLOPT_PROXYAUTH, credentials ? long(CURLAUTH_ANY) : long(CURLAUTH_NONE));

    const CURLcode code = perform(api, m_multi, curl, m_cancelled);
    long status = 0;
    api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);

    api.easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    api.easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
    api.easy_setopt(curl, CURLOPT_CONNECT_TO, nullptr);
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, nullptr);
    api.easy_setopt(curl, CURLOPT_HEADERDATA, nullptr);
    api.easy_setopt(curl, CURLOPT_PROXYUSERNAME, nullptr);
    api.easy_setopt(curl, CURLOPT_PROXYPASSWORD, nullptr);

    response.status = status;
    response.reason = statusLine.reason;
    if (m_cancelled)
        return failed(response, HttpFailure::Cancelled, "The request was cancelled.");
    if (code != CURLE_OK) {
        if (receiver.tooLarge)
            return failed(response, HttpFailure::TooLarge,
                          "The answer is larger than " + std::to_string(AnswerLimit) + " bytes.");
        if (progress.tooSlow)
            return failed(response, HttpFailure::TimedOut,
                          "The answer came slower than " + std::to_string(m_minimumAnswerRate) +
                              " bytes per second.");
        const std::string text = errorBuffer[0] ? errorBuffer : api.easy_strerror(code);
        return failed(response, failureOf(code, viaProxy, status),
                      isClosed(code) ? ConnectionClosedText : text);
    }
    if (status < 200 || status > 299) {
        const HttpFailure failure =
            viaProxy && status == 407 ? HttpFailure::ProxyAuthentication : HttpFailure::Status;
        // A service says in the body why it refused.
        response.body = std::move(receiver.body);
        return failed(response, failure, "HTTP/1.1 " + std::to_string(status) + ' ' + statusLine.reason);
    }
    response.ok = true;
    response.body = std::move(receiver.body);
    return response;
}

void THttpClient::cancel()
{
    m_cancelled = true;
    if (m_multi)
        Curl()->multi_wakeup(m_multi);
}

} // namespace wendrake
