/*
 * Compiles tables of outline and detail rows into one vertex program and draws shapes from it by
 * type. The constructor does the building: it numbers the detail slots, compiles the ellipse
 * chain, then sends each table through AddTable, which groups rows and hands them one at a time to
 * CompileRow. Drawing looks up a span of figures by type and passes it, with the program, to the
 * emit functions. The drawing methods are const, so the program and its spans stay as the
 * constructor left them. Faults in the rows are collected as text in m_errors instead of being
 * thrown.
 */
#include "shapes/shape_outlines.h"

#include "shapes/emitted_figures.h"

#include <atomic>

namespace {

const char* KindName(FigureKind kind)
{
    switch (kind) {
    case FigureKind::Polygon: return "Polygon";
    case FigureKind::Bezier: return "Bezier";
    case FigureKind::Polyline: return "Polyline";
    case FigureKind::Line: return "Line";
    case FigureKind::Ellipse: return "Ellipse";
    }
    return "?";
}

}  // namespace

const ShapeOutlines& ShapeOutlines::Instance()
{
    static const ShapeOutlines outlines(ShapeOutlineTables(), EllipseChainRow());
    return outlines;
}

ShapeOutlines::ShapeOutlines(std::span<const OutlineTable* const> tables, const FigureRow& ellipseChain)
{
    // Atomic because objects may be constructed on several threads at once; each constructed
    // program still gets its own number, starting at 1.
    static std::atomic<std::uint64_t> s_nextId{1};
    m_id = s_nextId++;
    // Detail entries in type order; the last entry stays empty and serves every other type.
    std::uint8_t next = 0;
    // Type 21 gets slot 0, type 22 slot 1 and type 29 slot 2, while type 23, which has no details,
    // keeps index 20.
    m_detailIndex.fill(kDetailEntries - 1);
    for (ShapeType t = kFirstDetailType; t <= kLastShapeType; ++t)
        if (FindShapeType(t)->hasDetails && next < kDetailEntries - 1)
            m_detailIndex[t - kFirstDetailType] = next++;
    if (next != kDetailEntries - 1)
        m_errors.push_back("the type table does not name twenty types with detail strokes");

    m_ellipse = static_cast<std::uint32_t>(m_program.figures.size());
    // Compiled right after m_ellipse takes the current figure count, so on success the chain sits
    // at that index. Thirteen points are four Bezier segments: 3 * 4 + 1.
    if (!CompileRow(ellipseChain, VertexNotation::Corners, "ellipse chain") ||
        ellipseChain.kind != FigureKind::Bezier || ellipseChain.count != 13) {
        m_errors.push_back("ellipse chain: not a 13-point chain");
        // Embedded ellipses then draw one degenerate figure rather than reading past the end.
        if (m_program.figures.size() == m_ellipse)
            m_program.figures.push_back({FigureKind::Bezier, 0, 0});
    }
    for (const OutlineTable* table : tables)
        AddTable(*table);
}

bool ShapeOutlines::CompileRow(const FigureRow& row, VertexNotation notation, const std::string& where)
{
    // Parsing appends straight to the shared program, so fail cuts roots and nodes back to these
    // sizes. The figure itself is pushed only after the last check and needs no undoing.
    const std::size_t rootsBefore = m_program.roots.size();
    const std::size_t nodesBefore = m_program.nodes.size();
    std::string error;
    auto fail = [&](const std::string& what) {
        m_errors.push_back(where + ": " + what);
        m_program.roots.resize(rootsBefore);
        m_program.nodes.resize(nodesBefore);
        return false;
    };
    if (!ParseVertexList(row.vertices, notation, m_program, m_program.roots, &error))
        return fail(error);
    const auto count = static_cast<int>(m_program.roots.size() - rootsBefore);
    if (count != row.count)
        return fail(std::string(KindName(row.kind)) + " declared with " + std::to_string(row.count) +
                    " vertices has " + std::to_string(count));
    // The first point starts the chain and each segment adds three, so 4, 7 and 13 pass while 12
    // is refused.
    if (row.kind == FigureKind::Bezier && count % 3 != 1)
        return fail("a Bezier chain needs 3k+1 points, not " + std::to_string(count));
    if (row.kind == FigureKind::Ellipse && count != 4)
        return fail("an embedded ellipse takes four points");
    if (row.kind == FigureKind::Line && count != 2)
        return fail("a line takes two points");
    if (count < 1 || static_cast<std::uint32_t>(count) > kMaxFigureVertices)
        return fail("vertex count out of range");
    m_program.figures.push_back(
        {row.kind, static_cast<std::uint32_t>(rootsBefore), static_cast<std::uint32_t>(count)});
    return true;
}

