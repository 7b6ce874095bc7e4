#include "http_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace wendrake {

namespace {

struct SlistDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

void append(Slist &list, const std::string &line)
{
    curl_slist *grown = curl_slist_append(list.get(), line.c_str());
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

bool isClosedWithoutAnswer(CURLcode code)
{
    return code == CURLE_GOT_NOTHING || code == CURLE_PARTIAL_FILE;
}

} // namespace

THttpClient::THttpClient() = default;

THttpClient::~THttpClient()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

void THttpClient::clearRequestHeaders()
{
    m_headers.clear();
}

void THttpClient::setRequestHeader(const std::string &name, const std::string &value)
{
    for (HttpHeader &header : m_headers) {
        if (curl_strequal(header.name.c_str(), name.c_str())) {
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

// libcurl starts with the first request, not with the window: its TLS set-up
// alone would add to every start of the program.
void THttpClient::start()
{
    if (m_curl)
        return;
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_curl = curl_easy_init();
    // An empty cookie file turns on the in-memory cookie engine.
    if (m_curl)
        curl_easy_setopt(m_curl, CURLOPT_COOKIEFILE, "");
}

HttpResponse THttpClient::get(const std::string &url)
{
    HttpResponse response;
    start();
    if (!m_proxy.host.empty() && (m_proxy.port < 0 || m_proxy.port > 65535)) {
        response.failureText = "Proxy port " + std::to_string(m_proxy.port) + " is out of range.";
        return response;
    }
    if (!m_curl) {
        response.failureText = "The HTTP client could not be started.";
        return response;
    }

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
    char errorBuffer[CURL_ERROR_SIZE] = {};

    CURL *curl = m_curl;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION,
                     m_forceHttp11 ? long(CURL_HTTP_VERSION_1_1) : long(CURL_HTTP_VERSION_NONE));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_readTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo.get());
    // An empty proxy also keeps libcurl from reading proxy variables.
    curl_easy_setopt(curl, CURLOPT_PROXY, m_proxy.host.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
    curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(m_proxy.port));
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "");

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);

    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_CONNECT_TO, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);

    if (code != CURLE_OK) {
        if (receiver.tooLarge)
            response.failureText = "The answer is larger than " + std::to_string(AnswerLimit) + " bytes.";
        else if (isClosedWithoutAnswer(code))
            response.failureText = ConnectionClosedText;
        else
            response.failureText = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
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
