#pragma once

#include "http_client.h"
#include "maker_info.h"
#include "service_description.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace wendrake {

inline constexpr char UserAgent[] = "Mozilla/5.0 (Windows; U; Windows NT 6.1; en-US) AppleWebKit/534.13 "
                                    "(KHTML, like Gecko) Chrome/9.0.597.67 Safari/534";
// Referer of each service profile: the maker's home page, and another
// service's text page that no command uses.
inline constexpr const char *RefererTable[2] = {MakerHomePage, "http://translate.example.org/translate_txt"};

inline constexpr char ParseFailedText[] = "ERROR: Failed to parse translation results.";
inline constexpr char ConnectionLostText[] = "Internet Connection Closed.";

// Rebuilds the client's request headers for `service` (0 or 1); service 0
// names `host` in its Host header.
void PrepareRequest(THttpClient &httpClient, std::uint8_t service, bool keepAlive,
                    const std::string &host = ServiceHost);

// URL encoding of the query text: letters, digits and *@._-$!'() stay, a
// space becomes "+", every other byte "%XX" with upper-case hex digits.
std::string EncodeQueryValue(std::string_view bytes);

// The address of one translation request: plain http on port 80, or https
// on port 443 when `secure`.
std::string TranslationAddress(const QString &text, const QString &sourceCode, const QString &targetCode,
                               const std::string &host = ServiceHost, bool secure = false);

// What became of one translation request.
struct TranslationReply
{
    QString answer;       // the answer decoded from UTF-8; empty when it is not well-formed UTF-8
    HttpResponse request; // how the request went (its body is in `answer`)

    // The answer, or the failure's text when the request failed: what
    // ParseTranslation reads.
    QString text() const;
};

// Sends the text to the service and waits for its answer. Never throws.
TranslationReply RequestTranslation(THttpClient &httpClient, const QString &text, const QString &sourceCode,
                                    const QString &targetCode);

// Reads an answer: on success the joined "trans" pieces in `resultText` and an
// empty `errorText`; otherwise an empty `resultText` and one of the two error
// texts above.
void ParseTranslation(const QString &answer, QString &resultText, std::string &errorText);

// Hands the proxy settings to the client. A port that is not a whole number
// throws Error "The proxy port set in Options, '<port>', is not a number" after the host has
// been set, leaving the port and the credentials as they were.
void ApplyProxySettings(THttpClient &httpClient, const ProxyDescription &proxy);

} // namespace wendrake
