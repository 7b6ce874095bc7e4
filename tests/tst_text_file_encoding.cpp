/*
 * Checks that DecodeTextFile picks an encoding for raw file bytes and returns the decoded text,
 * the decoder's name and a label for the user, and that it reports binary input with empty text.
 * The decode table covers UTF-8 with and without its mark, and UTF-16 in both byte orders built by
 * the local utf16 helper. It also covers Korean text in EUC-KR and CP949, and Western European
 * text. A last case checks that a UTF-8 sequence cut off at the end makes the bytes read as
 * another encoding.
 */
#include "text_file_encoding.h"

#include <QTest>

using namespace wendrake;

namespace {

// Builds UTF-16 bytes with a leading byte order mark in the requested order, splitting each code
// unit into a high and a low byte. For example, the mark U+FEFF becomes FF FE in little-endian
// order and FE FF in big-endian. Surrogate pairs need no special case, since QString already holds
// them as two units.
QByteArray utf16(const QString &text, QSysInfo::Endian order)
{
    QByteArray bytes;
    for (const QChar unit : QString(QChar(QChar::ByteOrderMark) + text)) {
        const char high = char(unit.unicode() >> 8);
        const char low = char(unit.unicode() & 0xFF);
        if (order == QSysInfo::BigEndian)
            bytes.append(high).append(low);
        else
            bytes.append(low).append(high);
    }
    return bytes;
}

// Mixes ASCII, Hangul and an accented Latin letter, so any wrong choice between UTF-8, UTF-16 and
// the legacy encodings changes the decoded text.
const QString Letter = QStringLiteral("Dear friend,\n안녕하세요 café\n");

} // namespace

class TestTextFileEncoding final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoding"); // the decoder's name
        QTest::addColumn<QString>("label");    // what the user is told

        const QString utf8 = QStringLiteral("UTF-8");
        QTest::newRow("UTF-8") << Letter.toUtf8() << Letter << utf8 << utf8;
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xEF\xBB\xBF" + Letter.toUtf8()) << Letter << utf8 << utf8;
        // Empty input still counts as text, not binary, and is reported as UTF-8.
        QTest::newRow("empty") << QByteArray() << QString() << utf8 << utf8;
        QTest::newRow("UTF-16 little-endian") << utf16(Letter, QSysInfo::LittleEndian) << Letter
                                              << QStringLiteral("UTF-16LE") << QStringLiteral("UTF-16LE");
        QTest::newRow("UTF-16 big-endian") << utf16(Letter, QSysInfo::BigEndian) << Letter
                                           << QStringLiteral("UTF-16BE") << QStringLiteral("UTF-16BE");

        const QString korean = QStringLiteral("windows-949");
        const QString eucKr = QStringLiteral("Korean (EUC-KR)");
        QTest::newRow("EUC-KR sentence")
            << QByteArray::fromHex(
                   "bec8b3e7c7cfbcbcbfe42e20c7d1b1b9beee20c5d8bdbac6ae20c6c4c0cfc0d4b4cfb4d92e0a")
            << QStringLiteral("안녕하세요. 한국어 텍스트 파일입니다.\n") << korean << eucKr;
        // Too short for the detector, which has no answer or guesses a Western one.
        QTest::newRow("EUC-KR word") << QByteArray::fromHex("bec8b3e7c7cfbcbcbfe4")
                                     << QStringLiteral("안녕하세요") << korean << eucKr;
        // Only the two Hangul syllables after plain ASCII are non-ASCII here, so Korean must be
        // chosen from very little evidence.
        QTest::newRow("EUC-KR among English")
            << QByteArray::fromHex("48656c6c6f20bcbcb0e8") << QStringLiteral("Hello 세계") << korean << eucKr;
        // 똠 (8C 63) and 뷁 (94 EE) are among the syllables CP949 added to EUC-KR.
        QTest::newRow("CP949-only syllables")
            << QByteArray::fromHex(
                   "bfc0b4c3c0ba20b3afbebeb0a120c1c1bdc0b4cfb4d92e208c63b9e6b0a2c7cfb0a12094eec0ccb6f3"
                   "b0ed20b8bbc7dfb4d92e0a")
            << QStringLiteral("오늘은 날씨가 좋습니다. 똠방각하가 뷁이라고 말했다.\n") << korean
            << QStringLiteral("Korean (CP949)");

        const QString western = QStringLiteral("windows-1252");
        QTest::newRow("Latin-1") << QByteArray("Caf\xE9 cr\xE8me br\xFBl\xE9"
                                               "e\n")
                                 << QStringLiteral("Café crème brûlée\n") << western
                                 << QStringLiteral("Western European (Latin-1)");
        // ü and ß side by side are a valid KS X 1001 pair, but a Hanja, not Hangul.
        QTest::newRow("Latin-1 pair that is no Hangul")
            << QByteArray("Gr\xFC\xDF"
                          "e aus K\xF6ln")
            << QStringLiteral("Grüße aus Köln") << western << QStringLiteral("Western European (Latin-1)");
        // Bytes in 0x80–0x9F are quotes and the euro sign here; their presence changes the label
        // to Windows-1252 while the decoder name stays windows-1252.
        QTest::newRow("Windows-1252 quotes")
            << QByteArray("\x93Hi\x94 \x80 5") << QStringLiteral("\u201CHi\u201D \u20AC 5") << western
            << QStringLiteral("Western European (Windows-1252)");
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QString, encoding);
        QFETCH(QString, label);
        const DecodedTextFile decoded = DecodeTextFile(bytes);
        QVERIFY(!decoded.binary);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.encoding.name, encoding);
        QCOMPARE(decoded.encoding.label, label);
        // isUtf8 must agree with the decoder name, so the empty row and the row with the mark also
        // report UTF-8.
        QCOMPARE(decoded.encoding.isUtf8(), encoding == QLatin1String("UTF-8"));
    }

    void binary_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
        QTest::newRow("one NUL in text") << QByteArray("text\0text", 9);
        // A single NUL makes the input binary even when the bytes around it look like EUC-KR.
        QTest::newRow("NUL among EUC-KR") << QByteArray("\xBE\xC8\0\xB3\xE7", 5);
        // Without its mark UTF-16 is indistinguishable from binary data.
        QTest::newRow("UTF-16 without its mark") << utf16(Letter, QSysInfo::LittleEndian).mid(2);
        // Even with its mark, UTF-16 that encodes a NUL character is treated as binary.
        QTest::newRow("UTF-16 holding NUL") << utf16(QStringLiteral("a") + QChar(0), QSysInfo::BigEndian);
    }

    void binary()
    {
        QFETCH(QByteArray, bytes);
        const DecodedTextFile decoded = DecodeTextFile(bytes);
        QVERIFY(decoded.binary);
        QCOMPARE(decoded.text, QString());
    }

    void cutOffUtf8IsNotUtf8()
    {
        // A sequence cut off at the end is not valid UTF-8, so the bytes are
        // read in another encoding rather than losing the last character.
        const DecodedTextFile decoded = DecodeTextFile(QByteArray("Caf\xC3"));
        QVERIFY(!decoded.encoding.isUtf8());
        // Four characters means the three ASCII letters plus one character for the trailing byte,
        // so no byte is dropped.
        QCOMPARE(decoded.text.size(), 4);
    }
};

// Runs without a GUI application object; the moc include below supplies the Q_OBJECT code for a
// class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTextFileEncoding)
#include "tst_text_file_encoding.moc"
