/*
 * Gathers bytes in one reusable buffer and passes it to the delivery callback whenever the next
 * request does not fit. Put and PutZeros split their input into pieces and go through Space, which
 * empties the buffer with Drain. A failed delivery is remembered, and later calls just report it.
 * The last bytes stay buffered until Finish, so whoever owns the sink must call it.
 */
#include "platform/kit/kit_sink.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
// Large enough that a file is written in few calls, small enough to stay in the cache.
constexpr std::size_t kPiece = std::size_t{256} << 10;
}  // namespace

KitSink::KitSink(Deliver deliver) : m_deliver(std::move(deliver)) {}

bool KitSink::Drain()
{
    if (m_failed)
        return false;
    if (m_used > 0 && !m_deliver(m_piece.data(), m_used))
        m_failed = true;
    m_used = 0;
    return !m_failed;
}

BYTE* KitSink::Space(std::size_t count)
{
    if (m_failed)
        return nullptr;
    if (m_piece.size() - m_used < count) {
        if (!Drain())
            return nullptr;
        // Growing after the drain means no undelivered bytes need to survive the resize. A request
        // above 256 KiB gets a buffer of its full size.
        if (m_piece.size() < std::max(count, kPiece))
            m_piece.resize(std::max(count, kPiece));
    }
    BYTE* room = m_piece.data() + m_used;
    m_used += count;
    return room;
}

bool KitSink::Put(const BYTE* bytes, std::size_t count)
{
    while (count > 0) {
        const std::size_t n = std::min(count, kPiece);
        BYTE* room = Space(n);
        if (!room)
            return false;
        std::memcpy(room, bytes, n);
        bytes += n;
        count -= n;
    }
    return !m_failed;
}

bool KitSink::PutZeros(std::size_t count)
{
    while (count > 0) {
        const std::size_t n = std::min(count, kPiece);
        BYTE* room = Space(n);
        if (!room)
            return false;
        std::memset(room, 0, n);
        count -= n;
    }
    return !m_failed;
}

bool KitSink::Finish() { return Drain(); }