void ShapeOutlines::AddTable(const OutlineTable& table)
{
    const std::size_t n = table.rows.size();
    // One pass handles a run of neighbouring rows with the same type and layer. The rows of one
    // shape must stand together: a second run for a slot already filled is reported and dropped.
    for (std::size_t i = 0; i < n;) {
        const FigureRow& head = table.rows[i];
        const std::string where = std::string(table.name) + ", type " + std::to_string(head.type) +
                                  (head.layer == StrokeLayer::Outline ? " outline" : " details");
        std::size_t end = i;
        while (end < n && table.rows[end].type == head.type && table.rows[end].layer == head.layer)
            ++end;

        const ShapeTypeRow* info = FindShapeType(head.type);
        FigureSpan* slot = nullptr;
        if (!info)
            m_errors.push_back(where + ": not a shape type");
        else if (head.layer == StrokeLayer::Outline && info->drawsOutline)
            slot = &m_outline[head.type - kFirstShapeType];
        else if (head.layer == StrokeLayer::Detail && info->hasDetails)
            slot = &m_details[m_detailIndex[head.type - kFirstDetailType]];
        else
            m_errors.push_back(where + ": the type has no such strokes");
        if (slot && slot->count != 0) {
            m_errors.push_back(where + ": rows given twice");
            slot = nullptr;
        }

        FigureSpan span{static_cast<std::uint32_t>(m_program.figures.size()), 0};
        bool ok = true;
        // The call stands before "&& ok" so that rows after a faulty one, and rows without a slot,
        // are still compiled and report their own errors. Figures of a refused run stay in the
        // program, but no span leads to them.
        for (std::size_t r = i; r < end; ++r)
            ok = CompileRow(table.rows[r], table.notation, where + " figure " + std::to_string(r - i + 1)) && ok;
        span.count = static_cast<std::uint32_t>(m_program.figures.size()) - span.first;
        // A shape with a faulty figure draws nothing rather than a part of itself.
        if (slot && ok)
            *slot = span;
        i = end;
    }
}

FigureSpan ShapeOutlines::OutlineFigures(ShapeType type) const
{
    if (type < kFirstShapeType || type > kLastShapeType)
        return {};
    return m_outline[type - kFirstShapeType];
}

FigureSpan ShapeOutlines::DetailFigures(ShapeType type) const
{
    if (type < kFirstDetailType || type > kLastShapeType)
        return {};
    return m_details[m_detailIndex[type - kFirstDetailType]];
}

BOOL ShapeOutlines::DrawOutline(ShapeType type, const VertexContext& context, FigureSink& sink) const
{
    return EmitFiguresCached(m_id, m_program, OutlineFigures(type), m_ellipse, context, sink);
}

void ShapeOutlines::DrawDetails(ShapeType type, const VertexContext& context, FigureSink& sink) const
{
    EmitFiguresCached(m_id, m_program, DetailFigures(type), m_ellipse, context, sink);
}

BOOL ShapeOutlines::DrawEllipse(const POINT frame[4], FigureSink& sink) const
{
    // Goes past the cache: the corners come straight from the caller, and the span holds just the
    // one chain figure.
    VertexContext context;
    for (int i = 0; i < 4; ++i)
        context.corners[i] = frame[i];
    const FigureSpan chain{m_ellipse, 1};
    return EmitFigures(m_program, chain, m_ellipse, context, sink);
}
