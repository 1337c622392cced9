/*
 * Keeps the figures an outline program emits, so that a repeat with the same inputs is replayed
 * instead of evaluated. EmitFiguresCached packs the inputs into a Key and looks it up; on a miss a
 * Recorder collects the figures, which are replayed into the caller's sink and then stored. The
 * cache and its switch are per thread, so no locking is needed.
 */
#include "shapes/emitted_figures.h"

#include "platform/core/generation_cache.h"

#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// Everything that identifies an emission must be in here; an input left out would let one shape be
// drawn with another's figures.
struct Key {
    std::array<std::int64_t, 8> v{};
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const
    {
        std::uint64_t h = 1469598103934665603ull;
        for (std::int64_t x : k.v) h = (h ^ static_cast<std::uint64_t>(x)) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// Figures refer to the shared point list by index, not by pointer, because the list may move as it
// grows during recording.
struct Emitted {
    struct Figure {
        FigureKind kind;
        std::uint32_t first, count;
    };
    std::vector<Figure> figures;
    std::vector<POINT> points;
};

class Recorder : public FigureSink {
public:
    explicit Recorder(Emitted& out) : m_out(out) {}
    BOOL Figure(FigureKind kind, const POINT* points, int count) override
    {
        m_out.figures.push_back({kind, static_cast<std::uint32_t>(m_out.points.size()), static_cast<std::uint32_t>(count)});
        m_out.points.insert(m_out.points.end(), points, points + count);
        return TRUE;
    }

private:
    Emitted& m_out;
};

// What each paint uses stays; shapes no longer drawn leave. Each generation holds up to 4 MB
// of figures (a page of shapes takes a few hundred kB).
constexpr std::size_t kGenerationBytes = std::size_t{4} << 20;

thread_local GenerationCache<Key, Emitted, KeyHash> t_cache(kGenerationBytes);
thread_local bool t_enabled = true;

// Counts capacity, not size, since that is the memory the vectors really occupy.
std::size_t HeldBytes(const Emitted& e)
{
    return e.figures.capacity() * sizeof(Emitted::Figure) + e.points.capacity() * sizeof(POINT);
}

// Leaves result at the last sink call's answer, or untouched when there are no figures.
void Replay(const Emitted& emitted, FigureSink& sink, BOOL& result)
{
    for (const Emitted::Figure& f : emitted.figures)
        result = sink.Figure(f.kind, emitted.points.data() + f.first, static_cast<int>(f.count));
}

}  // namespace

BOOL EmitFiguresCached(std::uint64_t programId, const VertexProgram& program, FigureSpan span,
                       std::uint32_t ellipse, const VertexContext& context, FigureSink& sink)
{
    if (span.count == 0) return FALSE;
    Key key;
    key.v[0] = static_cast<std::int64_t>(programId);
    key.v[1] = (static_cast<std::int64_t>(span.first) << 32) | span.count;
    key.v[2] = static_cast<std::int64_t>(ellipse);
    // The cast to 32 unsigned bits keeps a negative y from overwriting x: x = 1, y = -1 packs to
    // 0x1FFFFFFFF, whereas a sign-extended y would give -1 for every x.
    for (int i = 0; i < 4; ++i)
        key.v[3 + i] = (static_cast<std::int64_t>(context.corners[i].x) << 32) | static_cast<std::uint32_t>(context.corners[i].y);
    key.v[7] = (static_cast<std::int64_t>(context.adjX) << 32) | static_cast<std::uint32_t>(context.adjY);
    if (!t_enabled)
        return EmitFigures(program, span, ellipse, context, sink);
    BOOL result = FALSE;
    if (const Emitted* kept = t_cache.Find(key)) {
        Replay(*kept, sink, result);
        return result;
    }
    Emitted fresh;
    Recorder recorder(fresh);
    // The recorder's own result is dropped; the replay gets the real sink's answer, just as a
    // later hit does.
    EmitFigures(program, span, ellipse, context, recorder);
    Replay(fresh, sink, result);
    // Measured before the move below, which takes the vectors' storage away.
    const std::size_t bytes = HeldBytes(fresh);
    t_cache.Store(key, std::move(fresh), bytes);
    return result;
}

void SetOutlineCacheEnabled(bool enabled)
{
    // Affects the calling thread only; other threads keep their switch and their figures.
    t_enabled = enabled;
    if (!enabled)
        t_cache.Clear();
}

std::size_t CachedOutlineBytes() { return t_cache.Bytes(); }
