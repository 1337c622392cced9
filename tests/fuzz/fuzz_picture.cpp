// Picture files of every format the kit reads, as found on disk or in a database. The first
// byte picks the name the bytes come under (the coder is chosen from the bytes and the name);
// the rest is the file. Ghostscript's EPS is left out: it runs another program on each input.
#include "fuzz_support.h"

#include "platform/kit/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFolder();
    if (size < 1)
        return 0;
    static const char* const kNames[] = {"jpg", "bmp", "png", "pcx", "tif", "tga", "psd", "pcd", ""};
    const char* extension = kNames[data[0] % (sizeof kNames / sizeof *kNames)];
    const BYTE* bytes = data + 1;
    const std::size_t count = size - 1;
    const char* coder = KitCoderOf(bytes, count, extension);
    if (coder && std::string_view(coder) == "EPS")
        return 0;
    KITFILEINFO info;
    KitMemoryInfo(bytes, count, info, extension);
    for (const int depth : {0, 24, 32}) {
        KITBITMAP kit;
        if (KitLoadMemory(bytes, count, kit, depth, extension) != KIT_SUCCESS)
            break;
        std::vector<BYTE> packed = KitToPackedDib(kit);
        (void)packed;
    }
    return 0;
}
