// The compact codes kept in item rows: a keyword as four base-36 digits and a space, a
// category as '>' and two base-36 digits. An id the code cannot hold is refused, never wrapped.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <string_view>

inline constexpr LONG kMaxKeywordId = 36 * 36 * 36 * 36 - 1; // 1,679,615
inline constexpr LONG kMaxCategoryId = 36 * 36 - 1;          // 1,295
inline constexpr size_t kKeywordCodeLength = 5;
inline constexpr size_t kCategoryCodeLength = 3;

// The code of an id (replacing code); FALSE, code emptied, for an id below 0 or beyond the code.
BOOL EncodeKeywordCode(LONG id, std::string& code);
BOOL EncodeCategoryCode(LONG id, std::string& code);
// The id of one five-character keyword code; -1 when it is not one.
LONG DecodeKeywordCode(std::string_view code);
// The id of the n-th category code of a run (n from 0); 0 past the run's end.
LONG DecodeCategoryCode(const std::string& run, int n);
