// The list of outline tables.
#include "shapes/outline_tables.h"

// Gathers the nine outline tables, each defined elsewhere under exactly the name declared here,
// into one span for the code that compiles them.
extern const OutlineTable kBasicShapeOutlines;
extern const OutlineTable kStarAndBubbleOutlines;
extern const OutlineTable kArrowAndSolidOutlines;
extern const OutlineTable kEllipseFigureOutlines;
extern const OutlineTable kSnowmanBearFaceDetails;
extern const OutlineTable kHouseToBadgeOutlines;
extern const OutlineTable kSpadeToCarOutlines;
extern const OutlineTable kStampToSnowflakeOutlines;
extern const OutlineTable kBaubleToBowsOutlines;

namespace {

// Holds only addresses, so no table's contents are read during static initialisation; the array
// has static storage, so the returned span stays valid.
const OutlineTable* const kTables[] = {
    &kBasicShapeOutlines,       &kStarAndBubbleOutlines, &kArrowAndSolidOutlines,
    &kEllipseFigureOutlines,    &kSnowmanBearFaceDetails, &kHouseToBadgeOutlines,
    &kSpadeToCarOutlines,       &kStampToSnowflakeOutlines, &kBaubleToBowsOutlines,
};

}  // namespace

std::span<const OutlineTable* const> ShapeOutlineTables() { return kTables; }
