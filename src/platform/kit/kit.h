// The imaging kit: bitmap record, geometric operations, files and memory.
#pragma once

#include "platform/kit/kit_bitmap.h"
#include "platform/kit/kit_coders.h"
#include "platform/kit/kit_file.h"
#include "platform/kit/kit_formats.h"
#include "platform/kit/kit_transform.h"
