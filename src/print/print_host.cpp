/*
 * Holds the one host pointer that the printing windows share.
 */
#include "print/print_host.h"

namespace {
IPrintHost* g_host = nullptr;
}

IPrintHost* GetPrintHost() { return g_host; }
void SetPrintHost(IPrintHost* host) { g_host = host; }
