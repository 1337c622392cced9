// The operations that run on the working engine image: the rows of the engine table with
// their dialog limits, the depth and alpha rules, the angle transform (converted like an
// engine operation, then turned by the kit) and the dispatcher's own grey and two-level loops.
#include "imaging/effects/engine_operations.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/filters/filters.h"
#include "imaging/operations/image_operation_ids.h"
#include "imaging/operations/operation_call.h"
#include "imaging/operations/operation_dispatcher.h"
#include "platform/kit/kit.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// What the parameter dialog of an engine operation is handed, in the launcher's order, and the
// values a replay is held within (those that effects count or divide with).
struct EngineLimits {
    // Key into the table. FindLimits scans for it and takes the first match, so ids must stay
    // unique while the order of the rows is free.
    int id;
    // Starts with triples of minimum, maximum and start value, one for each slider-like value; row
    // 79 has two, 3 to 30 starting at 10. Some rows carry further values for their dialog after
    // the triples.
    std::vector<int> limits;
    // Each entry names an index in the block and its bounds. A value without an entry is replayed
    // exactly as stored: row 58 holds only p[1] within 1 to 100.
    std::vector<ValueRange> ranges;
};

// Built on the first call and kept until the program ends, so the pointers FindLimits hands out
// into it stay valid.
const std::vector<EngineLimits>& LimitRows()
{
    static const std::vector<EngineLimits> rows = {
        {58, {-72, 72, 15, 1, 100, 50, 50, 50}, {{1, 1, 100}}},
        {59, {150, 999, 177}, {{0, 1, 999}}},
        {60, {0, 50, 15, 2}, {{0, 0, 50}}},
        {61, {0, 50, 15, 2}, {{0, 0, 50}}},
        {62, {0, 50, 15, 2}, {{0, 0, 50}}},
        {63, {0, 50, 15, 2}, {{0, 0, 50}}},
        {64, {1, 100, 5}, {{0, 1, 100}}},
        {65, {0, 255, 128}, {{0, 0, 255}}},
        {66, {1, 100, 10, 1, 100, 10, 1, 20, 4, 1, 20, 4}, {{0, 1, 100}, {1, 1, 100}, {2, 1, 20}, {3, 1, 20}}},
        {67, {177, 999, 177, 1, 100, 50, 50, 50}, {{0, 1, 999}, {1, 1, 100}, {2, 1, 100}}},
        {69, {1, 15, 1, 0}, {{0, 1, 15}}},
        {70, {1, 15, 1, 0}, {{0, 1, 15}}},
        {73, {1, 100, 50, 70, 20}, {{0, 1, 100}}},
        {74, {1, 100, 50, 1, 100, 50, 50, 50}, {{0, 1, 100}}},
        {75, {1, 50, 10, 1, 100, 30, 50, 50}, {{0, 1, 50}}},
        {76, {1, 100, 50, 1, 100, 50, 50, 50}, {{0, 1, 100}}},
        {77, {1, 100, 35, 1, 1, 0, 0, 0}, {{0, 1, 100}, {1, 1, 100}}},
        {78, {1, 100, 35, 1, 1, 255, 255, 255}, {{0, 1, 100}, {1, 1, 100}}},
        {79, {3, 30, 10, 3, 30, 10}, {{0, 3, 30}, {1, 3, 30}}},
        {85, {1, 100, 5}, {{0, 1, 100}}},
        {86, {1, 100, 3}, {{0, 1, 100}}},
        {87, {10, 100, 20}, {{0, 10, 100}}},
        {88, {2, 20, 3}, {{0, 2, 20}}},
        // The batch value 100 lies under the dialog's 175, so a replay keeps anything from 1.
        {95, {175, 750, 200}, {{0, 1, 750}}},
        {96, {1, 15, 1, 0}, {{0, 1, 15}}},
        {97, {1, 15, 1, 0}, {{0, 1, 15}}},
        {98, {1, 15, 1, 0}, {{0, 1, 15}}},
        {99, {1, 15, 1, 0}, {{0, 1, 15}}},
        {100, {1, 400, 100, 70, 20}, {{0, 0, 400}}},
        {101, {10, 10}, {{0, 1, 1000}, {1, 1, 1000}}},
        {102, {1, 400, 100, 5, 150, 10, 5, 150, 50, 1, 100, 25, 1, 100, 100}, {{0, 1, 400}, {1, 5, 150}, {2, 5, 150}, {3, 1, 100}, {4, 1, 100}}},
        {103, {1, 400, 25}, {{0, 1, 400}}},
        {105, {10, 100, 50, 2, 100, 20, 1, 0, 1}, {{0, 10, 100}, {1, 2, 100}}},
        {106, {1, 100, 10}, {{0, 1, 100}}},
        {107, {1, 100, 10}, {{0, 1, 100}}},
        {108, {}, {}},
        {109, {1, 254, 128, 3, 15, 10, 0}, {{0, 1, 254}, {1, 1, 254}}},
        {110, {10, 100, 32, 10, 100, 32}, {{0, 10, 100}, {1, 10, 100}}},
        {111, {1, 400, 100, 5, 150, 10, 5, 150, 50, 1, 100, 25, 1, 100, 100}, {{0, 1, 400}, {1, 5, 150}, {2, 5, 150}, {3, 1, 100}, {4, 1, 100}}},
        {112, {1, 400, 100, 5, 150, 10, 5, 150, 50, 1, 100, 25, 1, 100, 100}, {{0, 1, 400}, {1, 5, 150}, {2, 5, 150}, {3, 1, 100}, {4, 1, 100}}},
        {113, {1, 400, 100, 5, 150, 10, 5, 150, 50, 1, 100, 25, 1, 100, 100}, {{0, 1, 400}, {1, 5, 150}, {2, 5, 150}, {3, 1, 100}, {4, 1, 100}}},
        {114, {1, 400, 100, 5, 150, 10, 5, 150, 50, 1, 100, 25, 1, 100, 100}, {{0, 1, 400}, {1, 5, 150}, {2, 5, 150}, {3, 1, 100}, {4, 1, 100}}},
    };
    return rows;
}

