// The stand-in for the system's address book: the entries of a vCard file (versions 2.1, 3.0
// and 4.0) as properties whose texts are Windows-1252. Lines are unfolded, 2.1's
// QUOTED-PRINTABLE and CHARSET are decoded, UTF-8 and other character sets become
// Windows-1252, and escapes are undone. Knows nothing of contacts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct VCardParam {
    std::string name;                // upper case; "TYPE" for 2.1's bare parameters
    std::vector<std::string> values; // as given, quotes removed
};

struct VCardProperty {
    std::string group;   // "item1" of "item1.TEL"; empty when none
    std::string name;    // upper case
    std::vector<VCardParam> params;
    // Escapes undone; pictures and other encoded data are kept as the file holds them, since
    // nothing here decodes them.
    std::string value;
    // The value split at its unescaped ';', each part unescaped: N, ADR, ORG.
    std::vector<std::string> components;

    // TYPE values (and 2.1's bare parameters) compared without regard to case.
    bool HasType(std::string_view type) const;
    // The first value of a parameter; empty when it is missing.
    std::string Param(std::string_view name) const;
    // 1 (most preferred) to 100 from PREF=n or TYPE=pref; 0 when not preferred.
    int Pref() const;
    // Component i, empty when the value has fewer.
    const std::string& Component(size_t i) const;
};

struct VCardEntry {
    std::string version;
    std::vector<VCardProperty> properties;

    // The first property of that name (upper case), or null.
    const VCardProperty* Find(std::string_view name) const;
    // Every property of that name, the preferred ones first, otherwise in file order.
    std::vector<const VCardProperty*> FindAll(std::string_view name) const;
};

struct VCardFile {
    std::vector<VCardEntry> entries;
    // Entries cut short (no END:VCARD) or holding no property at all.
    int unreadable = 0;
};

// Parses every top-level BEGIN:VCARD ... END:VCARD of the bytes; a vCard nested in another (a
// 2.1 AGENT) belongs to its outer entry and is not read.
VCardFile ParseVCards(std::string_view bytes);
// False when the file cannot be read.
bool ReadVCardFile(const std::string& path, VCardFile& file);
