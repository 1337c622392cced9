// The table of picture operations that run on the pixel engine: operation id, the function
// that runs it on the working image with the operation's parameters, the number of parameter
// values an interactive call records, and the values batch mode uses in place of the dialog. The dispatcher looks operations up here; a
// new engine operation is a row in one of the row lists, not a new branch.
#pragma once

#include "imaging/effects/image_op_params.h"
#include "imaging/engine/pixel_grid.h"

#include <span>

// Runs the operation on the working image (which the dispatcher has given its processing and
// selection rectangles) and returns the result; effects that work in place return an image
// sharing the working image's pixels. An empty result means cancelled or failed.
using EngineOperationFn = CRgbaImage (*)(CRgbaImage& image, const ImageOpParams& params);

struct EngineOperation {
    int nId;
    EngineOperationFn pfnRun;
    int nParamCount;
    ImageOpParams batch;   // zeros for the operations without a dialog
};

// Every row, ordered by id.
std::span<const EngineOperation> GetEngineOperations();
// Null when no engine operation has that id.
const EngineOperation* FindEngineOperation(int id);

// The row lists the table is made of, one per family of effects.
std::span<const EngineOperation> WarpOperationRows();
std::span<const EngineOperation> FilterOperationRows();
std::span<const EngineOperation> ArtisticOperationRows();

// Percent positions of the parameters: v % of n truncated, and rounded as MulDiv rounds.
int PercentOf(int v, int n);
int PercentRounded(int v, int n);
