// The figures an outline program emits for one span and context, kept per thread: a repaint
// draws the same shapes at the same place again, and evaluating their vertex trees costs more
// than replaying what they gave. Internal to the shapes library.
#pragma once

#include "shapes/vertex_program.h"

#include <cstdint>

// As EmitFigures (same calls to the sink, same result), served from the thread's cache when
// the same program (`programId`, unique for the life of the process), span and context were
// emitted before.
BOOL EmitFiguresCached(std::uint64_t programId, const VertexProgram& program, FigureSpan span,
                       std::uint32_t ellipse, const VertexContext& context, FigureSink& sink);

// Off: every outline is evaluated afresh and nothing is kept (for measuring what the cache wins).
void SetOutlineCacheEnabled(bool enabled);
// The bytes the thread's kept outlines hold (for tests).
std::size_t CachedOutlineBytes();
