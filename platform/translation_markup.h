#pragma once

#include <QString>

namespace wendrake {

// The invisible break opportunity put into words too long to lay out
// cheaply; it is no part of the text and never read back as such.
inline constexpr char16_t InsertedBreak = u'\u200b';

// An unbroken run of this many characters gets an InsertedBreak after it.
// Qt looks for the end of a word on every line the word fills, so a long
// word costs its length squared; runs this short keep that cost small.
inline constexpr int LongestUnbrokenRun = 100;

// Qt lays out a paragraph whole before the window can go on, however long
// it is. From this length on, a line break ends the paragraph (it looks and
// reads the same); a paragraph without line breaks ends at LongestBlock, at a
// blank (which it replaces) or where a long word may break.
inline constexpr int LinesBlockLength = 1024;
inline constexpr int LongestBlock = 65536;

// Qt places lines by fixed-point numbers that end at 33 554 431 pixels (two
// million lines); near there its layout never finishes. Line breaks after
// this many are written as blanks.
inline constexpr int MostLineBreaks = 500000;

// The kept inline elements nest no deeper than this.
inline constexpr int DeepestInlineNesting = 8;

// The markup a translation may carry, made from the service's markup, in one
// pass whatever it holds: text, line breaks ("<br>") and the inline elements
// b, strong, i, em, u, s, sub and sup, without attributes and nested at most
// DeepestInlineNesting deep. Other elements are dropped and their text kept;
// block elements become line breaks and table cells end in a space; the
// content of script, style, iframe, object, template, head and title is
// dropped whole; so are comments and every attribute. Long paragraphs are
// written as divisions (see LongestBlock). Entities are decoded
// and the text written escaped, after the service's escapes ("\u0026lt;",
// "\u0026gt;", "\u0026quot;", "\u0026amp;", "\u003d", "\u0026#39;", in any
// case) have become the text they stand for.
QString SanitizeTranslationMarkup(const QString &markup);

// A plain text as the same safe markup, in the same bounded shape: every
// character shown as it is ("<" and "&" included, no escapes decoded), line
// breaks (LF, CR LF, CR) kept.
QString PlainTranslationMarkup(const QString &text);

} // namespace wendrake
