// The answer reader: any bytes the service may send, decoded as the client
// decodes them, must read into exactly one outcome without a fault. The JSON
// text the reader writes for a value reads back to the same findings: what
// is found through a path agrees with the value's text.
#include "json_reader.h"
#include "translation_client.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdlib>

namespace {

const std::vector<wendrake::JsonPath> &paths()
{
    using wendrake::JsonPath;
    static const std::vector<JsonPath> all{
        JsonPath(),
        JsonPath().member(QStringLiteral("sentences")).kindOnly(),
        JsonPath().member(QStringLiteral("sentences")).everyElement().member(QStringLiteral("trans")),
        JsonPath().member(QStringLiteral("a")).element(1),
    };
    return all;
}

bool sameFindings(const std::vector<wendrake::JsonFound> &a, const std::vector<wendrake::JsonFound> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto &x, const auto &y) {
        return x.count == y.count && (x.count == 0 || x.kind == y.kind) && x.text == y.text;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString answer = decoder.decode(bytes);
    if (decoder.hasError())
        answer.clear();

    QString result;
    std::string error;
    wendrake::ParseTranslation(answer, result, error);
    if (!error.empty() && !result.isEmpty())
        std::abort(); // both outcomes at once
    if (error.empty() != (error != wendrake::ParseFailedText && error != wendrake::ConnectionLostText))
        std::abort(); // an error text of its own making

    const auto found = wendrake::ReadJsonPaths(answer, paths());
    if (!found || found->front().count != 1)
        return 0;
    const wendrake::JsonFound &whole = found->front();
    if (whole.kind != wendrake::JsonKind::Object && whole.kind != wendrake::JsonKind::Array)
        return 0;
    const auto again = wendrake::ReadJsonPaths(whole.text, paths());
    if (!again || !sameFindings(*again, *found))
        std::abort(); // the written text reads otherwise
    return 0;
}
