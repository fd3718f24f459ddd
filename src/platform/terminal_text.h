// Text from outside the program on its way to a terminal. A file's text (a
// name, a value a reader quotes in its reason) can hold escape sequences that
// a terminal would act on: clear the screen, move the cursor, retitle the
// window, or print a line that looks like the program's own.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `text` with every control character written as "\xHH" (its byte in two
// lower-case hex digits): the C0 controls (bytes 0 to 31, tab and line feed
// included), DEL (127), the C1 controls (U+0080 to U+009F as UTF-8) and every
// byte that is not part of well-formed UTF-8. Everything else, other
// characters of any script included, stays as it is.
std::string printableText(std::string_view text);

}  // namespace platform
