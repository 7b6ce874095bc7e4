#include "text_file_encoding.h"

#include <QStringDecoder>

#include <uchardet.h>

#include <algorithm>
#include <memory>
#include <type_traits>

namespace wendrake {

namespace {

const char Korean[] = "windows-949"; // CP949, a superset of EUC-KR
const char Western[] = "windows-1252";

struct DetectorDeleter
{
    void operator()(uchardet_t detector) const { uchardet_delete(detector); }
};

// The charset the detector names, upper case; empty when it has no answer.
QByteArray detectedCharset(const QByteArray &bytes)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, DetectorDeleter> detector(uchardet_new());
    if (!detector || uchardet_handle_data(detector.get(), bytes.constData(), size_t(bytes.size())) != 0)
        return {};
    uchardet_data_end(detector.get());
    return QByteArray(uchardet_get_charset(detector.get())).toUpper();
}

bool isMultiByteCharset(const QByteArray &charset)
{
    static const char *const names[] = {"SHIFT_JIS", "EUC-JP", "ISO-2022-JP", "BIG5",       "EUC-TW",
                                        "GB18030",   "GBK",    "GB2312",      "HZ-GB-2312", "ISO-2022-CN"};
    for (const char *name : names) {
        if (charset == name)
            return true;
    }
    return false;
}

bool isKoreanCharset(const QByteArray &charset)
{
    return charset == "UHC" || charset == "EUC-KR" || charset == "CP949";
}

bool inRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

// How the bytes read as CP949: not at all (a byte outside a valid pair), as
// EUC-KR (every pair in KS X 1001), or only as CP949 (some pair is one of the
// syllables CP949 added). Korean needs at least one KS X 1001 syllable.
enum class KoreanReading { None, EucKr, Cp949 };

KoreanReading readAsKorean(const QByteArray &bytes)
{
    bool syllable = false;
    bool added = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80)
            continue;
        if (i + 1 == bytes.size())
            return KoreanReading::None;
        const auto trail = static_cast<unsigned char>(bytes[++i]);
        if (inRange(lead, 0xA1, 0xFE) && inRange(trail, 0xA1, 0xFE)) {
            syllable = syllable || inRange(lead, 0xB0, 0xC8);
            continue;
        }
        const bool letterTrail = inRange(trail, 0x41, 0x5A) || inRange(trail, 0x61, 0x7A);
        const bool addedSyllable =
            (inRange(lead, 0x81, 0xA0) && (letterTrail || inRange(trail, 0x81, 0xFE))) ||
            (inRange(lead, 0xA1, 0xC6) && (letterTrail || inRange(trail, 0x81, 0xA0)));
        if (!addedSyllable)
            return KoreanReading::None;
        added = true;
    }
    if (!syllable)
        return KoreanReading::None;
    return added ? KoreanReading::Cp949 : KoreanReading::EucKr;
}

DecodedTextFile decoded(const QByteArray &bytes, const char *decoderName, const QString &label)
{
    QStringDecoder decoder(decoderName);
    if (!decoder.isValid()) {
        // A Qt without ICU knows only Unicode and Latin-1.
        return {false,
                QStringDecoder(QStringConverter::Latin1).decode(bytes),
                {QStringLiteral("ISO-8859-1"), QStringLiteral("Latin-1")}};
    }
    return {false, decoder.decode(bytes), {QString::fromLatin1(decoderName), label}};
}

// Latin-1 has only control characters from 0x80 to 0x9F; a file that uses
// them means Windows-1252, which has letters and quotes there.
bool usesWindows1252Range(const QByteArray &bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(),
                       [](char byte) { return inRange(static_cast<unsigned char>(byte), 0x80, 0x9F); });
}

DecodedTextFile decodedLegacy(const QByteArray &bytes)
{
    const QByteArray charset = detectedCharset(bytes);
    const KoreanReading korean = readAsKorean(bytes);
    if (isKoreanCharset(charset) || (korean != KoreanReading::None && !isMultiByteCharset(charset))) {
        return decoded(bytes, Korean,
                       korean == KoreanReading::EucKr ? QStringLiteral("Korean (EUC-KR)")
                                                      : QStringLiteral("Korean (CP949)"));
    }
    if (charset == "ISO-8859-1" && !usesWindows1252Range(bytes))
        return decoded(bytes, Western, QStringLiteral("Western European (Latin-1)"));
    if (charset.isEmpty() || charset == "ISO-8859-1" || charset == "WINDOWS-1252" ||
        !QStringDecoder(charset.constData()).isValid())
        return decoded(bytes, Western, QStringLiteral("Western European (Windows-1252)"));
    return decoded(bytes, charset.constData(), QString::fromLatin1(charset));
}

} // namespace

DecodedTextFile DecodeTextFile(const QByteArray &bytes)
{
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        QString text = decoder.decode(bytes);
        if (text.contains(QChar(0)))
            return {true, {}, {}};
        const QString name = QString::fromLatin1(QStringConverter::nameForEncoding(*marked));
        return {false, std::move(text), {name, name}};
    }
    if (bytes.contains('\0'))
        return {true, {}, {}};
    // Stateless: a sequence cut off at the end is an error, not a wait for more.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return {false, std::move(text), {QStringLiteral("UTF-8"), QStringLiteral("UTF-8")}};
    return decodedLegacy(bytes);
}

} // namespace wendrake
