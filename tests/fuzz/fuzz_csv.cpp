// The semicolon-separated authoring files of texts and quotations, as a spreadsheet exports
// them, read line by line as the imports read them.
#include "fuzz_support.h"

#include "library/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        CCsvSource source(bytes);
        TextCsvLine line;
        for (int n = 0; !source.AtEnd() && n < 10000; ++n)
            if (ReadTextCsvLine(source, line)) {
                std::string a, b, c;
                SplitCategoryLines(line.category[0], a, b, c);
                CleanCsvText(line.nom);
                CapitalizeName(line.titre);
            }
    }
    {
        CCsvSource source(bytes);
        QuoteCsvLine line;
        for (int n = 0; !source.AtEnd() && n < 10000; ++n)
            if (ReadQuoteCsvLine(source, line))
                CleanCsvText(line.quote);
    }
    return 0;
}
