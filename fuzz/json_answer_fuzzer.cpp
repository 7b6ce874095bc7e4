// The answer reader: any bytes the service may send, decoded as the client
// decodes them, must read into exactly one outcome without a fault.
#include "json_reader.h"
#include "translation_client.h"

#include <QStringDecoder>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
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

    if (const auto value = wendrake::ReadJsonLenient(answer))
        (void)value->toText();
    return 0;
}