// Gives null when no row has the id. RunEngineOperation then passes empty limits and ranges, and
// replayed values are not clamped.
const EngineLimits* FindLimits(int op)
{
    for (const EngineLimits& row : LimitRows())
        if (row.id == op)
            return &row;
    return nullptr;
}

// The operations without a dialog that record the single value 1.
bool RecordsOne(int op) { return op == 72 || (op >= 80 && op <= 82) || (op >= 89 && op <= 91); }

// For these ids RunEngineOperation saves the alpha mask before the effect and puts it back
// afterwards, provided the bitmap had 32 bits to begin with.
bool KeepsAlpha(int op) { return op == 43 || op == 87 || op == 89 || op == 91 || op == 115; }

// The grey and two-level passes take the selection's part of the picture (rows turned to the
// image's top-down order), or every pixel without one.
RECT GreyArea(const OperationCall& call)
{
    const int w = call.work.m_nWidth, h = call.work.m_nHeight;
    int l = 0, t = 0, r = w, b = h;
    if (call.holder.HasSelection()) {
        const RECT& s = call.holder.GetImageSelection();
        l = std::max<int>(0, s.left);
        r = std::min<int>(w, s.right);
        t = std::max<int>(0, h - s.bottom);
        // With a height of 100, a selection from row 10 to row 30 counted from the bottom becomes
        // rows 70 to 90 from the top. The bounds are cut to the picture, so a selection reaching
        // past an edge is not followed outside it.
        b = std::min<int>(h, h - s.top);
    }
    return RECT{l, t, r, b};
}

void GreyOrTwoLevel(OperationCall& call)
{
    if (call.op == IMGOP_TWO_LEVEL) {
        const int limits[3] = {1, 254, 128};
        const ValueRange range[] = {{0, 1, 254}};
        // A refused dialog leaves the image untouched, and accepted, now false, keeps WriteBack
        // from storing it.
        if (!call.AskParameters(1, limits, ImageOpParams{{128}}, range))
            return;
        TwoLevelPixels(call.work, GreyArea(call), call.block.p[0]);
        return;
    }
    GreyPixels(call.work, GreyArea(call));
}

