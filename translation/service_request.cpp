/*
 * Turns the user's service settings into translation requests and reads the answers. SetupGapOf
 * reports a setting that would stop a request, and PrepareServiceRequest sets the HTTP client's
 * certificates and headers for the chosen service and starts it. RequestServiceTranslation sends
 * the request built by BuildServiceRequest, strips secrets from the status texts and keeps the
 * decoded body. ReadServiceAnswer sorts the reply into an outcome, reading each service's
 * translation and error text from its own JSON paths with ReadJsonPaths.
 */
#include "service_request.h"

#include "json_reader.h"
#include "maker_info.h"

#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace wendrake {

namespace {

// A service's own error text is shown in full only up to this length.
constexpr qsizetype ServiceErrorLimit = 300;

bool isFreeDeepLKey(const std::string &key)
{
    // A DeepL key ending in ":fx" selects the free address; a key shorter than three characters
    // cannot match.
    return key.size() >= 3 && key.compare(key.size() - 3, 3, ":fx") == 0;
}

// The LibreTranslate address without its trailing slashes, when it is an
// http or https address of a host and nothing a request must not carry.
std::optional<std::string> libreTranslateBase(const std::string &address)
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    // A user name, query or fragment would travel with every request, so any of them makes the
    // address unusable, as does anything StrictMode rejects.
    if (!url.isValid() || !web || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
        url.hasFragment())
        return std::nullopt;
    std::string base = address;
    // Trailing slashes are dropped so appending "/translate" gives exactly one slash, however many
    // were typed.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

// A host name or IP address, with a port or not: anything more (a user
// name, a path, a fragment) would change the request, or send credentials.
bool isPlainHost(const std::string &host)
{
    const QString text = QString::fromStdString(host);
    // A bracketed IPv6 address has its port colon after ']'. Without "]:", indexOf gives -1 and
    // the sum 0, meaning no port. For "[::1]:8080" the colon is at 5 and the name is "[::1]".
    const qsizetype portColon = text.startsWith(QLatin1Char('[')) ? text.indexOf(QLatin1String("]:")) + 1
                                                                  : text.indexOf(QLatin1Char(':'));
    const QString name = portColon > 0 ? text.left(portColon) : text;
    if (portColon > 0) {
        bool number = false;
        const int port = text.mid(portColon + 1).toInt(&number);
        // The port must start with a digit and lie in 1..65535; an empty port already fails toInt
        // before at() is reached.
        if (!number || port < 1 || port > 65535 || !text.at(portColon + 1).isDigit())
            return false;
    }
    if (name.startsWith(QLatin1Char('[')))
        return name.endsWith(QLatin1Char(']')) && !QUrl(QStringLiteral("http://") + name).host().isEmpty();
    // Other names allow only ASCII letters and digits, '.' and '-', so a '/' or '@' fails.
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == QLatin1Char('.') || c == QLatin1Char('-');
    });
}

// DeepL's language codes: English as a target must name its variety.
QByteArray deepLCode(const QString &code, bool target)
{
    // "en" becomes EN-US as a target and EN as a source; other codes are uppercased, so "de" gives
    // DE.
    if (code == QLatin1String("en"))
        return target ? "EN-US" : "EN";
    return code.toUpper().toLatin1();
}

QString decoded(const QByteArray &body)
{
    // Stateless decoding reports invalid UTF-8 through hasError, and the whole body then becomes
    // an empty string, which ReadJsonPaths cannot read.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(body);
    return decoder.hasError() ? QString() : text;
}

// `text` without the secrets that went with the request.
QString withoutSecrets(QString text, const ServiceDescription &service)
{
    for (const std::string &secret : {service.key, service.clientId}) {
        // An empty secret is skipped: there is nothing of it to hide.
        if (!secret.empty())
            text.replace(QString::fromStdString(secret), QStringLiteral("…"));
    }
    return text;
}

// The service's explanation as the user may see it: short, and without the
// secrets that went with the request.
QString shownServiceText(const QString &explanation, const ServiceDescription &service)
{
    QString text = withoutSecrets(explanation, service).trimmed();
    // The text is trimmed first, so surrounding blanks do not count: a 350-character text keeps
    // its first 300 and gains an ellipsis.
    if (text.size() > ServiceErrorLimit)
        text = text.left(ServiceErrorLimit) + QStringLiteral("…");
    return text;
}

// The two places in a service's JSON answer holding the translation and the error text;
// ReadServiceAnswer reads both in one pass.
struct AnswerPaths
{
    JsonPath translation;
    JsonPath error;
};

