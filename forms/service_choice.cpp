/*
 * Stands between the settings and the translation request. DescribeService turns the stored
 * settings into a ServiceDescription, ServiceSetupMessage says what is missing before anything is
 * sent, and TranslationFailureMessage turns the reply into a message when the translation did not
 * succeed. DoTranslate calls them in that order and asks the service only when the setup message
 * is empty. Message texts come from TMessageTexts by id, with the service's display name and a
 * detail filled into "%1" and "%2".
 */
#include "service_choice.h"

#include "maker_info.h"
#include "regular_file.h"
#include "request_failure_message.h"
#include "service_request.h"

#include <algorithm>

namespace wendrake {

namespace {

// Far more than the largest bundle of authorities.
constexpr qint64 CaFileLimit = 4 * 1024 * 1024;

// Only "%1" and "%2" are replaced. With name "X" and detail "bad %1", "%1 refused the translation:
// %2" becomes "X refused the translation: bad %1", and "%3" or a lone '%' stays as written.
QString filled(const TMessageTexts &texts, const char *id, const QString &name, const QString &detail = {})
{
    // One pass, so that a detail holding "%1" stays as it is.
    QString text = texts.text(QLatin1String(id));
    QString result;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == QLatin1Char('%') && at + 1 < text.size() &&
            (text[at + 1] == QLatin1Char('1') || text[at + 1] == QLatin1Char('2'))) {
            result += text[at + 1] == QLatin1Char('1') ? name : detail;
            ++at;
            continue;
        }
        result += text[at];
    }
    return result;
}

QString nameOf(const ServiceDescription &service)
{
    return QString::fromUtf8(ServiceDisplayName(service.kind));
}

// `address` without a user name and password in it, which may be secret.
QString withoutUserInfo(const QString &address)
{
    const qsizetype schemeEnd = address.indexOf(QLatin1String("://"));
    const qsizetype hostStart = schemeEnd < 0 ? 0 : schemeEnd + 3;
    qsizetype authorityEnd = address.size();
    for (const QChar end : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = address.indexOf(end, hostStart);
        if (at >= 0)
            authorityEnd = std::min(authorityEnd, at);
    }
    if (authorityEnd == hostStart)
        return address;
    const qsizetype userInfoEnd = address.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    if (userInfoEnd < hostStart)
        return address;
    return address.left(hostStart) + address.mid(userInfoEnd + 1);
}

} // namespace

ServiceKind ServiceKindOf(const std::string &name)
{
    // The names are listed in the order of ServiceKind.
    return ServiceKind(ServiceSettingIndex(name));
}

ProxyDescription DescribeProxy(const TParams &params)
{
    return {params.NoProxy, params.Address, params.Port, params.UserName, params.Password};
}

ServiceDescription DescribeService(const TParams &params)
{
    ServiceDescription service;
    service.kind = ServiceKindOf(params.Service);
    switch (service.kind) {
    case ServiceKind::BuiltIn:
        // Each value is trimmed, so blanks around a pasted host, address or key do not reach the
        // request.
        service.host = QString::fromStdString(params.BuiltInHost).trimmed().toStdString();
        service.secure = params.Secure;
        break;
    case ServiceKind::LibreTranslate:
        service.address = QString::fromStdString(params.LibreTranslateAddress).trimmed().toStdString();
        service.key = QString::fromStdString(params.LibreTranslateKey).trimmed().toStdString();
        break;
    case ServiceKind::DeepL:
        service.key = QString::fromStdString(params.DeepLKey).trimmed().toStdString();
        break;
    case ServiceKind::Papago:
        service.clientId = QString::fromStdString(params.PapagoClientId).trimmed().toStdString();
        service.key = QString::fromStdString(params.PapagoClientSecret).trimmed().toStdString();
        break;
    }
    // The file's name is kept even when its contents are not, so the setup message can name the
    // file. caCertificates is filled only when the read succeeds within the limit and the bytes
    // hold a PEM certificate header.
    service.caFile = params.CaFile;
    if (!params.CaFile.empty()) {
        // Read here, without blocking and within a limit: a pipe named there
        // would hold the request for good.
        const FileReadResult read = ReadRegularFile(QString::fromStdString(params.CaFile), CaFileLimit);
        if (read.status == FileReadStatus::Read && read.bytes.contains("-----BEGIN CERTIFICATE-----"))
            service.caCertificates = read.bytes;
    }
    service.proxy = DescribeProxy(params);
    return service;
}

