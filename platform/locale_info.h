#pragma once

#include <QLocale>

#include <string>

namespace wendrake {

// The Windows locale item for the three-letter language abbreviation.
inline constexpr int LOCALE_SABBREVLANGNAME = 0x00000003;

// The text of a locale item for the system's default locale, 8-bit; empty
// when the item is unknown or the locale has no such text. Only
// LOCALE_SABBREVLANGNAME is known.
std::string GetSystemLocaleInfo(int item);

// The Windows three-letter abbreviation of a locale's language: "ENU" for
// English (United States), "KOR" for Korean, "CHS" for Chinese of China and
// Singapore, "CHT" for Chinese of Taiwan, Hong Kong and Macau, and so on;
// empty for the C locale.
std::string WindowsLanguageAbbreviation(QLocale::Language language, QLocale::Territory territory);

} // namespace wendrake
