// Whether loops over rows of pixels may use the processor's 32-byte (AVX2) instructions: on
// where it has them. Tests turn it off to check that the plain loops give the same pixels.
// Internal to the drawing layer.
#pragma once

namespace gdi_detail {

bool WideRowsEnabled();
// Off: the plain loops only; on: the wide ones where the processor has them. For every thread.
void SetWideRowsEnabled(bool enabled);

}  // namespace gdi_detail