AnswerPaths answerPaths(ServiceKind kind)
{
    switch (kind) {
    case ServiceKind::DeepL:
        return {JsonPath().member(QStringLiteral("translations")).element(0).member(QStringLiteral("text")),
                JsonPath().member(QStringLiteral("message"))};
    case ServiceKind::Papago:
        return {JsonPath()
                    .member(QStringLiteral("message"))
                    .member(QStringLiteral("result"))
                    .member(QStringLiteral("translatedText")),
                JsonPath().member(QStringLiteral("error")).member(QStringLiteral("message"))};
    // The built-in service and LibreTranslate share one answer form, returned after the switch.
    case ServiceKind::BuiltIn:
    case ServiceKind::LibreTranslate:
        break;
    }
    return {JsonPath().member(QStringLiteral("translatedText")), JsonPath().member(QStringLiteral("error"))};
}

} // namespace

const char *ServiceDisplayName(ServiceKind kind)
{
    switch (kind) {
    case ServiceKind::BuiltIn:
        return "Built-in";
    case ServiceKind::LibreTranslate:
        return "LibreTranslate";
    case ServiceKind::DeepL:
        return "DeepL";
    case ServiceKind::Papago:
        return "Papago";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

ServiceSetupGap SetupGapOf(const ServiceDescription &service)
{
    // A CA file that was set but gave no certificates is reported for every kind, before the
    // kind's own settings are checked.
    if (!service.caFile.empty() && service.caCertificates.isEmpty())
        return ServiceSetupGap::UnreadableCaFile;
    switch (service.kind) {
    case ServiceKind::BuiltIn:
        // An empty host means the configured one, so only a host the user set is checked.
        return service.host.empty() || isPlainHost(service.host) ? ServiceSetupGap::None
                                                                 : ServiceSetupGap::BadHost;
    case ServiceKind::LibreTranslate:
        // An empty address is reported apart from one that cannot be used.
        if (service.address.empty())
            return ServiceSetupGap::MissingAddress;
        return libreTranslateBase(service.address) ? ServiceSetupGap::None : ServiceSetupGap::BadAddress;
    case ServiceKind::DeepL:
        return service.key.empty() ? ServiceSetupGap::MissingKey : ServiceSetupGap::None;
    case ServiceKind::Papago:
        // Papago needs both the client ID and its secret.
        return service.key.empty() || service.clientId.empty() ? ServiceSetupGap::MissingKey
                                                               : ServiceSetupGap::None;
    }
    return ServiceSetupGap::None;
}

QByteArray JsonString(const QString &text)
{
    static constexpr char hex[] = "0123456789abcdef";
    QByteArray json = "\"";
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (byte < 0x20) {
                json += "\\u00";
                json += hex[byte >> 4];
                json += hex[byte & 0x0F];
            } else {
                json += c;
            }
        }
    }
    return json + '"';
}

ServiceRequest BuildServiceRequest(const ServiceDescription &service, const QString &text,
                                   const QString &sourceCode, const QString &targetCode)
{
    switch (service.kind) {
    case ServiceKind::BuiltIn:
        // The built-in service carries everything in its address and has no body, so
        // RequestServiceTranslation sends it with GET.
        return {TranslationAddress(text, sourceCode, targetCode,
                                   service.host.empty() ? std::string(ServiceHost) : service.host,
                                   service.secure),
                std::nullopt};
    case ServiceKind::LibreTranslate: {
        // The api_key member is added only when a key is set.
        QByteArray body = "{\"q\":" + JsonString(text) + ",\"source\":" + JsonString(sourceCode) +
                          ",\"target\":" + JsonString(targetCode) + ",\"format\":\"text\"";
        if (!service.key.empty())
            body += ",\"api_key\":" + JsonString(QString::fromStdString(service.key));
        // An address libreTranslateBase rejects leaves just "/translate"; SetupGapOf reports such
        // an address as BadAddress.
        return {libreTranslateBase(service.address).value_or(std::string()) + "/translate", body + '}'};
    }
    case ServiceKind::DeepL:
        // DeepL takes a list of texts, here a single one, with codes mapped by deepLCode.
        return {isFreeDeepLKey(service.key) ? DeepLFreeAddress : DeepLProAddress,
                "{\"text\":[" + JsonString(text) + "],\"source_lang\":\"" + deepLCode(sourceCode, false) +
                    "\",\"target_lang\":\"" + deepLCode(targetCode, true) + "\"}"};
    case ServiceKind::Papago:
        // Papago takes a form body, each value percent-encoded.
        return {PapagoAddress, "source=" + QUrl::toPercentEncoding(sourceCode) +
                                   "&target=" + QUrl::toPercentEncoding(targetCode) +
                                   "&text=" + QUrl::toPercentEncoding(text)};
    }
    return {};
}

