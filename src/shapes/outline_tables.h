// The rows from which every shape outline and detail stroke is compiled: one row per figure,
// in drawing order, each a list of vertex expressions in one of the two notations. A new shape
// is rows in a table, never code.
//
// To add a table: define an OutlineTable in its own file and name it in outline_tables.cpp.
// Rows of one type and layer stand together, in drawing order. A figure whose vertex list
// follows a rule (a repeated notch) may take its text from a function that builds it once into
// static storage: the tables are compiled on the first draw, after static initialisation.
#pragma once

#include "shapes/shape_type_table.h"
#include "shapes/vertex_notation.h"
#include "shapes/vertex_program.h"

#include <span>
#include <string_view>

enum class StrokeLayer : std::uint8_t {
    Outline,  // the closed outline, also used as fill, clip and shadow path
    Detail,   // strokes drawn over the filled outline
};

struct FigureRow {
    ShapeType type;
    StrokeLayer layer;
    FigureKind kind;
    int count;  // the vertex count the figure is declared with (4 for an embedded ellipse)
    std::string_view vertices;
};

struct OutlineTable {
    std::string_view name;  // for messages about the table
    VertexNotation notation;
    std::span<const FigureRow> rows;
};

// Every table, in no particular order; a type's outline rows stand in one table, and so do its
// detail rows (the two may be in different tables).
std::span<const OutlineTable* const> ShapeOutlineTables();

// The 13-point chain of the ellipse inscribed in the corners A, B, C, D (Corners notation): the
// outline of the ellipse types and of every embedded ellipse.
const FigureRow& EllipseChainRow();
