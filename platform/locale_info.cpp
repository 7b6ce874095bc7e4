/*
 * Maps a locale's language and territory to a three-letter language abbreviation by searching a
 * fixed table, and answers the one supported locale-item query with it. A row matching both
 * language and territory wins. Otherwise the language's first row serves, except for Chinese.
 * Languages without rows, and Chinese of unlisted territories, fall back to their upper-cased ISO
 * 639-2 code.
 */
#include "locale_info.h"

#include "surroundings.h"

namespace wendrake {

namespace {

struct Abbreviation
{
    QLocale::Language language;
    QLocale::Territory territory; // AnyTerritory: the language's usual one
    const char *text;
};

// The names Windows gives; the first row of a language serves every
// territory without a row of its own, except for Chinese.
const Abbreviation Abbreviations[] = {
    {QLocale::English, QLocale::UnitedStates, "ENU"},    {QLocale::English, QLocale::UnitedKingdom, "ENG"},
    {QLocale::English, QLocale::Australia, "ENA"},       {QLocale::English, QLocale::Canada, "ENC"},
    {QLocale::English, QLocale::NewZealand, "ENZ"},      {QLocale::English, QLocale::Ireland, "ENI"},
    {QLocale::English, QLocale::SouthAfrica, "ENS"},     {QLocale::English, QLocale::India, "ENN"},
    {QLocale::Korean, QLocale::AnyTerritory, "KOR"},     {QLocale::Chinese, QLocale::China, "CHS"},
    {QLocale::Chinese, QLocale::Singapore, "CHS"},       {QLocale::Chinese, QLocale::Taiwan, "CHT"},
    {QLocale::Chinese, QLocale::HongKong, "CHT"},        {QLocale::Chinese, QLocale::Macau, "CHT"},
    {QLocale::Japanese, QLocale::AnyTerritory, "JPN"},   {QLocale::German, QLocale::Germany, "DEU"},
    {QLocale::German, QLocale::Austria, "DEA"},          {QLocale::German, QLocale::Switzerland, "DES"},
    {QLocale::French, QLocale::France, "FRA"},           {QLocale::French, QLocale::Canada, "FRC"},
    {QLocale::French, QLocale::Belgium, "FRB"},          {QLocale::French, QLocale::Switzerland, "FRS"},
    {QLocale::Spanish, QLocale::Spain, "ESN"},           {QLocale::Spanish, QLocale::Mexico, "ESM"},
    {QLocale::Italian, QLocale::Italy, "ITA"},           {QLocale::Portuguese, QLocale::Brazil, "PTB"},
    {QLocale::Portuguese, QLocale::Portugal, "PTG"},     {QLocale::Russian, QLocale::AnyTerritory, "RUS"},
    {QLocale::Dutch, QLocale::Netherlands, "NLD"},       {QLocale::Dutch, QLocale::Belgium, "NLB"},
    {QLocale::Polish, QLocale::AnyTerritory, "PLK"},     {QLocale::Swedish, QLocale::AnyTerritory, "SVE"},
    {QLocale::Vietnamese, QLocale::AnyTerritory, "VIT"}, {QLocale::Thai, QLocale::AnyTerritory, "THA"},
};

} // namespace

std::string WindowsLanguageAbbreviation(QLocale::Language language, QLocale::Territory territory)
{
    // Neither names a real language, so both give an empty string.
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return std::string();
    // The first row seen for the language, kept in case no row matches the territory exactly. For
    // example, German of Luxembourg finds no exact row and gets DEU. Korean of South Korea never
    // equals its AnyTerritory row, so it matches only as the default and gets KOR.
    const Abbreviation *languageDefault = nullptr;
    for (const Abbreviation &row : Abbreviations) {
        if (row.language != language)
            continue;
        if (row.territory == territory)
            return row.text;
        // Only a language's first row becomes its default, so row order matters: ENU ahead of ENG
        // makes English of any other territory ENU.
        if (!languageDefault)
            languageDefault = &row;
    }
    // Chinese of other regions has names of its own, neither CHS nor CHT.
    if (languageDefault && language != QLocale::Chinese)
        return languageDefault->text;
    // Elsewhere the ISO 639-2 code is what Windows names most languages by.
    return QLocale::languageToCode(language, QLocale::ISO639Part2T).toUpper().toStdString();
}

std::string GetSystemLocaleInfo(int item)
{
    // Every item but the abbreviation gives an empty string.
    if (item != LOCALE_SABBREVLANGNAME)
        return std::string();
    // A locale set in the surroundings takes precedence over Qt's system locale.
    const QLocale locale = CurrentSurroundings().systemLocale.value_or(QLocale::system());
    return WindowsLanguageAbbreviation(locale.language(), locale.territory());
}

} // namespace wendrake
