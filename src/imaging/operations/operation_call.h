// One call of the dispatcher while it runs: the values it works with, the working kit bitmap
// or engine image, and its two outcomes. Shared by the dispatcher's parts only.
#pragma once

#include "imaging/effects/image_op_params.h"
#include "imaging/engine/pixel_grid.h"
#include "imaging/image_buffer.h"
#include "platform/kit/kit_bitmap.h"

#include <span>
#include <string>
#include <vector>

// A value of the block that a replay must keep within bounds.
struct ValueRange {
    int index;
    int lo;
    int hi;
};

struct OperationCall {
    CImageBuffer& holder;
    int op;
    bool interactive;
    bool batchMode;
    ImageOpParams block;
    int count = 0;
    std::string text;
    bool accepted = true;
    bool done = true;
    int savedDepth = 0;
    KITBITMAP kit;
    CRgbaImage work;

    int Width() const { return holder.GetBitmap().GetWidth(); }
    int Height() const { return holder.GetBitmap().GetHeight(); }

    // The parameter protocol: an interactive call records count values, taken from the batch
    // values or the dialog; a replay keeps its values within ranges. False when the dialog was
    // refused (accepted is then false).
    bool AskParameters(int recordedCount, std::span<const int> limits, const ImageOpParams& defaults,
                       std::span<const ValueRange> ranges = {});
    // The stop message of an operation that needs a selection; false without one.
    bool RequireSelection();
    // Operations 57 and 83: an interactive call records the chosen picture's name (false and
    // not accepted when the browser is refused); then the picture's bytes, false when there
    // are none.
    bool ChooseDatabasePicture(int kind);
    bool LoadDatabasePicture(int kind, std::vector<BYTE>& bytes) const;
};

// The parts of the dispatcher, each TRUE when it knows op.
bool IsKitOperation(int op);
void RunKitOperation(OperationCall& call);
void RunEngineOperation(OperationCall& call);
// 83, 84, 116, 118.
void RunOwnOperation(OperationCall& call);
