/*
 * Applies one numbered operation to a picture, either at the user's request or as the replay of a
 * stored step. A vector picture only has its replay switches changed; a bitmap is brought into the
 * working form its operation needs, handed to one of three runners and written back. The stages
 * share one OperationCall, whose accepted and done flags decide whether the result is stored and,
 * for an interactive call, recorded. Preparing, running and writing back must keep that order,
 * since the last stage also releases the working copy.
 */
#include "imaging/operations/operation_dispatcher.h"

#include "imaging/engine/progress_hooks.h"
#include "imaging/image_buffer.h"
#include "imaging/operations/effect_dialogs.h"
#include "imaging/operations/image_operation_ids.h"
#include "imaging/operations/operation_call.h"
#include "platform/core/ui_services.h"
#include "platform/kit/kit_filters.h"

#include <algorithm>
#include <cstring>

// Set afresh for every bitmap operation that gets past Prepare; RunEngineOperation may switch it
// on later. It is not reset when the operation ends.
int g_bEffectProgress = 0;

namespace {

constexpr unsigned IDS_SELECTION_REQUIRED = 10046;

// These get no working copy: Prepare converts nothing for them and WriteBack stores nothing.
bool IsOwnOperation(int op) { return op == IMGOP_FRAME || op == IMGOP_MIX_TWO_FILES || op == IMGOP_REDUCE_TO_DISPLAY || op == IMGOP_NONE; }

// Ids that name no operation: nothing happens and the call counts as done.
bool IsEmptyId(int op) { return op < 1 || op > 118 || (op >= 25 && op <= 28) || op == 68 || op == 71; }

// The operations that always take the whole picture, whatever the selection.
bool TakesWholePicture(int op)
{
    // SetEngineRectangles consults this only from coordinate version 2 on; in older pictures the
    // same ids still follow the selection.
    switch (op) {
    case 58: case 59: case 60: case 61: case 62: case 63: case 66: case 67: case 73: case 88: case 103: case 104:
        return true;
    default:
        return false;
    }
}

// Applies to interactive calls only, as a replay can be cancelled whatever its id.
bool CancellableWhenInteractive(int op)
{
    switch (op) {
    case 80: case 81: case 82: case 89: case 91: case 92: case 93: case 94:
        return true;
    default:
        return false;
    }
}

// Steps of a vector picture: only its replay switches can change.
void RunVectorOperation(OperationCall& call)
{
    CImageBuffer& h = call.holder;
    CMetaPicture& meta = h.GetMetafile();
    switch (call.op) {
    case IMGOP_INVERT:
        // Inverting and flipping are toggles, so applying the same step twice restores the
        // picture. Grey is only ever switched on.
        meta.SetInvert(!meta.IsInverted());
        break;
    case IMGOP_FLIP_TOP_BOTTOM:
        h.m_bFlipToggle = !h.m_bFlipToggle;
        meta.SetFlip(h.m_bFlipToggle);
        break;
    case IMGOP_FLIP_LEFT_RIGHT:
        h.m_bMirrorToggle = !h.m_bMirrorToggle;
        meta.SetMirror(h.m_bMirrorToggle);
        break;
    case IMGOP_GRAYSCALE:
        meta.SetGrey(TRUE);
        break;
    case IMGOP_CROP:
        // The metafile itself is not cut here; the step is recorded with its selection by
        // ApplyOperation.
        if (call.interactive && !call.RequireSelection())
            call.accepted = false;
        break;
    default:
        if (!IsEmptyId(call.op))
            call.done = false;
        break;
    }
}

// The engine image's rectangles: the whole picture, or the selection with its rows turned
// from the bitmap's bottom-up order into the image's top-down order.
void SetEngineRectangles(OperationCall& call)
{
    const int w = call.Width(), h = call.Height();
    CImageBuffer& holder = call.holder;
    const bool whole = !holder.HasSelection() || (holder.m_nCoordinateVersion >= 2 && TakesWholePicture(call.op));
    if (whole) {
        call.work.SetProcessingRect(0, w, 0, h);
        call.work.SetSelectionRect(0, 0, w, h);
        return;
    }
    const RECT& s = holder.GetImageSelection();
    // The two calls take their numbers in different orders: left, right, top, bottom here, then
    // left, top, width, height. At a height of 200, a selection with left 10, top 20, right 60 and
    // bottom 50 gives 10, 60, 150, 180 and then 10, 150, 50, 30.
    call.work.SetProcessingRect(s.left, s.right, h - s.bottom, h - s.top);
    call.work.SetSelectionRect(s.left, h - s.bottom, s.right - s.left, s.bottom - s.top);
}

bool Prepare(OperationCall& call)
{
    CDibBitmap& dib = call.holder.GetBitmap();
    // Noted before any conversion, because WriteBack returns an engine image to this depth unless
    // the operation raises it.
    call.savedDepth = dib.GetBitsPerPixel();
    if (IsOwnOperation(call.op))
        return true;
    if (IsKitOperation(call.op))
        return dib.WrapInKitBitmap(call.kit) == KIT_SUCCESS;
    if (!dib.ToRgbaImage(call.work) || call.work.IsEmpty())
        return false;
    SetEngineRectangles(call);
    return true;
}

void WriteBack(OperationCall& call)
{
    CDibBitmap& dib = call.holder.GetBitmap();
    if (IsOwnOperation(call.op))
        return;
    if (IsKitOperation(call.op) || call.op == IMGOP_ANGLE_TRANSFORM_0 || call.op == IMGOP_ANGLE_TRANSFORM_1) {
        // The bitmap is not allocated when the angle dialog was refused before wrapping. The
        // working bitmap is freed below whether or not it was stored.
        if (call.kit.IsAllocated() && call.accepted && call.done)
            call.done = dib.FromKitBitmap(call.kit) != FALSE;
        KitFree(call.kit);
        return;
    }
    if (call.work.IsEmpty())
        call.done = false;
    else if (call.accepted && call.done)
        call.done = dib.FromRgbaImage(call.work, call.savedDepth) != FALSE;
    call.work = CRgbaImage();
}

} // namespace

