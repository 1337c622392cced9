// Everything an effect of the pixel engine needs: grid images, pixel and drawing helpers,
// the progress and cancel hooks and the random generator.
#pragma once

#include "imaging/engine/drawing_helpers.h"
#include "imaging/engine/engine_random.h"
#include "imaging/engine/pixel_grid.h"
#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/engine/rgba_pixel.h"
#include "imaging/engine/shared_array.h"
