// The profile-file reader and writer. The input is split into a file, a
// section, a key and a value; reading never faults, and after a write the
// value reads back exactly, but for line breaks, which become blanks.
#include "profile_file.h"

#include <cstdlib>

namespace {

std::string_view take(std::string_view &rest)
{
    const std::size_t end = rest.find('\x01');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string expectedBack(std::string_view written)
{
    std::string value(written);
    for (char &c : value) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return value;
}

// Names the program could use: no line breaks, no "=", no brackets, not blank.
bool usableName(std::string_view name)
{
    if (name.empty() || name.find_first_of("\r\n=[];") != std::string_view::npos)
        return false;
    return name.find_first_not_of(" \t") != std::string_view::npos && !isBlank(name.front()) &&
           !isBlank(name.back());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    const std::string_view content = take(rest);
    const std::string_view section = take(rest);
    const std::string_view key = take(rest);
    const std::string_view value = take(rest);

    (void)wendrake::FindProfileValue(content, section, key);
    (void)wendrake::FindProfileSection(content, section);
    if (!usableName(section) || !usableName(key))
        return 0;

    const std::string written = wendrake::SetProfileValue(content, section, key, value);
    const std::optional<std::string> back = wendrake::FindProfileValue(written, section, key);
    if (!back || *back != expectedBack(value))
        std::abort();
    return 0;
}
