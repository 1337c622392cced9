/*
 * Turns a flat byte form into a map of entries keyed by type and name, and back again. Loading
 * takes the whole file into memory and parses it through a bounds-checked reader; parsed entries
 * go through Add, so its limits and its refusal of duplicates hold for files as well as for
 * entries added in code. Types are put in upper case both when stored and when looked up, while
 * names must match exactly.
 */
#include "platform/resources/resource_library.h"

#include "platform/core/file_replace.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

constexpr std::string_view kMagic = "TSRL";
constexpr DWORD kVersion = 1;

void PutU16(std::string& out, std::size_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void PutU32(std::string& out, std::size_t v)
{
    // Low half first, and PutU16 puts the low byte first: 0x12345678 goes out as 78 56 34 12.
    PutU16(out, v & 0xFFFF);
    PutU16(out, (v >> 16) & 0xFFFF);
}

// Reads forward through the bytes; every read fails once the data runs short.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool U16(std::size_t& v) { return Number(2, v); }
    bool U32(std::size_t& v) { return Number(4, v); }
    bool Text(std::size_t size, std::string& out)
    {
        // m_pos never passes the size, so the subtraction cannot wrap; m_pos + size could, with a
        // huge length where size_t has 32 bits.
        if (m_bytes.size() - m_pos < size)
            return false;
        out.assign(m_bytes.substr(m_pos, size));
        m_pos += size;
        return true;
    }
    bool AtEnd() const { return m_pos == m_bytes.size(); }

private:
    bool Number(int width, std::size_t& v)
    {
        if (m_bytes.size() - m_pos < static_cast<std::size_t>(width))
            return false;
        v = 0;
        // Runs from the last byte down so that the first ends up lowest: 01 02 gives 0x0201, which
        // is 513. The cast keeps bytes from 0x80 up from being sign-extended.
        for (int i = width - 1; i >= 0; --i)
            v = (v << 8) | static_cast<BYTE>(m_bytes[m_pos + i]);
        m_pos += width;
        return true;
    }
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

} // namespace

std::string CResourceLibrary::Upper(std::string_view s)
{
    std::string out(s);
    // toupper is undefined for negative values, hence the cast for letters above 0x7F.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool CResourceLibrary::Load(const std::string& path)
{
    m_entries.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Parse(bytes.str());
}

bool CResourceLibrary::Parse(std::string_view bytes)
{
    m_entries.clear();
    if (bytes.substr(0, kMagic.size()) != kMagic)
        return false;
    Reader r(bytes.substr(kMagic.size()));
    std::size_t version = 0, count = 0;
    if (!r.U32(version) || version != kVersion || !r.U32(count))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t typeSize = 0, nameSize = 0, dataSize = 0;
        std::string type, name, data;
        // The || chain fixes the order of the reads and stops at the first failure, so no length
        // is used unless it was read in full.
        if (!r.U16(typeSize) || !r.Text(typeSize, type) || !r.U16(nameSize) || !r.Text(nameSize, name) ||
            !r.U32(dataSize) || !r.Text(dataSize, data) || !Add(std::move(type), std::move(name), std::move(data))) {
            m_entries.clear();
            return false;
        }
    }
    if (!r.AtEnd()) {
        m_entries.clear();
        return false;
    }
    return true;
}

std::string CResourceLibrary::Serialize() const
{
    std::string out(kMagic);
    PutU32(out, kVersion);
    PutU32(out, m_entries.size());
    // The map is sorted by type, then name, so equal contents give equal bytes whatever the order
    // they were added in.
    for (const auto& [key, data] : m_entries) {
        PutU16(out, key.first.size());
        out += key.first;
        PutU16(out, key.second.size());
        out += key.second;
        PutU32(out, data.size());
        out += data;
    }
    return out;
}

bool CResourceLibrary::Save(const std::string& path) const { return WriteFileReplacing(path, Serialize()); }

bool CResourceLibrary::Add(std::string type, std::string name, std::string data)
{
    // The limits are those of the length fields: PutU16 would cut a longer name's length to 16
    // bits and the reader would lose its place. A name may be empty, a type may not.
    if (type.empty() || type.size() > 0xFFFF || name.size() > 0xFFFF || data.size() > 0xFFFFFFFFu)
        return false;
    return m_entries.emplace(std::make_pair(Upper(type), std::move(name)), std::move(data)).second;
}

// The pointer leads into the map, so it must not be kept across a Load or Parse, which clear the
// entries.
const std::string* CResourceLibrary::Find(std::string_view type, std::string_view name) const
{
    const auto it = m_entries.find(std::make_pair(Upper(type), std::string(name)));
    return it == m_entries.end() ? nullptr : &it->second;
}

std::string CResourceLibrary::LoadString(UINT id) const
{
    const std::string* text = Find(RES_STRING, id);
    return text ? *text : std::string();
}

CResourceLibrary& ResourceLibrary()
{
    static CResourceLibrary library;
    return library;
}
