// The nine signed 32-bit parameter values of one picture operation, filled by its dialog, by
// batch values or by the caller; their meaning is the operation's.
#pragma once

#include <cstdint>

struct ImageOpParams {
    std::int32_t p[9] = {};
};
