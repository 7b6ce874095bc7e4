// Query encoding: only safe characters come out, at most three per byte,
// and decoding gives back the very bytes.
#include "translation_client.h"

#include <QByteArray>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string encoded = wendrake::EncodeQueryValue(bytes);
    if (encoded.size() > size * 3)
        std::abort();
    if (encoded.find_first_not_of(
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789*@._-$!'()+%") !=
        std::string::npos)
        std::abort();
    QByteArray spaced = QByteArray::fromStdString(encoded);
    spaced.replace('+', "%20");
    if (QByteArray::fromPercentEncoding(spaced) != QByteArray(bytes.data(), qsizetype(bytes.size())))
        std::abort();
    return 0;
}
