/*
 * Builds the built-in service's translation requests, sends them and reads the answers.
 * PrepareRequest rebuilds the headers and starts the client on the calling thread, so it comes
 * before any request. RequestTranslation fetches the address TranslationAddress builds and decodes
 * the body into a TranslationReply. ParseTranslation then reads that reply's text for the "trans"
 * pieces. ApplyProxySettings fills the client's proxy separately from the headers.
 */
#include "translation_client.h"

#include "error.h"
#include "json_reader.h"
#include "number_text.h"

#include <QStringDecoder>

#include <utility>

namespace wendrake {

void PrepareRequest(THttpClient &httpClient, std::uint8_t service, bool keepAlive, const std::string &host)
{
    // Clearing first keeps headers of an earlier profile or keep-alive choice from surviving into
    // this one.
    httpClient.clearRequestHeaders();
    if (keepAlive) {
        httpClient.setRequestHeader("Connection", "keep-alive");
        httpClient.setRequestHeader("Keep-Alive", "300");
    } else {
        httpClient.setRequestHeader("Connection", "close");
    }
    // Written in this order on the wire; the order carries no meaning.
    httpClient.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    httpClient.setRequestHeader("Cache-control", "no-cache");
    httpClient.setRequestHeader("Pragma", "no-cache");
    if (service == 0)
        httpClient.setRequestHeader("Host", host);
    httpClient.setRequestHeader("Accept", "*/*");
    httpClient.setRequestHeader("Accept-Language", "en");
    // A service number of 2 or more takes profile 0's referer, which keeps the index inside the
    // two-entry table.
    httpClient.setRequestHeader("Referer", RefererTable[service < 2 ? service : 0]);
    httpClient.setRequestHeader("User-Agent", UserAgent);
    httpClient.setForceHttp11(true);
    // libcurl's global set-up belongs on this thread, before any worker uses it.
    httpClient.start();
}

std::string EncodeQueryValue(std::string_view bytes)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    // Each byte becomes at most three characters, so this reservation covers the worst case and
    // the string never reallocates.
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain =
            (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
        if (plain) {
            encoded += c;
            continue;
        }
        switch (byte) {
        case '*':
        case '@':
        case '.':
        case '_':
        case '-':
        case '$':
        case '!':
        case '\'':
        case '(':
        case ')':
            encoded += c;
            break;
        case ' ':
            encoded += '+';
            break;
        default:
            encoded += '%';
            // High nibble first, then low: byte 0xC3 gives "%C3", a newline 0x0A gives "%0A".
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string TranslationAddress(const QString &text, const QString &sourceCode, const QString &targetCode,
                               const std::string &host, bool secure)
{
    // Encoding the UTF-8 bytes rather than UTF-16 units makes "é" come out as "%C3%A9".
    const QByteArray utf8 = text.toUtf8();
    // Only the text is encoded; the language codes are appended exactly as given.
    return std::string(secure ? "https://" : "http://") + host + "/translate_a/t?client=o&text=" +
           EncodeQueryValue(std::string_view(utf8.constData(), std::size_t(utf8.size()))) +
           "&sl=" + sourceCode.toStdString() + "&tl=" + targetCode.toStdString();
}

QString TranslationReply::text() const
{
    return request.ok ? answer : QString::fromStdString(request.failureText);
}

TranslationReply RequestTranslation(THttpClient &httpClient, const QString &text, const QString &sourceCode,
                                    const QString &targetCode)
{
    TranslationReply reply;
    // Uses the default host and plain http.
    reply.request = httpClient.get(TranslationAddress(text, sourceCode, targetCode));
    if (!reply.request.ok)
        return reply;
    // Stateless: a character cut off at the end is an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // The body is moved out, so `request.body` is left empty and the answer exists only in
    // `answer`.
    reply.answer = decoder.decode(std::exchange(reply.request.body, QByteArray()));
    // A partly decoded answer is dropped, so malformed UTF-8 leaves `answer` empty rather than
    // truncated.
    if (decoder.hasError())
        reply.answer.clear();
    return reply;
}

void ParseTranslation(const QString &answer, QString &resultText, std::string &errorText)
{
    errorText.clear();
    resultText.clear();
    // The JSON escape of CR LF (not the characters themselves) becomes an HTML line break.
    QString working = answer;
    working.replace(QLatin1String("\\r\\n"), QLatin1String("<br>"));

    // A failed request's text() is its failure text, so a closed connection is recognised here
    // before any JSON is read.
    if (answer == QLatin1String(THttpClient::ConnectionClosedText)) {
        errorText = ConnectionLostText;
        return;
    }
    // Elements that are no object or lack "trans" add nothing.
    static const std::vector<JsonPath> paths{
        JsonPath().member(QStringLiteral("sentences")).kindOnly(),
        JsonPath().member(QStringLiteral("sentences")).everyElement().member(QStringLiteral("trans")),
    };
    std::optional<std::vector<JsonFound>> found = ReadJsonPaths(working, paths);
    // The first path only reports what "sentences" is; a missing member or one that is no array
    // fails the whole parse.
    if (!found || (*found)[0].count == 0 || (*found)[0].kind != JsonKind::Array) {
        errorText = ParseFailedText;
        return;
    }
    // The second path's text already holds every "trans" piece joined, in element order.
    resultText = std::move((*found)[1].text);
}

void ApplyProxySettings(THttpClient &httpClient, const ProxyDescription &proxy)
{
    ProxySettings &settings = httpClient.proxy();
    if (proxy.direct) {
        // A direct connection resets every proxy field, credentials included, to its default.
        settings = ProxySettings();
        return;
    }
    // The host is assigned before the port is checked, so a bad port still leaves the new host in
    // place.
    settings.host = proxy.address;
    const std::optional<std::int32_t> port = ParseDecimalInteger(proxy.port);
    if (!port)
        throw Error(QStringLiteral("The proxy port set in Options, '%1', is not a number")
                        .arg(QString::fromStdString(proxy.port)));
    settings.port = *port;
    settings.userName = proxy.userName;
    settings.password = proxy.password;
}

} // namespace wendrake
