// Reads the two written forms of shape vertices into a VertexProgram:
//  - Corners: A, B, C, D; PQ(n/d); PQ·RS(v; u) and PQ·RS(v; M); M(PQ); X→Y(u); T(P, X, 0.45).
//  - FrameEdges: TL, TR, BR, BL; a first step Ta/n, Ba/n, La/n, Ra/n or M followed by a side
//    letter or a second step (L8/17 T, T4/15 R7/36, M B2/9, T2/35 M); M M; (V to W a/n).
// Numerators may be integers, adjX, adjY or a bracketed sum such as (adjX+5) or (adjY-20).
// ASCII "->" stands for the arrow and "." for the dot.
#pragma once

#include "shapes/vertex_program.h"

#include <string>
#include <string_view>
#include <vector>

enum class VertexNotation : std::uint8_t { Corners, FrameEdges };

// Parses a comma-separated vertex list, appending one root node per vertex. On a syntax error
// returns false with a message naming the offset; what was appended is then unusable.
bool ParseVertexList(std::string_view text, VertexNotation notation, VertexProgram& program,
                     std::vector<std::uint32_t>& roots, std::string* error);
