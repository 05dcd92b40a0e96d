#include "Words.h"

#include <clocale>
#include <cstring>
#include <libintl.h>

namespace
{

void InUsersLanguage()
{
    static const bool once = std::setlocale(LC_MESSAGES, "") != nullptr;
    (void)once;
}

} // namespace

const char *Translated(const char *text)
{
    InUsersLanguage();
    return dgettext(TILVARN_TEXT_DOMAIN, text);
}

const char *Translated(const char *one, const char *many, unsigned long n)
{
    InUsersLanguage();
    return dngettext(TILVARN_TEXT_DOMAIN, one, many, n);
}

std::string SystemReason(int error)
{
    InUsersLanguage();
    return std::strerror(error);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string filled;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[at] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            filled += values.begin()[index];
            ++at;
        } else {
            filled += pattern[at];
        }
    }
    return filled;
}
