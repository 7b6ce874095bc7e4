#pragma once

#include "http_client.h"
#include "service_description.h"
#include "translation_client.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace wendrake {

inline constexpr char DeepLFreeAddress[] = "https://api-free.deepl.com/v2/translate";
inline constexpr char DeepLProAddress[] = "https://api.deepl.com/v2/translate";
inline constexpr char PapagoAddress[] = "https://papago.apigw.ntruss.com/nmt/v1/translation";

// What keeps a service from being asked at all: a key or an address the
// user has not entered, an address that is no http or https address, a
// built-in host that is more than a host name and port, or an extra
// certificate authority named but not read.
enum class ServiceSetupGap { None, MissingKey, MissingAddress, BadAddress, BadHost, UnreadableCaFile };
ServiceSetupGap SetupGapOf(const ServiceDescription &service);

// One request to a service, before it is sent.
struct ServiceRequest
{
    std::string url;
    std::optional<QByteArray> body; // POST with this body; GET without
};

// The request of the added services, and of the built-in one at the host
// and scheme the description names.
ServiceRequest BuildServiceRequest(const ServiceDescription &service, const QString &text,
                                   const QString &sourceCode, const QString &targetCode);

// Gives the client the description's header profile and extra authority,
// and sets libcurl up on this thread. The proxy is ApplyProxySettings' job.
void PrepareServiceRequest(THttpClient &httpClient, const ServiceDescription &service);

// Sends the request and waits for the answer; the body of an answer with a
// failing status is kept in `answer` for the service's own error text.
TranslationReply RequestServiceTranslation(THttpClient &httpClient, const ServiceDescription &service,
                                           const QString &text, const QString &sourceCode,
                                           const QString &targetCode);

// What an added service's answer says.
struct ServiceAnswer
{
    enum class Outcome {
        Translated,    // `text` is the translation, plain text
        KeyRefused,    // the key or secret was not accepted
        QuotaUsedUp,   // the account's allowance is spent
        ServiceError,  // `text` is the service's own explanation, plain text
        Unreadable,    // a success without the translation in it
        RequestFailed, // the request itself failed; HttpResponse says how
    };
    Outcome outcome = Outcome::Unreadable;
    QString text;
};

// Reads an added service's reply. A service's error text is cut to a
// readable length and never holds the description's key or secret.
ServiceAnswer ReadServiceAnswer(const ServiceDescription &service, const TranslationReply &reply);

// The JSON string holding `text`, quotes included.
QByteArray JsonString(const QString &text);

} // namespace wendrake