void PrepareServiceRequest(THttpClient &httpClient, const ServiceDescription &service)
{
    // The extra certificates are set for every kind, the built-in one included.
    httpClient.setExtraCertificates(service.caCertificates);
    if (service.kind == ServiceKind::BuiltIn) {
        PrepareRequest(httpClient, 0, false, service.host.empty() ? std::string(ServiceHost) : service.host);
        return;
    }
    // No "Connection: close": the next translation reuses the connection
    // and its secure session.
    httpClient.clearRequestHeaders();
    httpClient.setRequestHeader("User-Agent", std::string("Wendrake/") + ProgramVersion);
    httpClient.setRequestHeader("Accept", "application/json");
    switch (service.kind) {
    case ServiceKind::LibreTranslate:
        httpClient.setRequestHeader("Content-Type", "application/json");
        break;
    case ServiceKind::DeepL:
        httpClient.setRequestHeader("Content-Type", "application/json");
        httpClient.setRequestHeader("Authorization", "DeepL-Auth-Key " + service.key);
        break;
    case ServiceKind::Papago:
        httpClient.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
        httpClient.setRequestHeader("X-NCP-APIGW-API-KEY-ID", service.clientId);
        httpClient.setRequestHeader("X-NCP-APIGW-API-KEY", service.key);
        break;
    case ServiceKind::BuiltIn:
        break;
    }
    httpClient.setForceHttp11(true);
    httpClient.start();
}

TranslationReply RequestServiceTranslation(THttpClient &httpClient, const ServiceDescription &service,
                                           const QString &text, const QString &sourceCode,
                                           const QString &targetCode)
{
    // The built-in service in its default form, plain http to the configured host, goes through
    // RequestTranslation instead.
    if (service.kind == ServiceKind::BuiltIn && !service.secure && service.host.empty())
        return RequestTranslation(httpClient, text, sourceCode, targetCode);
    const ServiceRequest request = BuildServiceRequest(service, text, sourceCode, targetCode);
    TranslationReply reply;
    // A body means POST, none means GET.
    reply.request = request.body ? httpClient.post(request.url, *request.body) : httpClient.get(request.url);
    // A service may repeat the key in its status line as in its error texts.
    for (std::string *shown : {&reply.request.reason, &reply.request.failureText})
        *shown = withoutSecrets(QString::fromStdString(*shown), service).toStdString();
    // The raw body is moved out, leaving the reply's copy empty, and only its decoded text is
    // kept.
    reply.answer = decoded(std::exchange(reply.request.body, QByteArray()));
    return reply;
}

ServiceAnswer ReadServiceAnswer(const ServiceDescription &service, const TranslationReply &reply)
{
    const HttpResponse &request = reply.request;
    // A refusal is a reply whose HTTP status failed; any other failure is a request that got no
    // usable reply and ends here.
    const bool refusal = request.failure == HttpFailure::Status;
    if (!request.ok && !refusal)
        return {ServiceAnswer::Outcome::RequestFailed, QString()};
    // DeepL signals a used-up quota with status 456.
    if (refusal && service.kind == ServiceKind::DeepL && request.status == 456)
        return {ServiceAnswer::Outcome::QuotaUsedUp, QString()};
    const bool keyRefused = request.status == 401 || request.status == 403;
    // LibreTranslate is left out here because its key is optional; it is judged below, after its
    // error text has been looked for.
    if (refusal && keyRefused && service.kind != ServiceKind::LibreTranslate)
        return {ServiceAnswer::Outcome::KeyRefused, QString()};

    const AnswerPaths paths = answerPaths(service.kind);
    const std::optional<std::vector<JsonFound>> found =
        ReadJsonPaths(reply.answer, {paths.translation, paths.error});
    // A path counts only when it holds a string, so a number or object where the translation
    // should be reads as missing.
    const auto stringAt = [&found](std::size_t index) -> std::optional<QString> {
        if (!found || (*found)[index].count == 0 || (*found)[index].kind != JsonKind::String)
            return std::nullopt;
        return (*found)[index].text;
    };
    // A refused request's body is searched only for an error text, never for a translation.
    if (!refusal) {
        if (const std::optional<QString> translation = stringAt(0))
            return {ServiceAnswer::Outcome::Translated, *translation};
    }
    // The error is used only when something remains after trimming and removing secrets; an empty
    // message falls through.
    if (const std::optional<QString> error = stringAt(1);
        error && !shownServiceText(*error, service).isEmpty())
        return {ServiceAnswer::Outcome::ServiceError, shownServiceText(*error, service)};
    // Without a key (LibreTranslate's is optional) there is none to refuse.
    if (refusal && keyRefused && !service.key.empty())
        return {ServiceAnswer::Outcome::KeyRefused, QString()};
    // With no usable text, a refusal is reported as a failed request and an accepted reply as
    // unreadable.
    return {refusal ? ServiceAnswer::Outcome::RequestFailed : ServiceAnswer::Outcome::Unreadable, QString()};
}

} // namespace wendrake
