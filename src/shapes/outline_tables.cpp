// The list of outline tables and of the types still waiting for theirs.
#include "shapes/outline_tables.h"

extern const OutlineTable kBasicShapeOutlines;
extern const OutlineTable kStarAndBubbleOutlines;
extern const OutlineTable kArrowAndSolidOutlines;
extern const OutlineTable kEllipseFigureOutlines;
extern const OutlineTable kHouseToBadgeOutlines;
extern const OutlineTable kSpadeToCarOutlines;
extern const OutlineTable kStampToSnowflakeOutlines;

namespace {

const OutlineTable* const kTables[] = {
    &kBasicShapeOutlines,
    &kStarAndBubbleOutlines,
    &kArrowAndSolidOutlines,
    &kEllipseFigureOutlines,
    &kHouseToBadgeOutlines,
    &kSpadeToCarOutlines,
    &kStampToSnowflakeOutlines,
};

// Outlines given elsewhere that have no rows yet.
constexpr ShapeType kOutlinesToCome[] = {
    74, 75, 76, 77, 78, 79, 82, 84, 85, 86,
};

constexpr ShapeType kDetailsToCome[] = {
    72, 75, 76, 77, 80, 83, 84, 85, 86,
};

}  // namespace

std::span<const OutlineTable* const> ShapeOutlineTables() { return kTables; }
std::span<const ShapeType> OutlinesStillToCome() { return kOutlinesToCome; }
std::span<const ShapeType> DetailsStillToCome() { return kDetailsToCome; }
