/*
 * Keeps one process-wide pointer; installing another returns the old one for restoring.
 */
#include "text/text_content.h"

namespace {
ITextContent* g_content = nullptr;
}

ITextContent* TextContent() { return g_content; }

ITextContent* SetTextContent(ITextContent* content)
{
    ITextContent* previous = g_content;
    g_content = content;
    return previous;
}