// The result ends up in call.kit and not in call.work, which is why WriteBack handles these two
// ids together with the kit operations.
void AngleTransform(OperationCall& call)
{
    const int limits[3] = {-45, 45, 0};
    const ValueRange range[] = {{0, -45, 45}};
    if (!call.AskParameters(1, limits, ImageOpParams{{0}}, range))
        return;
    CDibBitmap& dib = call.holder.GetBitmap();
    const bool written = dib.FromRgbaImage(call.work, 32) != FALSE;
    // The picture now lives in the holder's bitmap, so the engine copy is dropped before the kit
    // takes its own memory.
    call.work = CRgbaImage();
    if (!written || dib.WrapInKitBitmap(call.kit) != KIT_SUCCESS) {
        call.done = false;
        return;
    }
    // The dialog's value is multiplied for the kit: 30 becomes 3000 for transform 1 and -3000 for
    // transform 0, so the two ids turn in opposite directions.
    const int hundredths = call.block.p[0] * 100;
    call.done = KitRotate(call.kit, call.op == IMGOP_ANGLE_TRANSFORM_1 ? hundredths : -hundredths, KIT_ROTATE_KEEP_SIZE,
                          RGB(255, 255, 255)) == KIT_SUCCESS;
}

// WriteBack stores the image at savedDepth, so raising it here widens the result. A 24-bit picture
// put through operation 60 comes back with 32 bits when p[1] is 2 and with 24 otherwise.
void RaiseDepth(OperationCall& call)
{
    const auto& p = call.block.p;
    const int op = call.op;
    if (op == 59 || ((op == 58 || op == 66) && p[4] == 2) || (op >= 60 && op <= 63 && p[1] == 2) || (op == 101 && p[2] == 2))
        call.savedDepth = 32;
}

} // namespace

void RunEngineOperation(OperationCall& call)
{
    // Leaves before the alpha step at the end, because AngleTransform has already emptied
    // call.work.
    if (call.op == IMGOP_ANGLE_TRANSFORM_0 || call.op == IMGOP_ANGLE_TRANSFORM_1) {
        AngleTransform(call);
        return;
    }
    // Looks at the depth the picture came with, before RaiseDepth can change it.
    const bool alpha = call.savedDepth == 32 && KeepsAlpha(call.op);
    // Has to be read before the effect runs, since the effect's result replaces call.work.
    const CMaskImage mask = alpha ? call.work.GetAlphaMask() : CMaskImage();
    if (call.op == IMGOP_GRAYSCALE || call.op == IMGOP_TWO_LEVEL) {
        GreyOrTwoLevel(call);
    } else {
        const EngineOperation* row = FindEngineOperation(call.op);
        if (!row) {
            call.done = false;
            return;
        }
        // The upper limit is the picture's own width, so it cannot stand in the fixed table.
        if (call.op == IMGOP_SHADE_COLUMNS) {
            const int w = call.Width();
            // A picture under 3 pixels has no column width to offer.
            if (w < 3) {
                call.done = false;
                return;
            }
            // A picture 10 pixels wide starts at 10, one 500 pixels wide at 16.
            const int start = std::min(w, 16);
            const int limits[3] = {3, w, start};
            // A stored width of 200 replayed on a picture 120 pixels wide is cut to 120.
            const ValueRange range[] = {{0, 3, w}};
            if (!call.AskParameters(1, limits, ImageOpParams{{start}}, range))
                return;
        } else if (RecordsOne(call.op)) {
            // Only an interactive call sets the count; a replay keeps the one its caller gave. The
            // value itself is written both ways, so the effect never depends on what the document
            // held.
            if (call.interactive)
                call.count = 1;
            call.block.p[0] = 1;
        } else if (row->nParamCount > 0) {
            const EngineLimits* limits = FindLimits(call.op);
            // Named empty vectors let the conditional expressions below yield references, so the
            // table's vectors are not copied.
            static const std::vector<int> none;
            static const std::vector<ValueRange> noRanges;
            if (!call.AskParameters(row->nParamCount, limits ? limits->limits : none, row->batch, limits ? limits->ranges : noRanges))
                return;
        } else if (call.interactive) {
            call.count = 0;
        }
        // Set only after the dialog has been accepted. For edge detection the value chosen by
        // ApplyOperation stands.
        if (call.op != IMGOP_EDGE_DETECT)
            g_bEffectProgress = 1;
        // Reads the parameters, so it must follow the dialog or the clamping above.
        RaiseDepth(call);
        call.work = row->pfnRun(call.work, call.block);
    }
    // An empty result has no pixels to take the mask; WriteBack reports it as a failure.
    if (alpha && !call.work.IsEmpty())
        call.work.SetAlphaFromMask(mask);
}
