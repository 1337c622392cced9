#include "text/text_art_effects.h"

namespace {
ITextArtEffects* g_runner = nullptr;

// How each effect code is called: the values in order; a value below 0 stands for strength
// -(value + 1), 1000 for the first run's point size / 2 + 10.
struct EffectCall {
    int code;
    int count;
    int values[6];
};
// The shift by one keeps strength 0 apart from a plain 0: S(0) is -1 and S(4) is -5.
constexpr int S(int k) { return -(k + 1); }
constexpr int kRunSize = 1000;
constexpr EffectCall kCalls[] = {
    {1, 1, {S(0)}},
    {2, 2, {S(1), 0}},
    {3, 1, {S(2)}},
    {4, 2, {S(3), 4500}},
    {8, 1, {S(4)}},
    {13, 1, {S(5)}},
    {44, 1, {S(6)}},
    {58, 5, {S(7), 50, 50, 50, 0}},
    {59, 1, {S(8)}},
    {60, 2, {S(9), 2}},
    {62, 2, {S(10), 2}},
    {64, 1, {S(11)}},
    {66, 5, {1, 1, S(12), S(12), 2}},
    {67, 5, {S(13), 50, 50, 50, 50}},
    {73, 3, {S(14), 50, 50}},
    {74, 4, {S(15), 50, 50, 50}},
    {76, 4, {S(17), 50, 50, 50}},
    {77, 6, {1, 1, S(18), 0, 0, 0}},
    {78, 6, {1, 1, S(19), 255, 255, 255}},
    {89, 1, {S(20)}},
    {91, 1, {S(21)}},
    {95, 1, {S(16)}},
    {105, 5, {kRunSize, S(24), 1, 1, 1}},
    {106, 1, {S(22)}},
    {107, 1, {S(23)}},
};
} // namespace

ITextArtEffects* SetTextArtEffects(ITextArtEffects* runner)
{
    ITextArtEffects* previous = g_runner;
    g_runner = runner;
    return previous;
}

ITextArtEffects* TextArtEffects() { return g_runner; }

bool TextArtEffectOperation(int code, const std::array<int, TEXTART_MAX_EFFECTS>& strengths, int firstRunSize,
                            TextArtOperation& operation)
{
    for (const EffectCall& call : kCalls) {
        if (call.code != code)
            continue;
        operation = TextArtOperation{};
        operation.code = code;
        operation.count = call.count;
        // Code 59 holds S(8), that is -9, and so reads strengths[8]; a first run of 24 points
        // turns kRunSize into 22.
        for (int i = 0; i < call.count; ++i) {
            const int v = call.values[i];
            operation.values[i] = v == kRunSize ? firstRunSize / 2 + 10 : v < 0 ? strengths[-v - 1] : v;
        }
        return true;
    }
    return false;
}
