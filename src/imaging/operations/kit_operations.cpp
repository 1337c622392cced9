// The operations the imaging kit does on the working kit bitmap: its filters (only inside
// the selection when there is one), resizing, flipping, cropping, the angle transform and the
// combining of a second picture.
#include "imaging/operations/image_operation_ids.h"
#include "imaging/operations/effect_dialogs.h"
#include "imaging/operations/operation_call.h"
#include "imaging/picture_services.h"
#include "platform/core/ui_services.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_filters.h"

#include <array>
#include <new>
#include <vector>

namespace {

using KitRun = int (*)(KITBITMAP& kit, const KitRegion* region, ImageOpParams& block);

// A filter with at most one asked value: its limits (minimum, maximum, start) for the level
// dialog, its batch values, the values it records and the range a replay keeps it in.
struct KitFilterRow {
    int id;
    // How many values an interactive call records. It is 2 where the filter also stores a fixed
    // second value, such as the 4500 of row 4, though only the first is asked for.
    int count;
    std::array<int, 3> limits;   // all 0: no dialog
    // Copied whole into the block in batch mode, and otherwise handed to the dialog as the
    // defaults.
    ImageOpParams batch;
    // May write to the block. The dispatcher records the block after the run, so whatever is set
    // here becomes part of the stored step.
    KitRun run;
};

// A null region means the whole picture. The fixed second values are written on every run, replays
// included, so a stored one has no effect. Row 10 turns the asked value into a small step with
// integer division: 20 gives 1, 250 gives 3 and 1000 gives 11.
constexpr KitFilterRow kFilterRows[] = {
    {1, 1, {2, 20, 5}, {{5}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitMosaic(k, r, b.p[0]); }},
    {2, 2, {0, 1000, 500}, {{500, 0}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { b.p[1] = 0; return KitAddNoise(k, r, b.p[0]); }},
    {3, 1, {2, 64, 8}, {{8}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { if (b.p[0] < 1) b.p[0] = 1; return KitAverage(k, r, b.p[0]); }},
    {4, 2, {0, 1000, 20}, {{20, 4500}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { b.p[1] = 4500; return KitSharpen(k, r, b.p[0]); }},
    {5, 1, {2, 32, 4}, {{4}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitPosterize(k, r, b.p[0]); }},
    {6, 1, {0, 255, 90}, {{90}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitSolarize(k, r, b.p[0]); }},
    {7, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) {
         // Normalizing comes first, so it works on the pixels at the depth they arrived with and
         // not on the reduced ones.
         const int rc = KitNormalize(k, r);
         // The depth change runs whatever the filter gave; the filter's result is the operation's.
         KitChangeDepth(k, k, 8, 1);
         return rc;
     }},
    {8, 1, {0, 1000, 200}, {{200}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitEdges(k, r, b.p[0]); }},
    {9, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitSpatialFilter(k, r, 16); }},
    {10, 2, {0, 1000, 20}, {{20, 15}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { b.p[1] = 15; return KitOilPaint(k, r, 1 + b.p[0] / 100); }},
    {11, 1, {1, 100, 3}, {{3}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitMedian(k, r, b.p[0]); }},
    {12, 1, {-1000, 1000, 0}, {{0}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitBrightness(k, r, b.p[0]); }},
    {13, 1, {1, 300, 1}, {{1}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitSpread(k, r, b.p[0]); }},
    {14, 1, {0, 255, 15}, {{15}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitSmoothNoise(k, r, b.p[0]); }},
    {15, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitInvert(k, r); }},
    {16, 1, {-1000, 1000, 0}, {{0}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitContrast(k, r, b.p[0]); }},
    {17, 1, {1, 360, 1}, {{1}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitHue(k, r, b.p[0]); }},
    {19, 1, {-1000, 1000, 0}, {{0}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitSaturation(k, r, b.p[0]); }},
    {20, 1, {-1000, 1000, 0}, {{0}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitGamma(k, r, b.p[0]); }},
    {23, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitFlipRegion(k, r); }},
    {24, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitMirrorRegion(k, r); }},
    {30, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitSpatialFilter(k, r, 8); }},
    {31, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitSpatialFilter(k, r, 19); }},
    {32, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitSpatialFilter(k, r, 22); }},
    {33, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitSpatialFilter(k, r, 24); }},
    {34, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitSpatialFilter(k, r, 26); }},
    {35, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitSpatialFilter(k, r, 29); }},
    {36, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitEqualize(k, r); }},
    {37, 1, {-1000, 1000, 0}, {{0}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitSharpenOrBlur(k, r, b.p[0]); }},
    {38, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitChannelGrey(k, r, 1); }},
    {39, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitChannelGrey(k, r, 2); }},
    {40, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitChannelGrey(k, r, 4); }},
    {41, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitChannelGrey(k, r, 8); }},
    {42, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitChannelGrey(k, r, 16); }},
    {44, 1, {1, 100, 0}, {{3}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitEmboss(k, r, b.p[0]); }},
    {45, 1, {0, 255, 128}, {{128}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitChannelThreshold(k, r, b.p[0]); }},
    {46, 1, {1, 1000, 250}, {{250}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitCharcoal(k, r, b.p[0]); }},
    {47, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitMotionBlur(k, r, 2); }},
    {48, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitMotionBlur(k, r, 1); }},
    {49, 0, {}, {}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams&) { return KitMotionBlur(k, r, 4); }},
    {52, 1, {0, 255, 0}, {{0}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitStretchLevels(k, r, b.p[0], 255); }},
    {53, 1, {0, 255, 255}, {{255}}, [](KITBITMAP& k, const KitRegion* r, ImageOpParams& b) { return KitStretchLevels(k, r, 0, b.p[0]); }},
};

