// The dispatcher's own operations: the database frame, the mix of two picture files through a
// mask, the reduction to the displayed size and the empty operation. Each writes its result
// into the picture itself.
#include "imaging/operations/effect_dialog_values.h"
#include "imaging/operations/effect_dialogs.h"
#include "imaging/operations/image_operation_ids.h"
#include "imaging/operations/operation_call.h"
#include "imaging/operations/operation_dispatcher.h"
#include "imaging/picture_services.h"
#include "platform/core/ui_services.h"
#include "platform/kit/kit.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr unsigned IDS_REDUCE_TO_DISPLAY_QUESTION = 60;

// A picture that is not chosen or has no bytes ends the call early with call.done as it was. Only
// bytes that cannot be read as a bitmap, a bad canvas or a failed drawing set it to false.
void Frame(OperationCall& call)
{
    if (!call.ChooseDatabasePicture(4))
        return;
    std::vector<BYTE> bytes;
    if (!call.LoadDatabasePicture(4, bytes))
        return;   // no frame picture: done without change
    CDibBitmap frame;
    if (!frame.LoadFromMemory(bytes)) {
        call.done = false;
        return;
    }
    CImageBuffer& holder = call.holder;
    CDibBitmap& dib = holder.GetBitmap();
    const int w = dib.GetWidth(), h = dib.GetHeight();
    // With a stored position the result is a canvas of the size GetFrameGeometry gives, so the
    // picture's size can change. Without one the frame is scaled over the picture's own pixels and
    // the size stays.
    if (holder.LoadFramePosition(call.text)) {
        SIZE canvasSize;
        POINT at;
        holder.GetFrameGeometry(canvasSize, at);
        CDibBitmap canvas;
        if (canvasSize.cx <= 0 || canvasSize.cy <= 0 || !canvas.Create(canvasSize.cx, canvasSize.cy, 32)) {
            call.done = false;
            return;
        }
        canvas.Fill(RGB(255, 255, 255), 0);
        const BOOL drawn = frame.Draw(canvas.GetMemoryDC(), RECT{0, 0, canvasSize.cx, canvasSize.cy}, 255, FALSE);
        // Released before the result is tested, so a failed drawing gives the DC back too. The
        // frame must be on the canvas before the picture is put in at its position: 300 by 200 at
        // (10, 20) takes the rectangle 10, 20, 310, 220.
        canvas.ReleaseMemoryDC();
        if (!drawn || !canvas.FillTransparentFrom(dib, RECT{at.x, at.y, at.x + w, at.y + h})) {
            call.done = false;
            return;
        }
        // The holder's bitmap is replaced only here, after both steps succeeded; every earlier
        // exit on this path leaves it as it was.
        dib.CopyFrom(canvas);
        return;
    }
    call.done = frame.Draw(dib.GetMemoryDC(), RECT{0, 0, w, h}, 255, FALSE) != FALSE;
    dib.ReleaseMemoryDC();
}

// The recorded text holds both paths end to end; the positions say where each lies and are
// checked against the text before either is taken.
bool SplitPaths(const OperationCall& call, std::string& first, std::string& second)
{
    const auto& p = call.block.p;
    const long long length = static_cast<long long>(call.text.size());
    // p[1] is the length of the first path, p[2] the start and p[3] the length of the second. The
    // sum is made in 64 bits so that two large values cannot wrap past the test. For
    // "a.pngmask.png" with 5, 5, 8 the end is 13, just the text's length.
    if (p[1] < 0 || p[2] < 0 || p[3] < 0 || p[2] > length || static_cast<long long>(p[2]) + p[3] > length)
        return false;
    // The first path ends at the latest where the second starts; this also bounds p[1], which the
    // test above compares only with 0.
    first = call.text.substr(0, static_cast<std::size_t>(std::min(p[1], p[2])));
    second = call.text.substr(static_cast<std::size_t>(p[2]), static_cast<std::size_t>(p[3]));
    return !first.empty() && !second.empty();
}

// A cancelled choice clears call.accepted, while a replay without text clears call.done. After
// that both kinds of call take the same way through SplitPaths.
void MixTwoFiles(OperationCall& call)
{
    if (call.interactive) {
        std::string a, b;
        const bool chosen = EffectDialogs().ChooseTwoPictures(call.holder, a, b);
        g_bEffectProgress = 1;
        if (!chosen) {
            call.accepted = false;
            return;
        }
        call.count = 4;
        call.block = MixTwoFilesWords(a, b, call.text);
    } else if (call.text.empty()) {
        call.done = false;
        return;
    }
    std::string first, second;
    KITBITMAP picture, overlay, mask;
    // Counts as failed until the whole chain has run: the first step that fails skips the rest,
    // and the picture gets the mix back only at the end.
    call.done = false;
    if (SplitPaths(call, first, second) && call.holder.GetBitmap().WrapInKitBitmap(picture) == KIT_SUCCESS
        && KitLoadFile(first, overlay, 24) == KIT_SUCCESS && KitLoadFile(second, mask, 24) == KIT_SUCCESS
        && MixThroughMask(picture, overlay, mask))
        call.done = call.holder.GetBitmap().FromKitBitmap(picture) != FALSE;
    // Freed on every outcome, so KitFree also gets bitmaps that no step has filled.
    KitFree(picture);
    KitFree(overlay);
    KitFree(mask);
}

// The resource text with its %d fields filled in order.
std::string FormatNumbers(std::string format, std::initializer_list<int> values)
{
    std::string out;
    auto it = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        // "%d x %d" with 640 and 480 gives "640 x 480". A field beyond the last value is copied as
        // it stands and surplus values are dropped, so a resource text with the wrong number of
        // fields does no harm.
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd' && it != values.end()) {
            out += std::to_string(*it++);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

void ReduceToDisplay(OperationCall& call)
{
    CImageBuffer& holder = call.holder;
    if (call.interactive) {
        call.count = 0;
        const SIZE render = holder.GetRenderSize();
        const int* zoom = holder.GetZoom();
        // The shown size is the render size times zoom[2] / zoom[0] across and zoom[3] / zoom[1]
        // down: 800 with 1 / 2 gives 400. A zero divisor keeps the render size. Both numbers serve
        // only the question's text.
        const int shownW = zoom[0] ? MulDiv(render.cx, zoom[2], zoom[0]) : render.cx;
        const int shownH = zoom[1] ? MulDiv(render.cy, zoom[3], zoom[1]) : render.cy;
        const int w = holder.GetBitmap().GetWidth(), h = holder.GetBitmap().GetHeight();
        const std::string text = FormatNumbers(LoadResString(IDS_REDUCE_TO_DISPLAY_QUESTION), {w, h, shownW, shownH});
        if (AfxMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
            call.accepted = false;
            return;
        }
    }
    // Only the request is noted here; no pixel changes in this function. A replay gets here
    // without the question.
    holder.m_bReducePending = TRUE;
}

} // namespace

void RunOwnOperation(OperationCall& call)
{
    switch (call.op) {
    case IMGOP_FRAME: Frame(call); break;
    case IMGOP_MIX_TWO_FILES: MixTwoFiles(call); break;
    case IMGOP_REDUCE_TO_DISPLAY: ReduceToDisplay(call); break;
    default:   // IMGOP_NONE: nothing to change
        if (call.interactive)
            call.count = 0;
        break;
    }
}
