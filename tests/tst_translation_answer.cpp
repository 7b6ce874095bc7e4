/*
 * Tests three parts of the translation path, each driven by a _data table of inputs and expected
 * outputs. EncodeQueryValue form-encodes UTF-8 bytes for a query string. ParseTranslation joins
 * the trans fields of an answer's sentences array or sets an error text. ReadJsonPaths is a
 * lenient JSON reader that extracts values at given paths. The parse cases pin down which
 * malformed answers give ParseFailedText, the single exact answer that gives ConnectionLostText,
 * and that very deep nesting fails.
 */
#include "json_reader.h"
#include "translation_client.h"

#include <QTest>

using namespace wendrake;

// Registers JsonPath with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(JsonPath)

class TestTranslationAnswer final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodeQueryValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        // A space becomes a plus sign, as in form encoding, not %20.
        QTest::newRow("space") << QStringLiteral("a b") << QByteArray("a+b");
        QTest::newRow("Korean") << QStringLiteral("안녕") << QByteArray("%EC%95%88%EB%85%95");
        QTest::newRow("plus, ampersand, accent")
            << QStringLiteral("C++ & café") << QByteArray("C%2B%2B+%26+caf%C3%A9");
        QTest::newRow("percent, equals, question")
            << QStringLiteral("50% = half?") << QByteArray("50%25+%3D+half%3F");
        QTest::newRow("kept punctuation") << QStringLiteral("it's (a) test!") << QByteArray("it's+(a)+test!");
        // Tilde is not among the kept characters, so it becomes %7E.
        QTest::newRow("tilde") << QStringLiteral("~") << QByteArray("%7E");
        QTest::newRow("CR LF") << QStringLiteral("\r\n") << QByteArray("%0D%0A");
        // Exactly these ten punctuation characters, along with letters and digits, pass through
        // unencoded; every row above agrees with that set.
        QTest::newRow("all ten kept") << QStringLiteral("*@._-$!'()") << QByteArray("*@._-$!'()");
        QTest::newRow("other ASCII") << QStringLiteral("/#\"<>[]{}|\\^`:;,")
                                     << QByteArray("%2F%23%22%3C%3E%5B%5D%7B%7D%7C%5C%5E%60%3A%3B%2C");
        QTest::newRow("empty") << QString() << QByteArray();
    }

    void encodeQueryValue()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        // EncodeQueryValue works on bytes, so the text is converted to UTF-8 first; the Korean row
        // expects each of the six UTF-8 bytes percent-encoded.
        const QByteArray utf8 = text.toUtf8();
        QCOMPARE(QByteArray::fromStdString(
                     EncodeQueryValue(std::string_view(utf8.constData(), std::size_t(utf8.size())))),
                 encoded);
    }

    // Feeds each byte value 0–255 once and checks three things. No byte grows beyond three
    // characters (%XX). The output uses only the kept characters, plus and percent. Decoding the
    // output, with plus read as a space, restores the input exactly.
    void encodeQueryValue_everyByte()
    {
        std::string all;
        for (int byte = 0; byte < 256; ++byte)
            all += char(byte);
        const std::string encoded = EncodeQueryValue(all);
        QVERIFY(encoded.size() <= all.size() * 3);
        QCOMPARE(encoded.find_first_not_of(
                     "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789*@._-$!'()+%"),
                 std::string::npos);
        // Plus is turned into %20 before percent-decoding because fromPercentEncoding leaves plus
        // alone; a literal plus in the input was already encoded as %2B, so it is unaffected.
        QCOMPARE(QByteArray::fromPercentEncoding(QByteArray::fromStdString(encoded).replace('+', "%20")),
                 QByteArray::fromStdString(all));
    }

    void parseTranslation_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QByteArray>("error");

        const QByteArray failed = ParseFailedText;
        QTest::newRow("pieces joined in order")
            << QStringLiteral(R"({"sentences":[{"trans":"A"},{"trans":"B"}],"src":"en"})")
            << QStringLiteral("AB") << QByteArray();
        // Here the escaped pair \r\n becomes <br>, a lone escaped \n stays a line feed, and raw CR
        // LF characters stay as they are. So the replacement depends on how the pair was written,
        // not on the characters alone.
        QTest::newRow("escaped CR LF becomes a line break")
            << QStringLiteral(R"({"sentences":[{"trans":"one\r\ntwo"}]})") << QStringLiteral("one<br>two")
            << QByteArray();
        QTest::newRow("lone escaped LF is a line feed")
            << QStringLiteral(R"({"sentences":[{"trans":"one\ntwo"}]})") << QStringLiteral("one\ntwo")
            << QByteArray();
        QTest::newRow("real CR LF characters stay")
            << QStringLiteral("{\"sentences\":[{\"trans\":\"a\r\nb\"}]}") << QStringLiteral("a\r\nb")
            << QByteArray();
        QTest::newRow("empty sentences")
            << QStringLiteral(R"({"sentences":[]})") << QString() << QByteArray();
        QTest::newRow("Korean and unicode escapes")
            << QStringLiteral(R"({"sentences":[{"trans":"안녕 \uD55C"}]})") << QStringLiteral("안녕 한")
            << QByteArray();
        // After JSON unescaping, the text holds a backslash followed by u0026; it is kept
        // literally and not decoded a second time.
        QTest::newRow("service escapes pass through")
            << QStringLiteral(R"({"sentences":[{"trans":"a \\u0026lt; b"}]})")
            << QStringLiteral("a \\u0026lt; b") << QByteArray();
        // Covers the lenient syntax that is accepted: comments, unquoted and single-quoted names
        // and strings, trailing commas, and anything after the top-level value.
        QTest::newRow("single quotes, bare names, comments, trailing text")
            << QStringLiteral(
                   "/* head */ {sentences: [ {'trans': 'x'}, // one\n {trans:\"y\",} ], } trailing junk")
            << QStringLiteral("xy") << QByteArray();
        QTest::newRow("empty array elements")
            << QStringLiteral(R"({"sentences":[,{"trans":"z"},]})") << QStringLiteral("z") << QByteArray();
        QTest::newRow("elements without trans add nothing")
            << QStringLiteral(R"({"sentences":[{"orig":"a"},5,"s",{"trans":"b"}]})") << QStringLiteral("b")
            << QByteArray();
        // A trans that is not a string adds its compact JSON text, and null adds the word null.
        QTest::newRow("trans not a string gives its JSON text")
            << QStringLiteral(
                   "{\"sentences\":[{\"trans\":12.5},{\"trans\":{\"a\":[1,\"q\\\"\"]}},{\"trans\":null}]}")
            << QStringLiteral("12.5{\"a\":[1,\"q\\\"\"]}null") << QByteArray();
        // Only this exact sentence yields ConnectionLostText; a trailing blank or different letter
        // case is an ordinary parse failure.
        QTest::newRow("connection closed")
            << QStringLiteral("Connection Closed Gracefully.") << QString() << QByteArray(ConnectionLostText);
        QTest::newRow("connection closed with a blank")
            << QStringLiteral("Connection Closed Gracefully. ") << QString() << failed;
        QTest::newRow("connection closed in other case")
            << QStringLiteral("connection closed gracefully.") << QString() << failed;
        QTest::newRow("cut off JSON")
            << QStringLiteral("{\"sentences\":[{\"trans\":\"A\"},{\"tr") << QString() << failed;
        QTest::newRow("HTML page") << QStringLiteral("<html><body>Error 500</body></html>") << QString()
                                   << failed;
        QTest::newRow("socket failure message")
            << QStringLiteral("Socket Error # 10061\r\nConnection refused.") << QString() << failed;
        QTest::newRow("empty answer") << QString() << QString() << failed;
        // A top-level value that reads but is not an object fails, as the array-at-the-top row
        // shows as well.
        QTest::newRow("number") << QStringLiteral("42 sentences") << QString() << failed;
        QTest::newRow("array at the top") << QStringLiteral(R"([{"sentences":[]}])") << QString() << failed;
        QTest::newRow("member names match exactly")
            << QStringLiteral(R"({"Sentences":[]})") << QString() << failed;
        QTest::newRow("sentences not an array")
            << QStringLiteral(R"({"sentences":{"trans":"a"}})") << QString() << failed;
        QTest::newRow("sentences a string")
            << QStringLiteral(R"({"sentences":"abc"})") << QString() << failed;
        QTest::newRow("unterminated string")
            << QStringLiteral("{\"sentences\":[{\"trans\":\"abc") << QString() << failed;
        // Deep nesting must end in ParseFailedText, both for arrays inside sentences and for
        // objects starting at the top.
        QTest::newRow("nesting 100000 deep")
            << (QStringLiteral("{\"sentences\":") + QString(100000, u'[') + QString(100000, u']') + u'}')
            << QString() << failed;
        QTest::newRow("objects 100000 deep")
            << (QStringLiteral("{\"a\":").repeated(100000) + QString(100000, u'}')) << QString() << failed;
    }

    void parseTranslation()
    {
        QFETCH(QString, answer);
        QFETCH(QString, result);
        QFETCH(QByteArray, error);
        // Both outputs start as "stale", so the comparisons prove that ParseTranslation overwrites
        // them: resultText is cleared on failure and errorText on success.
        QString resultText = QStringLiteral("stale");
        std::string errorText = "stale";
        ParseTranslation(answer, resultText, errorText);
        QCOMPARE(QByteArray::fromStdString(errorText), error);
        QCOMPARE(resultText, result);
    }

    void jsonReader_paths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<JsonPath>("path");
        QTest::addColumn<int>("count"); // -1: the text cannot be read
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("found");

        const JsonPath whole;
        const auto member = [](const char *name) { return JsonPath().member(QString::fromLatin1(name)); };
        const int string = int(JsonKind::String);
        // A bare word is not an error: the whole text is read as one string, even when JSON
        // follows it.
        QTest::newRow("plain word reads as the whole text")
            << QStringLiteral("Connection refused {\"sentences\":[]}") << whole << 1 << string
            << QStringLiteral("Connection refused {\"sentences\":[]}");
        // Only the first value is read and the rest of the text is ignored.
        QTest::newRow("number, text after it ignored")
            << QStringLiteral("  7 and more") << whole << 1 << int(JsonKind::Number) << QStringLiteral("7");
        QTest::newRow("blank") << QStringLiteral("   ") << whole << -1 << 0 << QString();
        QTest::newRow("no colon") << QStringLiteral("{\"a\" 1}") << whole << -1 << 0 << QString();
        // An object or array is returned as strict JSON: an empty element becomes null, the bare
        // word b becomes "b", single quotes become double quotes, and numbers keep their spelling.
        QTest::newRow("lenient object as strict JSON")
            << QStringLiteral("{a: [1, 'x', , true, null, b,], /* c */ 'q\\'': {}, e: -1.5e3}") << whole << 1
            << int(JsonKind::Object)
            << QStringLiteral(R"({"a":[1,"x",null,true,null,"b"],"q'":{},"e":-1.5e3})");
        QTest::newRow("control characters quoted")
            << QStringLiteral("['a\x01\\u0002\\n\\\\\\\"']") << whole << 1 << int(JsonKind::Array)
            << QStringLiteral("[\"a\\u0001\\u0002\\n\\\\\\\"\"]");
        // When a name appears twice, the first member wins.
        QTest::newRow("first member of a name")
            << QStringLiteral("{error: 'first', error: {message: 'second'}}") << member("error") << 1
            << string << QStringLiteral("first");
        QTest::newRow("member of a member")
            << QStringLiteral("{message: {result: {translatedText: 'x'}}}")
            << member("message").member(QStringLiteral("result")).member(QStringLiteral("translatedText"))
            << 1 << string << QStringLiteral("x");
        QTest::newRow("element by position")
            << QStringLiteral("{translations: [{text: 'a'}, {text: 'b'}]}")
            << member("translations").element(1).member(QStringLiteral("text")) << 1 << string
            << QStringLiteral("b");
        // An empty element still takes up a position and reads as null.
        QTest::newRow("empty element by position") << QStringLiteral("[1,,3]") << JsonPath().element(1) << 1
                                                   << int(JsonKind::Null) << QStringLiteral("null");
        // A count of 0 means the read succeeded but the path matched nothing.
        QTest::newRow("position past the end")
            << QStringLiteral("[1]") << JsonPath().element(1) << 0 << 0 << QString();
        // everyElement visits each array element. Elements without t, or that are not objects, add
        // nothing, so three of the five match and their texts a, 2 and [1,{}] are joined.
        QTest::newRow("every element joined")
            << QStringLiteral("[{t: 'a'}, 5, {t: 2}, {t: [1, {}]}, {u: 'x'}]")
            << JsonPath().everyElement().member(QStringLiteral("t")) << 3 << string
            << QStringLiteral("a2[1,{}]");
        // kindOnly reports the kind of the match with empty text.
        QTest::newRow("kind only") << QStringLiteral("{sentences: [1, 2]}") << member("sentences").kindOnly()
                                   << 1 << int(JsonKind::Array) << QString();
        QTest::newRow("member of a number")
            << QStringLiteral("{error: 5}") << member("error").member(QStringLiteral("message")) << 0 << 0
            << QString();
        // The whole text must parse even when the path matched before the error, so a later syntax
        // error makes the whole read fail.
        QTest::newRow("found, but the text cannot be read")
            << QStringLiteral("{error: 'x', rest: [}") << member("error") << -1 << 0 << QString();
    }

    void jsonReader_paths()
    {
        QFETCH(QString, text);
        QFETCH(JsonPath, path);
        QFETCH(int, count);
        QFETCH(int, kind);
        QFETCH(QString, found);
        // Only one path is passed, so front() holds its result.
        const auto read = ReadJsonPaths(text, {path});
        QCOMPARE(read.has_value(), count >= 0);
        if (!read)
            return;
        QCOMPARE(read->front().count, count);
        // kind is only compared when something was found.
        if (count > 0)
            QCOMPARE(int(read->front().kind), kind);
        QCOMPARE(read->front().text, found);
    }
};

QTEST_GUILESS_MAIN(TestTranslationAnswer)
#include "tst_translation_answer.moc"