// Null for an id without a row; RunKitOperation then leaves its result at success and the bitmap
// as it was.
const KitFilterRow* FindFilterRow(int op)
{
    for (const KitFilterRow& row : kFilterRows)
        if (row.id == op)
            return &row;
    return nullptr;
}

// The returned pointer refers to the caller's own region, so that variable must outlive every use
// of the pointer. Null stands for no selection, which the filters take as the whole picture.
const KitRegion* RegionOf(const OperationCall& call, KitRegion& region)
{
    if (!call.holder.HasSelection())
        return nullptr;
    region = call.holder.GetImageSelection();
    return &region;
}

// The kit's answer, never an exception: a resize far past memory fails the operation.
template <class F>
int Guarded(F f)
{
    // Turns exceptions into kit codes, so the caller goes on to WriteBack, where the working
    // bitmap is freed. An exception passing through here would skip that.
    try {
        return f();
    } catch (const std::bad_alloc&) {
        // Must stand before the catch-all, or running out of memory could not be told from other
        // failures.
        return KIT_NO_MEMORY;
    } catch (...) {
        return KIT_FAILURE;
    }
}

// Changes one side and keeps the other, without holding the proportions: setting the width of an
// 800 by 600 picture to 400 gives 400 by 600.
int Resize(OperationCall& call, bool height)
{
    // Serves as the dialog's start value and as the batch value, so a batch run asks for the size
    // the picture already has.
    const int current = height ? call.kit.Height : call.kit.Width;
    const int limits[3] = {0, 100000, current};
    const ValueRange range[] = {{0, 0, 100000}};
    // After a refusal the code returned here does not matter, because RunKitOperation looks at
    // accepted first.
    if (!call.AskParameters(1, limits, ImageOpParams{{current}}, range))
        return KIT_FAILURE;
    const int w = height ? call.kit.Width : call.block.p[0];
    const int h = height ? call.block.p[0] : call.kit.Height;
    // The limits let 0 through, so it is turned away here. The product is formed in 64 bits
    // because two sides of 100000 make 10000000000, which does not fit in 32.
    if (w <= 0 || h <= 0 || static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > KIT_MAX_PIXELS)
        return KIT_FAILURE;
    return Guarded([&] { return KitResize(call.kit, w, h, KIT_RESIZE_SMOOTH); });
}

