#include "document/text_art_picture_effects.h"

#include "imaging/image_buffer.h"

bool CTextArtPictureEffects::Apply(CDibBitmap& picture, const TextArtOperation& operation)
{
    if (picture.IsEmpty())
        return false;
    // A holder of its own, so the text's picture never joins a picture object's history.
    CImageBuffer holder;
    if (!holder.SetFromBitmap(picture))
        return false;
    ImageOpParams params;
    for (int i = 0; i < 9; ++i)
        params.p[i] = operation.values[i];
    if (!holder.ApplyOperation(operation.code, FALSE, &params, operation.count, nullptr))
        return false;
    const CDibBitmap& result = holder.GetBitmap();
    if (result.IsEmpty())
        return false;
    picture.CopyFrom(result);
    return true;
}
