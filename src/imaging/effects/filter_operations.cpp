// The pixel filters' operations, with their arguments taken from the parameters.
#include "imaging/effects/engine_operations.h"

std::span<const EngineOperation> FilterOperationRows()
{
    return {};
}
