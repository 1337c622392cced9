/*
 * Fills the four global handle bitmaps from custom resources in one call; each load stands alone,
 * so a failed one does not stop the rest.
 */
#include "document/handle_images.h"

#include "imaging/bitmap/dib_bitmap.h"
#include "resources/objects_ids.h"

CDibBitmap g_bmpHandleRotate;
CDibBitmap g_bmpHandleCorner;
CDibBitmap g_bmpHandleEdge;
CDibBitmap g_bmpHandleAdjust;

void LoadHandleImages()
{
    g_bmpHandleRotate.LoadCustomResource(IDR_HANDLE_ROTATE, "QZDATA");
    g_bmpHandleCorner.LoadCustomResource(IDR_HANDLE_CORNER, "QZDATA");
    g_bmpHandleEdge.LoadCustomResource(IDR_HANDLE_EDGE, "QZDATA");
    g_bmpHandleAdjust.LoadCustomResource(IDR_HANDLE_ADJUST, "QZDATA");
}