bool OperationCall::AskParameters(int recordedCount, std::span<const int> limits, const ImageOpParams& defaults,
                                  std::span<const ValueRange> ranges)
{
    // Clamping with crossed bounds is undefined in C++, so the upper bound is never allowed below
    // the lower one.
    if (!interactive) {
        // A document's values are kept within what the dialog offers, so nothing an effect
        // divides by or counts with ever arrives at 0 from a damaged or hand-made file.
        for (const ValueRange& r : ranges)
            block.p[r.index] = std::clamp(block.p[r.index], r.lo, std::max(r.lo, r.hi));
        return true;
    }
    count = recordedCount;
    if (batchMode) {
        // Replaces the whole block, including values the operation does not ask for.
        block = defaults;
        return true;
    }
    if (!EffectDialogs().RunParameters(op, holder, block, limits, defaults)) {
        accepted = false;
        return false;
    }
    return true;
}

bool OperationCall::RequireSelection()
{
    if (holder.HasSelection())
        return true;
    AfxMessageBox(IDS_SELECTION_REQUIRED, MB_OK | MB_ICONSTOP);
    return false;
}

bool OperationCall::ChooseDatabasePicture(int kind)
{
    // A replay already carries the name in text, and no browser may open.
    if (!interactive)
        return true;
    count = 0;
    std::string name;
    if (!EffectDialogs().ChooseDatabasePicture(kind, name)) {
        accepted = false;
        return false;
    }
    text = name;
    return true;
}

bool OperationCall::LoadDatabasePicture(int kind, std::vector<BYTE>& bytes) const
{
    int folderCode = kDefaultPictureFolderCode;
    // The order matters: an empty name never reaches the picture service, and the bytes are
    // checked only after a successful load.
    return !text.empty() && PictureContent().LoadPicture(kind, 1, &folderCode, nullptr, text, bytes) && !bytes.empty();
}

BOOL CImageOperationDispatcher::ApplyOperation(CImageBuffer& holder, int op, BOOL interactive, const ImageOpParams* params,
                                               int count, const char* text)
{
    // Tried once; the checks below decide whether it worked.
    if (!holder.IsLoaded())
        holder.Rebuild();
    const bool vector = holder.IsVector() != FALSE;
    // A picture that could not be rebuilt, or has no pixels, takes no operation at all.
    if (!holder.IsLoaded())
        return FALSE;
    if (!vector && (holder.GetBitmap().IsEmpty() || holder.GetBitmap().GetWidth() <= 0 || holder.GetBitmap().GetHeight() <= 0))
        return FALSE;

    OperationCall call{holder, op, interactive != FALSE, m_pBatchMode && *m_pBatchMode, ImageOpParams{}};
    // An interactive call starts from an empty block and text, which its dialog or the batch
    // values fill. Only a replay reads the caller's values, and a null pointer there leaves the
    // defaults.
    if (!interactive) {
        if (params)
            call.block = *params;
        call.count = std::clamp(count, 0, 9);
        call.text = text ? text : "";
    }

    if (vector) {
        RunVectorOperation(call);
    } else {
        if (!Prepare(call)) {
            KitFree(call.kit);
            return FALSE;
        }
        const bool cancellable = !interactive || CancellableWhenInteractive(op);
        EnableProcessingCancel(cancellable ? 1 : 0);
        g_bEffectProgress = cancellable ? 1 : 0;
        // Clears a cancel request left over from an earlier operation, which could otherwise stop
        // this one at its start.
        RequestProcessingCancel(0);
        if (!IsEmptyId(op)) {
            if (IsOwnOperation(op))
                RunOwnOperation(call);
            else if (IsKitOperation(op))
                RunKitOperation(call);
            else
                RunEngineOperation(call);
        }
        // Has to run before the outcome is read, as a failed conversion back clears done. It also
        // frees the working copies after a refusal.
        WriteBack(call);
        if (holder.GetDrawnAngle() != 0)
            holder.m_bRenderDirty = TRUE;
    }

    const bool ok = call.accepted && call.done;
    // A replayed step is already in the list, so adding it again would make the list grow with
    // each rebuild.
    if (interactive && ok)
        holder.GetOperations().Add(op, &call.block, call.count, call.text.empty() ? nullptr : call.text.c_str(),
                                   holder.GetImageSelection());
    // Comes after the step is recorded, because the record takes the selection that was cropped
    // to.
    if (op == IMGOP_CROP)
        holder.ClearSelections();
    return ok ? TRUE : FALSE;
}
