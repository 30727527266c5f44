#pragma once

#include <string_view>

namespace korvel {

// The words around N in the line that closes a listing, "; всего: N байт", N being the bytes its
// blocks assemble to: in Windows-1251, as the assembler styles write it and the reader takes it,
// and in UTF-8, as the C style's comment has it.
struct ClosingWords {
    std::string_view before;
    std::string_view after;
};

inline constexpr ClosingWords closing_cp1251{"\xE2\xF1\xE5\xE3\xEE: ", " \xE1\xE0\xE9\xF2"};
inline constexpr ClosingWords closing_utf8{"всего: ", " байт"};

// The line starts as an assembler comment.
inline constexpr std::string_view closing_comment = "; ";

}  // namespace korvel
