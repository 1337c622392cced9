// String ids of the paper model and its files.
#pragma once

// "Impossible de créer le fichier temporaire des formats personnalisés."
#define IDS_PAPER_TEMP_FILE_FAILED 10100
// "Impossible de remplacer le fichier des formats personnalisés."
#define IDS_PAPER_REPLACE_FAILED 10101
// "Ce format de papier est introuvable ou incomplet : le format par défaut est utilisé."
#define IDS_PAPER_FORMAT_UNUSABLE 10102
