// Words for people, Qt-free: marked with _() for the C library's gettext in
// the text domain "tilvarn", and filled in as Qt fills them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#define TILVARN_TEXT_DOMAIN "tilvarn"
#define _(text) Translated(text)
// One text for one thing, another for many, as the language counts them.
#define P_(one, many, n) Translated(one, many, n)

// In the user's language, which is looked up when the first word is needed:
// a call that has nothing to say never pays for it.
const char *Translated(const char *text);
const char *Translated(const char *one, const char *many, unsigned long n);
// The system's words for an errno, in the same language.
std::string SystemReason(int error);

// `pattern` with %1 to %9 replaced by `values` in one pass, so that a value
// that itself holds "%2" stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);