// Levels within five of colour A's move by the distance from A's level to B's; levels wrap
// round the table, as the dialog's colours may sit at either end of it.
int ReplaceColour(OperationCall& call, const KitRegion* region)
{
    // The batch values name the same colour twice, which makes the distance 0 and leaves every
    // level where it was. No ranges are passed, so the colour parts are masked to a byte below.
    if (!call.AskParameters(6, {}, ImageOpParams{{255, 0, 0, 255, 0, 0}}))
        return KIT_FAILURE;
    const auto& p = call.block.p;
    BYTE table[256], flags[256] = {};
    // Starts as the identity, so a level that is not flagged maps to itself.
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<BYTE>(i);
    const int a = KitColorToLevel(RGB(p[0] & 0xFF, p[1] & 0xFF, p[2] & 0xFF));
    const int b = KitColorToLevel(RGB(p[3] & 0xFF, p[4] & 0xFF, p[5] & 0xFF));
    // Signed, as B's level may lie below A's.
    const int d = b - a;
    // Eleven levels are moved. With A at 253 and B at 10 the distance is -243; the last step, 258,
    // wraps to level 2, and 2 - 243 = -241 wraps to 15, five above B as it was five above A.
    for (int i = a - 5; i <= a + 5; ++i) {
        // The remainder of a negative number is negative in C++, so 256 is added and the remainder
        // taken again: -3 becomes 253 and stays a valid index.
        const int level = ((i % 256) + 256) % 256;
        table[level] = static_cast<BYTE>((((level + d) % 256) + 256) % 256);
        flags[level] = 1;
    }
    return KitRemapLevels(call.kit, region, flags, table);
}

// Only an interactive call insists on a selection. A replay without one passes a null region and
// tints the whole picture.
int Colour(OperationCall& call, const KitRegion* region)
{
    if (call.interactive && !call.RequireSelection()) {
        // Marks the call as refused, so RunKitOperation returns early and nothing is stored or
        // recorded.
        call.accepted = false;
        return KIT_FAILURE;
    }
    if (!call.AskParameters(3, {}, ImageOpParams{}))
        return KIT_FAILURE;
    const auto& p = call.block.p;
    return KitTint(call.kit, region, RGB(p[0] & 0xFF, p[1] & 0xFF, p[2] & 0xFF), 100);
}

// The nine values are percentages in three groups of three. The defaults give each group 100 for
// one channel and 0 for the others, so they mix nothing.
int ChannelMixer(OperationCall& call, const KitRegion* region)
{
    if (!call.AskParameters(9, {}, ImageOpParams{{100, 0, 0, 0, 100, 0, 0, 0, 100}}))
        return KIT_FAILURE;
    double rows[9];
    // The factor is the float nearest to 0.01 widened to double, so 100 becomes about 0.99999998
    // and not exactly 1. Writing a double 0.01 instead could shift results that are rounded or
    // truncated later.
    for (int i = 0; i < 9; ++i)
        rows[i] = call.block.p[i] * static_cast<double>(0.01f);
    return KitChannelMix(call.kit, region, rows, rows + 3, rows + 6);
}

// Percentages become thousandths: the defaults 30, 35 and 35 turn into 300, 350 and 350, which add
// up to 1000.
int ChannelWeights(OperationCall& call, const KitRegion* region)
{
    if (!call.AskParameters(6, {}, ImageOpParams{{30, 35, 35, 0, 0, 0}}))
        return KIT_FAILURE;
    int weights[6];
    // No ranges guard these values on replay, so the product is taken in 64 bits, where no int can
    // overflow it, and is clamped before it is narrowed again.
    for (int i = 0; i < 6; ++i)
        weights[i] = static_cast<int>(std::clamp<long long>(10LL * call.block.p[i], -100000, 100000));
    return KitWeightedGrey(call.kit, region, weights);
}

int Crop(OperationCall& call)
{
    // Asks for the selection with a message only when a user is there; a replay without one fails
    // silently further down.
    if (call.interactive && !call.RequireSelection()) {
        call.accepted = false;
        return KIT_FAILURE;
    }
    // The step stores no values. What it needs is the selection, which the dispatcher records with
    // every step.
    call.count = 0;
    if (!call.holder.HasSelection())
        return KIT_FAILURE;
    // The selection counts rows from the bottom, the kit's crop from the top.
    const RECT& s = call.holder.GetImageSelection();
    // In a picture 100 rows high, a selection from row 10 to row 40 counted from the bottom is
    // cropped from row 60 at the top, 30 rows high.
    return KitCrop(call.kit, s.left, call.kit.Height - s.bottom, s.right - s.left, s.bottom - s.top);
}

