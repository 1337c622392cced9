#include "shapes/emitted_figures.h"

#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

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

// Two generations: what is found in the older moves to the newer; when the newer is full the
// older is dropped, so shapes no longer drawn leave the cache.
constexpr std::size_t kGeneration = 1024;

struct Cache {
    std::unordered_map<Key, Emitted, KeyHash> current, previous;

    const Emitted* Find(const Key& key)
    {
        if (auto it = current.find(key); it != current.end()) return &it->second;
        if (auto it = previous.find(key); it != previous.end()) {
            Emitted moved = std::move(it->second);
            previous.erase(it);
            return &Store(key, std::move(moved));
        }
        return nullptr;
    }

    const Emitted& Store(const Key& key, Emitted&& emitted)
    {
        if (current.size() >= kGeneration) {
            previous.clear();
            previous.swap(current);
        }
        return current.insert_or_assign(key, std::move(emitted)).first->second;
    }
};

thread_local Cache t_cache;

}  // namespace

BOOL EmitFiguresCached(std::uint64_t programId, const VertexProgram& program, FigureSpan span,
                       std::uint32_t ellipse, const VertexContext& context, FigureSink& sink)
{
    if (span.count == 0) return FALSE;
    Key key;
    key.v[0] = static_cast<std::int64_t>(programId);
    key.v[1] = (static_cast<std::int64_t>(span.first) << 32) | span.count;
    key.v[2] = static_cast<std::int64_t>(ellipse);
    for (int i = 0; i < 4; ++i)
        key.v[3 + i] = (static_cast<std::int64_t>(context.corners[i].x) << 32) | static_cast<std::uint32_t>(context.corners[i].y);
    key.v[7] = (static_cast<std::int64_t>(context.adjX) << 32) | static_cast<std::uint32_t>(context.adjY);
    const Emitted* emitted = t_cache.Find(key);
    if (!emitted) {
        Emitted fresh;
        Recorder recorder(fresh);
        EmitFigures(program, span, ellipse, context, recorder);
        emitted = &t_cache.Store(key, std::move(fresh));
    }
    BOOL result = FALSE;
    for (const Emitted::Figure& f : emitted->figures)
        result = sink.Figure(f.kind, emitted->points.data() + f.first, static_cast<int>(f.count));
    return result;
}
