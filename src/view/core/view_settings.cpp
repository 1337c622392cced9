#include "view/core/view_settings.h"

BOOL g_bFillDiscHole = FALSE;

namespace {
ViewSettingsSource g_source = nullptr;
}

void SetViewSettingsSource(ViewSettingsSource source) { g_source = source; }

CViewSettings CurrentViewSettings() { return g_source ? g_source() : CViewSettings{}; }