// Takes over the second bitmap and frees it on each path, so callers must not use or free it
// afterwards. It is passed by reference, and the load in the argument list has finished before
// this body reads it.
int CombineLoaded(OperationCall& call, KITBITMAP& second, int loadResult, bool scaleBySize)
{
    if (loadResult != KIT_SUCCESS) {
        KitFree(second);
        return loadResult;
    }
    // With scaleBySize set, one side of 100 or more is enough for flag 1: 120 by 40 gives 1, 99 by
    // 99 gives 0. A file overlay always passes 0.
    const int flag = scaleBySize ? (second.Width >= 100 || second.Height >= 100 ? 1 : 0) : 0;
    const int rc = KitCombine(call.kit, second, flag);
    KitFree(second);
    return rc;
}

int OverlayDatabasePicture(OperationCall& call)
{
    // On a replay this returns true at once, and the picture is found by the name already in
    // call.text.
    if (!call.ChooseDatabasePicture(3))
        return KIT_FAILURE;
    std::vector<BYTE> bytes;
    if (!call.LoadDatabasePicture(3, bytes))
        return KIT_SUCCESS;   // nothing to lay over: done without change
    KITBITMAP second;
    return CombineLoaded(call, second, KitLoadMemory(bytes.data(), bytes.size(), second, 24), true);
}

// The file chosen is recorded as the operation's text: a rebuild of the picture (opening the
// drawing, undo, a thumbnail drawn in the background) lays the same file over it without
// opening a dialog in the middle of its work. A replay without a path fails.
int OverlayFile(OperationCall& call)
{
    // Only the path is recorded, no values.
    call.count = 0;
    if (call.interactive) {
        std::string path;
        if (!EffectDialogs().ChooseOverlayFile(path)) {
            call.accepted = false;
            return KIT_FAILURE;
        }
        // The dispatcher stores this text with the step, and a replay receives it back through its
        // text argument.
        call.text = path;
    } else if (call.text.empty()) {
        return KIT_FAILURE;
    }
    KITBITMAP second;
    return CombineLoaded(call, second, KitLoadFile(call.text, second, 24), false);
}

} // namespace

// Also true for ids such as 0 or 25 to 28 that name no operation. ApplyOperation wraps and writes
// back the bitmap for those but never calls the runner.
bool IsKitOperation(int op) { return (op < 58 && op != 43 && op != 50 && op != 51) || op == 117; }

void RunKitOperation(OperationCall& call)
{
    // Declared here because region may point to it until the operation has finished.
    KitRegion area;
    const KitRegion* region = RegionOf(call, area);
    int rc = KIT_SUCCESS;
    switch (call.op) {
    case IMGOP_SET_HEIGHT: rc = Resize(call, true); break;
    case IMGOP_SET_WIDTH: rc = Resize(call, false); break;
    case IMGOP_REPLACE_COLOUR: rc = ReplaceColour(call, region); break;
    case IMGOP_KIT_COLOUR: rc = Colour(call, region); break;
    case IMGOP_CHANNEL_MIXER: rc = ChannelMixer(call, region); break;
    case IMGOP_CHANNEL_WEIGHTS: rc = ChannelWeights(call, region); break;
    case IMGOP_CROP: rc = Crop(call); break;
    case IMGOP_OVERLAY_DATABASE_PICTURE: rc = OverlayDatabasePicture(call); break;
    case IMGOP_OVERLAY_FILE: rc = OverlayFile(call); break;
    default:
        if (const KitFilterRow* row = FindFilterRow(call.op)) {
            // A minimum of 0 alone does not mean there is no dialog: {0, 1000, 500} asks, since
            // its maximum is not 0.
            const bool asks = row->limits[0] != 0 || row->limits[1] != 0;
            if (asks) {
                // A replay is held to the same bounds as the dialog, so a stored 50 for operation
                // 1 becomes 20.
                const ValueRange range[] = {{0, row->limits[0], row->limits[1]}};
                if (!call.AskParameters(row->count, row->limits, row->batch, range))
                    return;
            } else if (call.interactive) {
                // No dialog sets the count for these filters, so it is taken from the row.
                call.count = row->count;
            }
            // The block is passed by reference, so the fixed values a filter writes reach the
            // record.
            rc = Guarded([&] { return row->run(call.kit, region, call.block); });
        }
        break;
    }
    // A refusal is not a failure of the kit, so done is left alone and accepted alone tells the
    // dispatcher to store nothing.
    if (!call.accepted)
        return;
    call.done = rc == KIT_SUCCESS;
}
