/*
 * Turns a failed HTTP request into the sentence the result pane shows. RequestFailureTexts
 * supplies the default text for each message id. RequestFailureMessage picks the id from the
 * failure kind and looks its text up in the given TMessageTexts, which may hold a language file's
 * version. fillIn then puts the host, port, status or library detail into the text's numbered
 * places.
 */
#include "request_failure_message.h"

#include <QStringList>

namespace wendrake {

namespace {

// `text` with each "%n" replaced by values[n - 1], in one pass: a value that
// holds "%2" itself stays as it is.
QString fillIn(const QString &text, const QStringList &values)
{
    QString filled;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        // Only one digit is read after '%'. With values {"proxy", "8080"}, "port %2" becomes "port
        // 8080" and "%12" becomes "proxy2", while "%0" or "%3" stays as written because its index
        // falls outside the values.
        if (c == QLatin1Char('%') && at + 1 < text.size() && text[at + 1].isDigit()) {
            const int index = text[at + 1].digitValue() - 1;
            if (index >= 0 && index < values.size()) {
                filled += values[index];
                ++at;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}

} // namespace

const std::vector<TMessageTexts::Entry> &RequestFailureTexts()
{
    static const std::vector<TMessageTexts::Entry> texts = {
        {QStringLiteral("strCancelled"), QStringLiteral("Translation cancelled.")},
        {QStringLiteral("strHostNotFound"),
         QStringLiteral("The service host %1 cannot be found. Check your network connection.")},
        {QStringLiteral("strServiceUnreachable"),
         QStringLiteral(
             "The service at %1, port %2, cannot be reached. Check your network connection, or try "
             "again later.")},
        {QStringLiteral("strProxyUnreachable"),
         QStringLiteral("The proxy %1, port %2, cannot be reached. Check the proxy settings in Options.")},
        {QStringLiteral("strProxyAuthentication"),
         QStringLiteral("The proxy %1 needs a user name and password. Enter them in Options.")},
        {QStringLiteral("strTimedOut"),
         QStringLiteral("The service did not answer in time. Try again later.")},
        {QStringLiteral("strStatus"),
         QStringLiteral("The service answered with status %1. Try again later.")},
        {QStringLiteral("strInsecure"),
         QStringLiteral("The connection to %1 is not secure (%2), so the text was not sent.")},
        {QStringLiteral("strTooLarge"), QStringLiteral("The service's answer was too large to show.")},
        {QStringLiteral("strRequestFailed"), QStringLiteral("The request failed: %1.")},
    };
    return texts;
}

QString RequestFailureMessage(const HttpResponse &request, const TMessageTexts &texts)
{
    // Every field is converted up front, though each message uses at most two of them.
    const QString host = QString::fromStdString(request.host);
    const QString port = QString::number(request.port);
    const QString detail = QString::fromStdString(request.failureText);
    // Each message is looked up in `texts` when it is built, so a text that a language file
    // replaced is the one that gets filled.
    const auto message = [&texts](const char *id, const QStringList &values = {}) {
        return fillIn(texts.text(QLatin1String(id)), values);
    };
    switch (request.failure) {
    case HttpFailure::None:
    case HttpFailure::ConnectionClosed:
    case HttpFailure::Unreadable:
        return QString();
    case HttpFailure::Cancelled:
        return message("strCancelled");
    case HttpFailure::HostNotFound:
        return message("strHostNotFound", {host});
    case HttpFailure::ServiceUnreachable:
        return message("strServiceUnreachable", {host, port});
    case HttpFailure::ProxyUnreachable:
        return message("strProxyUnreachable", {host, port});
    case HttpFailure::ProxyAuthentication:
        return message("strProxyAuthentication", {host});
    case HttpFailure::TimedOut:
        return message("strTimedOut");
    case HttpFailure::Status: {
        // The status and its reason phrase become one value: 503 with "Service Unavailable" gives
        // "503 Service Unavailable", and an empty reason gives just "503".
        const QString reason = QString::fromStdString(request.reason);
        return message("strStatus",
                       {reason.isEmpty() ? QString::number(request.status)
                                         : QString::number(request.status) + QLatin1Char(' ') + reason});
    }
    case HttpFailure::Insecure:
        return message("strInsecure", {host, detail});
    case HttpFailure::TooLarge:
        return message("strTooLarge");
    case HttpFailure::Other:
        break;
    }
    // Other, and any failure value the switch does not name, end here with the library's own
    // failure text as the detail.
    return message("strRequestFailed", {detail});
}

} // namespace wendrake
