/*
 * Lists which command id picks which tool kind and finds the name of a kind. The list is built at
 * the first call of Table and not changed afterwards, so the span from ToolCommands and the row
 * pointers from FindToolCommand stay good for the rest of the run. Names take another path:
 * ToolKindNameId works from the kind alone, either adding it to a base or asking the shape type
 * table.
 */
#include "view/core/tool_commands.h"

#include "shapes/shape_type_table.h"

#include <vector>

namespace {

constexpr ToolCommand Row(int id, int kind, bool refresh) { return ToolCommand{id, kind, refresh}; }

// Built once: single rows, then the runs of consecutive ids and kinds.
const std::vector<ToolCommand>& Table()
{
    static const std::vector<ToolCommand> table = [] {
        std::vector<ToolCommand> t = {
            Row(32770, 1, true),  Row(32771, 2, true),  Row(32772, 3, true),  Row(32773, 4, true),
            Row(32774, 6, true),  Row(32782, 8, true),  Row(32786, 9, true),  Row(32787, 10, true),
            Row(32914, 7, false), Row(32915, 5, false),
        };
        // Both ends are included and the kind rises with the id: run(32916, 32925, 16) adds ten
        // rows, for kinds 16 to 25. Rows made this way leave the palette alone.
        const auto run = [&t](int firstId, int lastId, int firstKind) {
            for (int id = firstId; id <= lastId; ++id)
                t.push_back(Row(id, firstKind + (id - firstId), false));
        };
        run(32916, 32925, 16);
        t.push_back(Row(32927, 26, false));
        // Ids and kinds cross here, 32928 giving 28 and 32929 giving 27, so these rows cannot be
        // folded into a run.
        t.push_back(Row(32928, 28, false));
        t.push_back(Row(32929, 27, false));
        run(32930, 32933, 29);
        run(32936, 32939, 33);
        run(32941, 32942, 37);
        t.push_back(Row(32943, 39, false));
        t.push_back(Row(32944, 40, false));
        t.push_back(Row(32945, 41, false));
        t.push_back(Row(32946, 43, false));
        t.push_back(Row(32947, 44, false));
        t.push_back(Row(32948, 45, false));
        t.push_back(Row(32951, 42, false));
        t.push_back(Row(33090, 11, true));
        t.push_back(Row(33101, 46, true));
        run(33119, 33138, 47);
        t.push_back(Row(33139, 67, true));
        t.push_back(Row(33331, 68, false));
        run(33333, 33347, 69);
        t.push_back(Row(33350, 84, false));
        t.push_back(Row(33332, 85, false));
        t.push_back(Row(33348, 86, false));
        t.push_back(Row(33351, 87, true));
        t.push_back(Row(33354, 88, true));
        t.push_back(Row(33355, 89, true));
        t.push_back(Row(33365, 90, true));
        t.push_back(Row(33411, 91, false));
        // The library tools: clip-art, quotation, database text, library picture; the palette
        // shows their keywords, so it refreshes.
        for (int kind = 12; kind <= 15; ++kind)
            t.push_back(Row(33560 + kind - 12, kind, true));
        // Kinds 1 to 91 each occur once by now; the last loop maps 33560 to 33563 onto 12 to 15.
        return t;
    }();
    return table;
}

// Names of the kinds that make no shape.
constexpr unsigned kToolNameBase = 12200;

} // namespace

std::span<const ToolCommand> ToolCommands() { return Table(); }

const ToolCommand* FindToolCommand(int commandId)
{
    for (const ToolCommand& row : Table())
        if (row.commandId == commandId)
            return &row;
    return nullptr;
}

unsigned ToolKindNameId(int kind)
{
    // The string id follows the kind, 46 giving 12246. A new kind without a shape must join this
    // list, or it is looked up as a shape.
    switch (kind) {
    case 1: case 2: case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 46: case 87:
    case 88: case 89: case 90: case 91:
        return kToolNameBase + kind;
    default:
        if (const ShapeTypeRow* row = FindShapeType(kind))
            return row->nameId;
        return 0;
    }
}
