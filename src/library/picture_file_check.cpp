#include "library/picture_file_check.h"

namespace {

class NoDecoder final : public IPictureFileCheck {
public:
    bool CanRead(const std::string&) override { return false; }
};

NoDecoder g_none;
IPictureFileCheck* g_check = &g_none;

} // namespace

IPictureFileCheck& PictureFileCheck() { return *g_check; }

IPictureFileCheck* SetPictureFileCheck(IPictureFileCheck* check)
{
    IPictureFileCheck* previous = g_check == &g_none ? nullptr : g_check;
    g_check = check ? check : &g_none;
    return previous;
}
