// Where the kit's own encoders put their bytes: a block of memory, or a file as it is being
// written. Bytes are gathered into pieces of a few hundred kilobytes before they are handed on,
// so an encoder may put a row, or a byte, at a time without the whole file ever being held.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>
#include <functional>
#include <vector>

class KitSink {
public:
    // Takes each full piece; false (a write that failed) stops the encoder.
    using Deliver = std::function<bool(const BYTE* bytes, std::size_t count)>;
    explicit KitSink(Deliver deliver);
    KitSink(const KitSink&) = delete;
    KitSink& operator=(const KitSink&) = delete;

    bool Put(const BYTE* bytes, std::size_t count);
    bool PutZeros(std::size_t count);
    // Room for count bytes, to be filled before the next call; null once delivery has failed.
    BYTE* Space(std::size_t count);
    // Gives back the last count bytes of the last Space that were not filled.
    void Unspend(std::size_t count) { m_used -= count; }
    // Hands on what is left; false when any delivery failed.
    bool Finish();
    bool Failed() const { return m_failed; }

private:
    bool Drain();

    Deliver m_deliver;
    std::vector<BYTE> m_piece;
    std::size_t m_used = 0;
    bool m_failed = false;
};
