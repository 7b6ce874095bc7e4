#pragma once

#include <QByteArray>
#include <QString>

namespace wendrake {

// The encoding a text file was read in.
struct TextEncoding
{
    QString name;  // the decoder's: "UTF-8", "UTF-16LE", "windows-949", "windows-1252", ...
    QString label; // for the user: "UTF-8", "Korean (EUC-KR)", "Western European (Latin-1)", ...

    bool isUtf8() const { return name == QLatin1String("UTF-8"); }
};

struct DecodedTextFile
{
    bool binary = false; // it holds NUL bytes: not text, and nothing else is set
    QString text;
    TextEncoding encoding;
};

// The text of a file's bytes. A byte-order mark (UTF-8, UTF-16, UTF-32) says
// the encoding; else bytes that are valid UTF-8 are read as UTF-8; else the
// encoding the detector names. Short Korean notes give the detector too
// little to go on, so bytes that read as Korean text in CP949 are read so
// unless it names another multi-byte encoding. Without any answer the bytes
// are read as Windows-1252, where each byte is a character.
DecodedTextFile DecodeTextFile(const QByteArray &bytes);

} // namespace wendrake