const std::vector<TMessageTexts::Entry> &ServiceMessageTexts()
{
    static const std::vector<TMessageTexts::Entry> texts = {
        {QStringLiteral("strMissingKey"),
         QStringLiteral("%1 needs your key to translate. Enter it in Options, on the Service page.")},
        {QStringLiteral("strMissingAddress"),
         QStringLiteral("%1 needs the address of a server. Enter it in Options, on the Service page.")},
        {QStringLiteral("strBadAddress"),
         QStringLiteral(
             "The %1 address \"%2\" cannot be used: it must be the http:// or https:// address of "
             "a server, without a user name, password, query or fragment. Correct it in Options, on "
             "the Service page.")},
        {QStringLiteral("strBadHost"),
         QStringLiteral("The built-in service's host \"%2\" cannot be used: it must be a host name, with a "
                        "port if needed, such as translate.example.com:8080. Correct it in Options, on the "
                        "Service page.")},
        {QStringLiteral("strUnreadableCaFile"),
         QStringLiteral("The certificate authority file \"%2\" cannot be used: it must be a readable file of "
                        "PEM certificates. Correct it in Options, on the Service page.")},
        {QStringLiteral("strKeyRefused"),
         QStringLiteral("%1 did not accept your key. Check it in Options, on the Service page.")},
        {QStringLiteral("strQuotaUsedUp"),
         QStringLiteral("The translation allowance of your %1 account is used up for now.")},
        {QStringLiteral("strServiceError"), QStringLiteral("%1 refused the translation: %2")},
        {QStringLiteral("strChooseService"),
         QStringLiteral("The built-in service %2 cannot be found. Choose a translation service in Options, "
                        "on the Service page.")},
    };
    return texts;
}

QString ServiceSetupMessage(const ServiceDescription &service, const TMessageTexts &texts)
{
    // Addresses and hosts pass through withoutUserInfo before they are shown; otherwise a user
    // name and password typed into them would appear in the result pane.
    switch (SetupGapOf(service)) {
    case ServiceSetupGap::None:
        return QString();
    case ServiceSetupGap::MissingKey:
        return filled(texts, "strMissingKey", nameOf(service));
    case ServiceSetupGap::MissingAddress:
        return filled(texts, "strMissingAddress", nameOf(service));
    case ServiceSetupGap::BadAddress:
        return filled(texts, "strBadAddress", nameOf(service),
                      withoutUserInfo(QString::fromStdString(service.address)));
    case ServiceSetupGap::BadHost:
        return filled(texts, "strBadHost", nameOf(service),
                      withoutUserInfo(QString::fromStdString(service.host)));
    case ServiceSetupGap::UnreadableCaFile:
        return filled(texts, "strUnreadableCaFile", nameOf(service), QString::fromStdString(service.caFile));
    }
    // A gap value that the switch does not name gives no message.
    return QString();
}

QString TranslationFailureMessage(const ServiceDescription &service, const TranslationReply &reply,
                                  const TMessageTexts &texts)
{
    // For the built-in service, only the transport is judged here; ParseTranslation reads its
    // answer's markup later and reports its own errors.
    if (service.kind == ServiceKind::BuiltIn) {
        // Nobody runs the configured host: the user has to pick a service.
        const bool defaultHost = service.host.empty() || service.host == ServiceHost;
        if (reply.request.failure == HttpFailure::HostNotFound && defaultHost)
            return filled(texts, "strChooseService", nameOf(service), QString::fromUtf8(ServiceHost));
        return RequestFailureMessage(reply.request, texts);
    }
    // For an added service, the answer is read here to learn its outcome, and DoTranslate reads it
    // again for the text when the outcome is Translated.
    const ServiceAnswer answer = ReadServiceAnswer(service, reply);
    switch (answer.outcome) {
    case ServiceAnswer::Outcome::Translated:
        return QString();
    case ServiceAnswer::Outcome::KeyRefused:
        return filled(texts, "strKeyRefused", nameOf(service));
    case ServiceAnswer::Outcome::QuotaUsedUp:
        return filled(texts, "strQuotaUsedUp", nameOf(service));
    case ServiceAnswer::Outcome::ServiceError:
        return filled(texts, "strServiceError", nameOf(service), answer.text);
    case ServiceAnswer::Outcome::Unreadable:
        // An answer that cannot be read gets a fixed text, not one looked up in `texts`.
        return QLatin1String(ParseFailedText);
    case ServiceAnswer::Outcome::RequestFailed:
        break;
    }
    // A request failure with its own message wins. Otherwise a closed connection gets
    // ConnectionLostText, and every other case, including None, gets ParseFailedText.
    const QString failure = RequestFailureMessage(reply.request, texts);
    if (!failure.isEmpty())
        return failure;
    return QLatin1String(reply.request.failure == HttpFailure::ConnectionClosed ? ConnectionLostText
                                                                                : ParseFailedText);
}

} // namespace wendrake
