// The four selection-handle images, loaded from the resource library at start-up (a failed
// load leaves an image empty and its handles undrawn) and destroyed at exit.
#pragma once

class CDibBitmap;

extern CDibBitmap g_bmpHandleRotate; // rotation handle, 16 pixels
extern CDibBitmap g_bmpHandleCorner; // corner handles, 10 pixels
extern CDibBitmap g_bmpHandleEdge;   // edge handles, 10 pixels
extern CDibBitmap g_bmpHandleAdjust; // adjust handle, 19 pixels

// Loads the four images from the resource library (type "QZDATA"); a missing one stays empty.
void LoadHandleImages();
