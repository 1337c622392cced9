// The outline and detail tables compiled into one vertex program, with the two dispatch tables
// over it: outlines by type 2 to 86, detail strokes by an index byte per type 21 to 86 into 21
// entries (the twenty types that have them, then one that draws nothing).
#pragma once

#include "shapes/outline_tables.h"
#include "shapes/vertex_program.h"

#include <array>
#include <string>
#include <vector>

class ShapeOutlines {
public:
    // The program's tables, compiled on first use (thread-safe; no allocation afterwards).
    static const ShapeOutlines& Instance();

    // Compiles the given tables; faulty rows are reported in Errors() and their type draws nothing.
    ShapeOutlines(std::span<const OutlineTable* const> tables, const FigureRow& ellipseChain);

    // Draws the figures of a type into the sink, with the working corners and adjust values of
    // the context; types without rows draw nothing and give FALSE.
    BOOL DrawOutline(ShapeType type, const VertexContext& context, FigureSink& sink) const;
    void DrawDetails(ShapeType type, const VertexContext& context, FigureSink& sink) const;
    // The ellipse inscribed in the four points, taken as they are.
    BOOL DrawEllipse(const POINT frame[4], FigureSink& sink) const;

    const std::vector<std::string>& Errors() const { return m_errors; }
    const VertexProgram& Program() const { return m_program; }
    FigureSpan OutlineFigures(ShapeType type) const;
    FigureSpan DetailFigures(ShapeType type) const;

private:
    static constexpr ShapeType kFirstDetailType = 21;
    static constexpr std::size_t kDetailEntries = 21;

    void AddTable(const OutlineTable& table);
    bool CompileRow(const FigureRow& row, VertexNotation notation, const std::string& where);

    VertexProgram m_program;
    std::uint64_t m_id;  // tells this program's figures apart in the per-thread cache
    std::uint32_t m_ellipse = 0;
    std::array<FigureSpan, kLastShapeType - kFirstShapeType + 1> m_outline{};
    std::array<std::uint8_t, kLastShapeType - kFirstDetailType + 1> m_detailIndex{};
    std::array<FigureSpan, kDetailEntries> m_details{};
    std::vector<std::string> m_errors;
};
