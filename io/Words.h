// Words for people, Qt-free: marked with _() for the C library's gettext in
// the text domain "tilvarn", and filled in as Qt fills them.
#pragma once

#include <initializer_list>
#include <libintl.h>
#include <string>
#include <string_view>

#define TILVARN_TEXT_DOMAIN "tilvarn"
#define _(text) dgettext(TILVARN_TEXT_DOMAIN, text)
// One text for one thing, another for many, as the language counts them.
#define N_(one, many, n) dngettext(TILVARN_TEXT_DOMAIN, one, many, n)

// `pattern` with %1 to %9 replaced by `values` in one pass, so that a value
// that itself holds "%2" stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);
